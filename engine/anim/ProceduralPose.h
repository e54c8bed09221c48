// Procedural motions of characters built from primitives: for a motion and a phase, the
// offset of each body part from its rest pose (legs swing, tail sways, jaw opens, the egg
// wobbles and rolls). Plain functions, so they can be tuned and tested without a scene.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

#include <array>

namespace Engine {

#define HATCHLING_EPOSEMOTION(X)                                                                             \
    X(None, 0) X(Idle, 1) X(Run, 2) X(Die, 3) X(Win, 4) X(Attack, 5) X(Hurt, 6) X(EggWobble, 7) X(EggRoll, 8)
HATCHLING_ENUM(EPoseMotion, HATCHLING_EPOSEMOTION)

// The formatter does not settle on one layout for this list.
// clang-format off
#define HATCHLING_EPOSEPART(X) \
    X(Body, 0) X(Head, 1) X(Jaw, 2) X(Tail, 3) \
    X(LegLeft, 4) X(LegRight, 5) X(LegBackLeft, 6) X(LegBackRight, 7) \
    X(ArmLeft, 8) X(ArmRight, 9) X(WingLeft, 10) X(WingRight, 11)
// clang-format on
HATCHLING_ENUM(EPosePart, HATCHLING_EPOSEPART)

inline constexpr int kPosePartCount = 12;

struct PartOffset {
    Vec3 position{0.f};
    Vec3 eulerDegrees{0.f};
    Vec3 scale{1.f};
};

using PoseOffsets = std::array<PartOffset, kPosePartCount>;

// phase: 0..1 through one cycle of the motion. size: the character's height, scaling moves.
// amount: 0..1 how much of the motion shows (a run blended down to standing).
PoseOffsets EvaluatePose(EPoseMotion motion, float phase, float size, float amount = 1.f);

// Blends two poses: t = 0 gives a, t = 1 gives b.
PoseOffsets BlendPoses(const PoseOffsets& a, const PoseOffsets& b, float t);

} // namespace Engine
