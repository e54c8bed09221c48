// The authored screens on phones and desktops, headless: nothing leaves the safe area, no two
// buttons overlap, and every text fits its box with the longest figures the economy produces.
#include "UiWorld.h"

#include "engine/ui/UiImage.h"
#include "game/ui/box/UiBox.h"
#include "game/utilities/SafeArea.h"

using namespace UiTestSupport;

namespace {

// Rectangles in this file are x, y, width, height, so the safe area ends at x + z and y + w. The
// notched phone's runs from 130 to 2260 of its 2340, which leaves 130 free at one end and 80 at
// the other.
struct Device {
    const char* name;
    Engine::Vec2i size;
    Engine::Vec4 safeArea;
};

const Device kDevices[] = {
    {"portrait 1080x1920", {1080, 1920}, {0, 0, 1080, 1920}},
    {"notched 1080x2340", {1080, 2340}, {0, 130, 1080, 2130}},
    {"small 720x1280", {720, 1280}, {0, 0, 720, 1280}},
    {"landscape 1920x1080", {1920, 1080}, {90, 0, 1740, 1080}},
};

// Decorations that are meant to bleed past the safe area (full-screen dims, glows, confetti),
// and everything inside one.
bool Decorative(const Engine::GameObject& o) {
    // The walk starts at the object itself and climbs to the root. Names are matched exactly, so
    // renaming one of these objects in the scene puts it and its children back under the bounds
    // check.
    for (const Engine::Transform* t = &o.GetTransform(); t; t = t->Parent()) {
        const std::string& name = t->Object().Name();
        if (name == "Dim" || name == "Rays" || name == "Veil" || name == "Confetti") {
            return true;
        }
    }
    return false;
}

// True when the object or an ancestor carries the SafeArea component; Check applies the bounds to
// nothing else.
bool UnderSafeArea(const Engine::GameObject& o) {
    for (const Engine::Transform* t = &o.GetTransform(); t; t = t->Parent()) {
        if (t->Object().GetComponent<Game::Utilities::SafeArea>()) {
            return true;
        }
    }
    return false;
}

// Half a unit of slack lets neighbours touch. With a from 0 to 100, b starting at 99.5 does not
// overlap, while b starting at 99 does if their heights also cross.
bool Overlap(const Engine::Vec4& a, const Engine::Vec4& b) {
    return a.x < b.x + b.z - 0.5f && b.x < a.x + a.z - 0.5f && a.y < b.y + b.w - 0.5f &&
           b.y < a.y + a.w - 0.5f;
}

class Layout : public UiWorld {
protected:
    // Casts at the centre of the rectangle and climbs from whatever was hit, so a label inside the
    // button counts as the button. No hit gives false. A button covered only at its edges still
    // counts as reachable.
    bool Reachable(const Engine::GameObject& o, const Engine::Vec4& r) const {
        const Engine::GameObject* hit = ui.Raycast({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
        for (const Engine::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
            if (&t->Object() == &o) {
                return true;
            }
        }
        return false;
    }

    // The longest figures: a balance of millions, five-digit rewards and prices, ×5 of them.
    void FillLongestNumbers() {
        Get<UiHudView>().SetMoneyValue(9'999'999);
        Get<UiHudView>().SetLevelValue("Level 9999");
        Get<UiHudView>().SetProgressValue("BONUS LEVEL");
        Get<UiHudView>().SetDamage(99999);
        auto& menu = Menu();
        menu.SetUpgradePrice(EUpgrade::Damage, 99'999);
        menu.SetUpgradePrice(EUpgrade::Evolution, 99'999);
        menu.SetUpgradeLevel(EUpgrade::Damage, 98);
        menu.SetUpgradeLevel(EUpgrade::Evolution, 98);
        menu.UpdateHeroDamage(99999, true);
        menu.UpdateEvolveStatus(0, 100, 0, true);
        auto& win = WinScreen();
        win.SetReward(99'999);
        win.SetArrowPosition(0.f); // x5
        win.SetMultipliedReward(99'999);
        win.SetMultiplierButtonText();
        win.SetContinueButtonActive(true, "99999", 0.f);
    }

    // The order matters: the figures go in after the frames, so nothing the screens write while
    // running replaces them, and the layout pass follows so that the rectangles are measured with
    // the long texts in place.
    void Check(const Device& device, const char* state) {
        ui.SetScreen(device.size, device.safeArea);
        Frames(0.1);
        FillLongestNumbers();
        ui.Layout();
        const Engine::Vec4 safe = ui.SafeArea();
        std::vector<std::pair<std::string, Engine::Vec4>> buttons;
        for (Engine::UiRect* rect : root->GetComponentsInChildren<Engine::UiRect>(false)) {
            const Engine::GameObject& o = rect->Object();
            const std::string where = std::string(device.name) + ", " + state + ": " + o.Name();
            const Engine::Vec4 r = rect->ScreenRect();
            // Bare containers draw nothing, so they may extend past the safe area.
            const bool drawn = o.GetComponent<Engine::UiImage>() || o.GetComponent<Engine::UiText>();
            if (drawn && UnderSafeArea(o) && !Decorative(o)) {
                // One unit of slack on each side absorbs rounding: a safe area at x 90 with width
                // 1740 accepts 89 to 1831.
                EXPECT_GE(r.x, safe.x - 1.f) << where;
                EXPECT_GE(r.y, safe.y - 1.f) << where;
                EXPECT_LE(r.x + r.z, safe.x + safe.z + 1.f) << where;
                EXPECT_LE(r.y + r.w, safe.y + safe.w + 1.f) << where;
            }
            // Only buttons a pointer can reach: a modal window's dim covers the screen below it.
            if (auto* button = o.GetComponent<Engine::UiButton>();
                button && o.Name() != "TapArea" && Reachable(o, r)) {
                // Comparing only with the buttons already collected tests each pair once. The list
                // starts empty in every call, so buttons of different states never meet.
                for (const auto& [other, otherRect] : buttons) {
                    EXPECT_FALSE(Overlap(r, otherRect)) << where << " overlaps " << other;
                }
                buttons.emplace_back(o.Name(), r);
            }
            if (auto* text = o.GetComponent<Engine::UiText>(); text && !text->Text().empty()) {
                // This applies to decorations and to texts outside the safe area too, and measures
                // against Rect rather than the ScreenRect used for the bounds.
                const Engine::Vec2 need = text->PreferredSize(ui);
                EXPECT_LE(need.x, rect->Rect().z + 1.f) << where << " \"" << text->Text() << "\"";
                EXPECT_LE(need.y, rect->Rect().w + 1.f) << where << " \"" << text->Text() << "\"";
            }
        }
    }
};

} // namespace

TEST_F(Layout, EveryScreenFitsEveryDevice) {
    // The longest prize texts a designer's list is likely to hold.
    boxRewards.Rewards = {{Game::EBoxRewardType::Crystals, 9'999}, {Game::EBoxRewardType::Evolution, 100}};
    Build(false);
    // One world serves all the devices, so what one round leaves behind carries into the next.
    for (const Device& device : kDevices) {
        // The screen opens at the previous device's size; Check then switches the size and lays it
        // out again.
        Navigator().Open(EScreen::MainMenu);
        Check(device, "main menu");
        Navigator().Open(EScreen::Gameplay);
        Check(device, "gameplay");
        Navigator().Open(EScreen::Win);
        Check(device, "win");
        Navigator().Open(EScreen::Fail);
        Check(device, "fail");
        Navigator().Open(EScreen::Box);
        Check(device, "boxes");
        for (UiBox* box : BoxScreen().Boxes()) {
            box->Open(); // the prizes show where the closed boxes were
        }
        Frames(4.0); // the coin flights land
        Check(device, "boxes opened");
        Navigator().Open(EScreen::NewSkinSelect);
        Check(device, "new creature choice");
        Navigator().Open(EScreen::NewSkin);
        Check(device, "new creature");
        // No other screen is opened first, so the consent window is checked on top of the new
        // creature screen.
        Get<GDPR>().ShowPrompt();
        Check(device, "consent");
        // Left open, the window would cover the next device's main menu, whose buttons would then
        // fail Reachable and drop out of the overlap check unnoticed.
        Get<GDPR>().Close();
    }
}
