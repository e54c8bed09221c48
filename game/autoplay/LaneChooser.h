// Where across the track the bot wants the hero next: every lane is scored by what the hero
// would run into there over a short stretch ahead, counting only moves it can still make in
// time, and the best lane wins.
#pragma once

#include "engine/core/Fields.h"

#include <span>
#include <vector>

namespace Game::Autoplay {

// One track object as the bot sees it, relative to the hero.
struct HintView {
    float Lateral = 0.f;   // world x of the object's centre
    float Ahead = 0.f;     // distance along the track in front of the hero (negative: passed)
    float HalfWidth = 0.f; // half its width across the track
    float Value = 0.f;     // above 0 worth hitting, below 0 to avoid
};

struct LaneSettings {
    float Border = 6.f;         // the hero's sideways limit either side of the centre line
    float HeroHalfWidth = 0.6f; // half the hero's width: it touches what overlaps that
    float LookAhead = 30.f;     // metres ahead that count
    float ForwardSpeed = 9.f;   // metres per second, to tell how long until an object is reached
    float LateralSpeed = 6.f;   // the sideways speed the bot steers at, at most
    int Lanes = 25;             // candidate positions across the track
    float DangerWeight = 3.f;   // how much more a bad object weighs than a good one of equal size
    float GoodWeight = 1.f;     // how keen on what is worth eating (greed against caution)
    float MoveCost = 0.05f;     // score lost per metre of sideways travel: no pointless weaving
    float SafetyMargin = 0.3f;  // extra room kept from bad objects: grazing an edge still hurts
    float ObjectDepth = 0.8f;   // half an object's depth along the track, plus the hero's
    float SlowShare = 0.6f;     // the sideways sweep checked against bad objects spans moves
    float FastShare = 1.5f;     // from this much slower to this much faster than LateralSpeed

    template <class V> void Visit(V& v) {
        v("Border", Border, {.min = 0});
        v("HeroHalfWidth", HeroHalfWidth, {.min = 0});
        v("LookAhead", LookAhead, {.min = 0});
        v("ForwardSpeed", ForwardSpeed, {.min = 0.1});
        v("LateralSpeed", LateralSpeed, {.min = 0});
        v("Lanes", Lanes, {.min = 2});
        v("DangerWeight", DangerWeight, {.min = 0});
        v("GoodWeight", GoodWeight, {.min = 0});
        v("MoveCost", MoveCost, {.min = 0});
        v("SafetyMargin", SafetyMargin, {.min = 0});
        v("ObjectDepth", ObjectDepth, {.min = 0});
        v("SlowShare", SlowShare, {.min = 0});
        v("FastShare", FastShare, {.min = 0});
    }
};

class LaneChooser {
public:
    explicit LaneChooser(LaneSettings settings = {}) : _settings(settings) {}

    // The lateral position to steer to. Ties go to the lane nearest the hero, so with nothing
    // ahead it stays where it is.
    float Choose(float heroLateral, std::span<const HintView> hints) const;
    // The score of steering towards one lane (what Choose maximises); for tests and debugging.
    float Score(float heroLateral, float lane, std::span<const HintView> hints) const;

    const LaneSettings& Settings() const { return _settings; }
    void SetForwardSpeed(float speed) { _settings.ForwardSpeed = speed; }
    // The hero grows as it evolves: what a small egg slips past, a big creature touches.
    void SetHeroHalfWidth(float halfWidth) { _settings.HeroHalfWidth = halfWidth; }

private:
    // One object that counts, with everything that does not depend on the lane worked out once
    // per choice instead of once per lane.
    struct Counted {
        bool bad = false;
        float lateral = 0.f;
        float reachWidth = 0.f;
        float nearness = 0.f;
        float weight = 0.f;    // bad: the whole penalty; good: value times keenness
        float nearReach = 0.f; // bad: the slow sweep's reach on arrival; good: the reach there
        float farReach = 0.f;  // bad: the fast sweep's reach on leaving
    };
    void Prepare(std::span<const HintView> hints) const;
    float ScorePrepared(float heroLateral, float lane) const;

    LaneSettings _settings;
    mutable std::vector<Counted> _counted; // scratch of the choice under way, kept for its storage
};

} // namespace Game::Autoplay
