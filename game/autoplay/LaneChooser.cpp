// Lane scoring: the hero moves towards a lane at its sideways speed, so for each object ahead
// the question is where the hero will be when it gets there, not where it is aiming.
#include "game/autoplay/LaneChooser.h"

#include <algorithm>
#include <cmath>

namespace Game::Autoplay {

void LaneChooser::Prepare(std::span<const HintView> hints) const {
    const LaneSettings& s = _settings;
    // How far across the hero gets after running `ahead` metres at a share of its sideways
    // speed; the lane only decides in which direction.
    const auto reachAfter = [&](float ahead, float speedShare) {
        return speedShare * s.LateralSpeed * std::max(ahead, 0.f) / s.ForwardSpeed;
    };
    _counted.clear();
    for (const HintView& hint : hints) {
        // Something already beside the hero still counts while the hero overlaps it.
        if (hint.Ahead < 0.f || hint.Ahead > s.LookAhead || hint.Value == 0.f) {
            continue;
        }
        Counted c;
        c.lateral = hint.Lateral;
        // The nearest objects matter most: farther ones may still be dodged later.
        c.nearness = 1.f / (1.f + 2.f * hint.Ahead / std::max(s.LookAhead, 1e-3f));
        c.bad = hint.Value < 0.f;
        if (c.bad) {
            // A bad object is hit if the hero's sideways sweep crosses it at any point while
            // passing it; the sideways speed is only roughly known, so the sweep spans both a
            // slower and a faster move than the nominal one.
            c.nearReach = reachAfter(hint.Ahead - s.ObjectDepth, s.SlowShare);
            c.farReach = reachAfter(hint.Ahead + s.ObjectDepth, s.FastShare);
            c.reachWidth = hint.HalfWidth + s.HeroHalfWidth + s.SafetyMargin;
            c.weight = hint.Value * s.DangerWeight * c.nearness;
        } else {
            c.nearReach = reachAfter(hint.Ahead, 1.f);
            c.reachWidth = hint.HalfWidth + s.HeroHalfWidth;
            c.weight = hint.Value * s.GoodWeight;
        }
        _counted.push_back(c);
    }
}

float LaneChooser::ScorePrepared(float heroLateral, float lane) const {
    const LaneSettings& s = _settings;
    const float toLane = lane - heroLateral;
    float score = -s.MoveCost * std::fabs(toLane);
    for (const Counted& c : _counted) {
        if (c.bad) {
            const float from = heroLateral + std::clamp(toLane, -c.nearReach, c.nearReach);
            const float to = heroLateral + std::clamp(toLane, -c.farReach, c.farReach);
            if (std::max(from, to) <= c.lateral - c.reachWidth ||
                std::min(from, to) >= c.lateral + c.reachWidth) {
                continue;
            }
            score += c.weight;
            continue;
        }
        const float lateralThere = heroLateral + std::clamp(toLane, -c.nearReach, c.nearReach);
        const float offCentre = std::fabs(lateralThere - c.lateral);
        if (offCentre >= c.reachWidth) {
            continue;
        }
        // A grazed pickup is often a missed one (colliders are rounder than their widths), so a
        // good object counts more the more squarely it is met.
        score += c.weight * (1.f - 0.5f * offCentre / c.reachWidth) * c.nearness;
    }
    return score;
}

float LaneChooser::Score(float heroLateral, float lane, std::span<const HintView> hints) const {
    Prepare(hints);
    return ScorePrepared(heroLateral, lane);
}

float LaneChooser::Choose(float heroLateral, std::span<const HintView> hints) const {
    const LaneSettings& s = _settings;
    Prepare(hints);
    const float current = std::clamp(heroLateral, -s.Border, s.Border);
    // The hero's own position is a candidate too, so "stay" is always on the table; it is the
    // first best, and the evenly spread lanes try to beat it.
    float best = current;
    float bestScore = ScorePrepared(heroLateral, current);
    for (int i = 0; i < s.Lanes; ++i) {
        const float lane = -s.Border + 2.f * s.Border * float(i) / float(s.Lanes - 1);
        const float score = ScorePrepared(heroLateral, lane);
        constexpr float tie = 1e-5f;
        if (score > bestScore + tie ||
            (std::fabs(score - bestScore) <= tie && std::fabs(lane - current) < std::fabs(best - current))) {
            best = lane;
            bestScore = score;
        }
    }
    return best;
}

} // namespace Game::Autoplay
