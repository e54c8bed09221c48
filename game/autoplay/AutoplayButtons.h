// The object names of the interface buttons the bot presses. They are the screens' own names,
// so a renamed button in a screen file needs the same name here (the bot logs a button it has
// waited for too long without finding).
#pragma once

#include "engine/core/Fields.h"

#include <string>

namespace Game::Autoplay {

struct AutoplayButtons {
    std::string Consent = "Accept"; // the consent window of a first start
    std::string Start = "TapArea";  // main menu: a tap anywhere starts the level
    std::string DamageUpgrade = "POWER";
    std::string EvolutionUpgrade = "EVOLVE";
    std::string Continue = "Continue";               // win screen: takes the reward and goes on
    std::string BoxContinue = "BoxContinueButton";   // reward boxes: goes on
    std::string BoxOpen = "BoxOpenButton";           // reward boxes: the free box
    std::string BoxAds = "BoxAdsButton";             // reward boxes: another box for an advertisement
    std::string Restart = "Restart";                 // fail screen
    std::string SkinTake = "TakeSkinButton";         // new-skin choice: the free look
    std::string SkinAdvanced = "AdvancedSkinButton"; // new-skin choice: the advanced look (advertisement)
    std::string SkinContinue = "SkinContinueButton"; // new-skin screen
    std::string Attack = "AttackButton";             // boss fights and battles
    std::string AdClose = "Close";                   // the advertisement card
    std::string AdCountdown = "Seconds";             // its countdown: a reward needs it run out
    std::string Overclocking = "OverclockingTap";    // walls finish: the tap that stops the arrow

    template <class V> void Visit(V& v) {
        v("Consent", Consent);
        v("Start", Start);
        v("DamageUpgrade", DamageUpgrade);
        v("EvolutionUpgrade", EvolutionUpgrade);
        v("Continue", Continue);
        v("BoxContinue", BoxContinue);
        v("BoxOpen", BoxOpen);
        v("BoxAds", BoxAds);
        v("Restart", Restart);
        v("SkinTake", SkinTake);
        v("SkinAdvanced", SkinAdvanced);
        v("SkinContinue", SkinContinue);
        v("Attack", Attack);
        v("AdClose", AdClose);
        v("AdCountdown", AdCountdown);
        v("Overclocking", Overclocking);
    }
};

} // namespace Game::Autoplay
