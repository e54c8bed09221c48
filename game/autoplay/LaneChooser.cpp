// Lane scoring: the hero moves towards a lane at its sideways speed, so for each object ahead
// the question is where the hero will be when it gets there, not where it is aiming.
#include "game/autoplay/LaneChooser.h"

#include <algorithm>
#include <cmath>

namespace Game::Autoplay {

float LaneChooser::Score(float heroLateral, float lane, std::span<const HintView> hints) const {
    const LaneSettings& s = _settings;
    float score = -s.MoveCost * std::fabs(lane - heroLateral);
    // Where the hero is across the track after running `ahead` metres towards `lane` at a given
    // share of its sideways speed.
    const auto lateralAfter = [&](float ahead, float speedShare) {
        const float reach = speedShare * s.LateralSpeed * std::max(ahead, 0.f) / s.ForwardSpeed;
        return heroLateral + std::clamp(lane - heroLateral, -reach, reach);
    };
    for (const HintView& hint : hints) {
        // Something already beside the hero still counts while the hero overlaps it.
        if (hint.Ahead < 0.f || hint.Ahead > s.LookAhead || hint.Value == 0.f) {
            continue;
        }
        // The nearest objects matter most: farther ones may still be dodged later.
        const float nearness = 1.f / (1.f + 2.f * hint.Ahead / std::max(s.LookAhead, 1e-3f));
        if (hint.Value < 0.f) {
            // A bad object is hit if the hero's sideways sweep crosses it at any point while
            // passing it; the sideways speed is only roughly known, so the sweep spans both a
            // slower and a faster move than the nominal one.
            const float from = lateralAfter(hint.Ahead - s.ObjectDepth, s.SlowShare);
            const float to = lateralAfter(hint.Ahead + s.ObjectDepth, s.FastShare);
            const float reachWidth = hint.HalfWidth + s.HeroHalfWidth + s.SafetyMargin;
            if (std::max(from, to) <= hint.Lateral - reachWidth ||
                std::min(from, to) >= hint.Lateral + reachWidth) {
                continue;
            }
            score += hint.Value * s.DangerWeight * nearness;
            continue;
        }
        const float lateralThere = lateralAfter(hint.Ahead, 1.f);
        const float reachWidth = hint.HalfWidth + s.HeroHalfWidth;
        const float offCentre = std::fabs(lateralThere - hint.Lateral);
        if (offCentre >= reachWidth) {
            continue;
        }
        // A grazed pickup is often a missed one (colliders are rounder than their widths), so a
        // good object counts more the more squarely it is met.
        score += hint.Value * s.GoodWeight * (1.f - 0.5f * offCentre / reachWidth) * nearness;
    }
    return score;
}

float LaneChooser::Choose(float heroLateral, std::span<const HintView> hints) const {
    const LaneSettings& s = _settings;
    const float current = std::clamp(heroLateral, -s.Border, s.Border);
    // The hero's own position is a candidate too, so "stay" is always on the table.
    std::vector<float> lanes{current};
    for (int i = 0; i < s.Lanes; ++i) {
        lanes.push_back(-s.Border + 2.f * s.Border * float(i) / float(s.Lanes - 1));
    }
    float best = current;
    float bestScore = Score(heroLateral, current, hints);
    for (float lane : lanes) {
        const float score = Score(heroLateral, lane, hints);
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
