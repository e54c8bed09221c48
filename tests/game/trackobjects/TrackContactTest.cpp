// Who counts as the hero when something touches a track object: the tag decides for traps and
// the finish, the facade is found on the touched part or above it, and the ice bridge's
// untagged lookup finds the same facade.
#include "game/trackobjects/TrackContact.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "game/hero/HeroFacade.h"
#include "game/utilities/Tags.h"

#include <gtest/gtest.h>

namespace {

using namespace Game;

struct ContactCase {
    const char* name;
    bool tagged;           // the touching object carries the Player tag
    bool underHero;        // it is a part below the object holding the hero's facade
    bool expectPlayer;     // TrackObjects::IsPlayer
    bool expectFacade;     // TrackObjects::FacadeAbove finds the facade
    bool expectPlayerHero; // TrackObjects::PlayerFacade finds it
};

class TrackContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(TrackContact, TheTagDecidesAndTheFacadeIsFoundAbove) {
    const ContactCase& c = GetParam();
    Engine::Services services;
    Engine::Scene scene{services, "contact-test"};
    Engine::GameObject& root = scene.CreateObject("Hero");
    Hero::HeroFacade& facade = root.AddComponent<Hero::HeroFacade>();
    Engine::GameObject& part = scene.CreateObject("Part");
    if (c.underHero) {
        part.GetTransform().SetParent(&root.GetTransform());
    }
    if (c.tagged) {
        part.SetTag(Tags::Player);
    }

    EXPECT_EQ(TrackObjects::IsPlayer(part), c.expectPlayer);
    EXPECT_EQ(TrackObjects::FacadeAbove(part), c.expectFacade ? &facade : nullptr);
    EXPECT_EQ(TrackObjects::PlayerFacade(part), c.expectPlayerHero ? &facade : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrackContact,
    ::testing::Values(ContactCase{"TaggedPartOfTheHero", true, true, true, true, true},
                      ContactCase{"UntaggedPartOfTheHero", false, true, false, true, false},
                      ContactCase{"TaggedObjectWithoutFacade", true, false, true, false, false},
                      ContactCase{"UntaggedStranger", false, false, false, false, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
