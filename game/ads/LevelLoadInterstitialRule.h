// When a level that has just loaded asks for the "level_load" interstitial: never on the first
// level of a run, and only once the player has gone on to more levels than the first
// advertisement level allows. The gap timer of AdsManager then decides whether one is shown.
#pragma once

namespace Game::Ads {

inline bool ShouldRequestLevelLoadInterstitial(bool firstSessionLevel, int levelsPlayed, int firstAdsLevel) {
    return !firstSessionLevel && firstAdsLevel - 1 < levelsPlayed;
}

} // namespace Game::Ads
