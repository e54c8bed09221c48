// Lane scoring: the hero moves towards a lane at its sideways speed, so for each object ahead
// the question is where the hero will be when it gets there, not where it is aiming.
#include "game/autoplay/LaneChooser.h"

#include <algorithm>
#include <cmath>

namespace Game::Autoplay {

float LaneChooser::Score(float heroLateral, float lane, std::span<const HintView> hints) const {
    const LaneSettings& s = _settings;
    float score = -s.MoveCost * std::fabs(lane - heroLateral);
    for (const HintView& hint : hints) {
        // Something already beside the hero still counts while the hero overlaps it.
        if (hint.Ahead < 0.f || hint.Ahead > s.LookAhead || hint.Value == 0.f) {
            continue;
        }
        const float reach = s.LateralSpeed * hint.Ahead / s.ForwardSpeed;
        const float lateralThere = heroLateral + std::clamp(lane - heroLateral, -reach, reach);
        const float margin = hint.Value < 0.f ? s.SafetyMargin : 0.f;
        if (std::fabs(lateralThere - hint.Lateral) >= hint.HalfWidth + s.HeroHalfWidth + margin) {
            continue;
        }
        // The nearest objects matter most: farther ones may still be dodged later.
        const float nearness = 1.f / (1.f + 2.f * hint.Ahead / std::max(s.LookAhead, 1e-3f));
        const float weight = hint.Value < 0.f ? s.DangerWeight : 1.f;
        score += hint.Value * weight * nearness;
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
