// The motions. Angles are in degrees about the part's local axes: x pitches (nod, leg swing),
// y yaws (tail sway), z rolls (wobble, falling over).
#include "engine/anim/ProceduralPose.h"

#include <cmath>

namespace Engine {

namespace {

// Turns a motion and a phase into one offset per body part, relative to the rest pose.
// EvaluatePose starts from a neutral pose, chooses a wrapped or a clamped time for the motion, and
// lets one motion function write the parts it moves; the others keep zero offset and unit scale. A
// partial amount is then mixed with the neutral pose by BlendPoses. Nothing is kept between calls,
// so phases can be asked for in any order. Position offsets scale with size, angles do not.
constexpr float TwoPi = 6.2831853f;

PartOffset& Part(PoseOffsets& pose, EPosePart part) {
    // The enum value is the array index and operator[] checks no bounds, so part values must stay
    // below kPosePartCount; a new part needs that count raised too.
    return pose[size_t(part)];
}

float EaseOut(float t) {
    // The clamp lets Die pass a ratio above 1 and still get exactly 1. Halfway in, the result is
    // already 0.75.
    t = Clamp01(t);
    return 1.f - (1.f - t) * (1.f - t);
}

// A bump that rises and falls once over [start, end].
float Pulse(float t, float start, float end) {
    if (t <= start || t >= end) {
        return 0.f;
    }
    return std::sin((t - start) / (end - start) * 3.14159265f);
}

void Idle(PoseOffsets& p, float t, float size) {
    const float s = std::sin(t * TwoPi);
    Part(p, EPosePart::Body).position.y = s * 0.02f * size;
    Part(p, EPosePart::Body).scale = Vec3(1.f - s * 0.015f, 1.f + s * 0.02f, 1.f - s * 0.015f);
    Part(p, EPosePart::Head).eulerDegrees.x = std::sin(t * TwoPi + 0.8f) * 4.f;
    // Half a sine per cycle: the jaw opens once, widest at t = 0.5, and is shut at both ends, so
    // the wrap shows no jump.
    Part(p, EPosePart::Jaw).eulerDegrees.x = std::max(0.f, std::sin(t * TwoPi * 0.5f)) * 6.f;
    Part(p, EPosePart::Tail).eulerDegrees.y = std::sin(t * TwoPi) * 12.f;
    Part(p, EPosePart::ArmLeft).eulerDegrees.x = s * 6.f;
    Part(p, EPosePart::ArmRight).eulerDegrees.x = s * 6.f;
    Part(p, EPosePart::WingLeft).eulerDegrees.z = s * 8.f;
    Part(p, EPosePart::WingRight).eulerDegrees.z = -s * 8.f;
}

void Run(PoseOffsets& p, float t, float size) {
    const float s = std::sin(t * TwoPi);
    const float c = std::cos(t * TwoPi);
    // The absolute sine lifts the body twice per cycle, once for each leg swing, and has it lowest
    // as the legs pass their rest angle.
    Part(p, EPosePart::Body).position.y = std::abs(s) * 0.08f * size;
    Part(p, EPosePart::Body).eulerDegrees = Vec3(6.f, 0.f, c * 3.f);
    Part(p, EPosePart::Head).eulerDegrees.x = -std::abs(s) * 6.f;
    Part(p, EPosePart::Jaw).eulerDegrees.x = 8.f + std::abs(c) * 6.f;
    Part(p, EPosePart::Tail).eulerDegrees = Vec3(-std::abs(s) * 8.f, s * 22.f, 0.f);
    // Diagonal legs swing together and each arm opposes the leg on its side. At t = 0.25, s is 1:
    // LegLeft is at 38 degrees and LegBackRight at 32, while LegRight and LegBackLeft are at -38
    // and -32.
    Part(p, EPosePart::LegLeft).eulerDegrees.x = s * 38.f;
    Part(p, EPosePart::LegRight).eulerDegrees.x = -s * 38.f;
    Part(p, EPosePart::LegBackLeft).eulerDegrees.x = -s * 32.f;
    Part(p, EPosePart::LegBackRight).eulerDegrees.x = s * 32.f;
    Part(p, EPosePart::ArmLeft).eulerDegrees.x = -s * 28.f;
    Part(p, EPosePart::ArmRight).eulerDegrees.x = s * 28.f;
    Part(p, EPosePart::WingLeft).eulerDegrees.z = s * 35.f;
    Part(p, EPosePart::WingRight).eulerDegrees.z = -s * 35.f;
}

void Attack(PoseOffsets& p, float t, float size) {
    // Wind up until 0.4, strike at 0.5 (when the blow lands), recover after.
    const float windUp = Pulse(t, 0.f, 0.5f);
    // Overlaps the wind-up from 0.38 to 0.5, so the body passes from leaning back to lunging
    // without a stop. At t = 0.5 the wind-up is 0 and the strike about 0.85, which pitches the
    // body about 18.7 degrees forward; the strike peaks near 0.565.
    const float strike = Pulse(t, 0.38f, 0.75f);
    PartOffset& body = Part(p, EPosePart::Body);
    body.eulerDegrees.x = -12.f * windUp + 22.f * strike;
    body.position.z = (-0.08f * windUp + 0.3f * strike) * size;
    Part(p, EPosePart::Head).eulerDegrees.x = -18.f * windUp + 12.f * strike;
    Part(p, EPosePart::Jaw).eulerDegrees.x = 35.f * windUp * (1.f - strike);
    Part(p, EPosePart::Tail).eulerDegrees.x = 15.f * windUp - 10.f * strike;
    Part(p, EPosePart::ArmLeft).eulerDegrees.x = -50.f * windUp + 70.f * strike;
    Part(p, EPosePart::ArmRight).eulerDegrees.x = -50.f * windUp + 70.f * strike;
}

void Hurt(PoseOffsets& p, float t, float size) {
    const float k = Pulse(t, 0.f, 1.f);
    // Four shakes that fade out linearly. With k also 0 at both ends, the motion starts and
    // finishes in the rest pose.
    const float shake = std::sin(t * TwoPi * 4.f) * (1.f - t);
    PartOffset& body = Part(p, EPosePart::Body);
    body.eulerDegrees = Vec3(-16.f * k, 0.f, 6.f * shake);
    body.position.z = -0.12f * k * size;
    body.scale = Vec3(1.f + 0.08f * k, 1.f - 0.1f * k, 1.f + 0.08f * k);
    Part(p, EPosePart::Head).eulerDegrees.x = -20.f * k;
    Part(p, EPosePart::Jaw).eulerDegrees.x = 25.f * k;
    Part(p, EPosePart::Tail).eulerDegrees.x = -20.f * k;
}

void Die(PoseOffsets& p, float t, float size) {
    // Topples onto its side over the first 60 per cent and stays there.
    const float fall = EaseOut(t / 0.6f);
    PartOffset& body = Part(p, EPosePart::Body);
    body.eulerDegrees.z = 90.f * fall;
    // The second term is a small bounce on landing, when the fall is nearly done: at t = 0.65 the
    // body is at -0.2 of size, then settles at -0.25 from t = 0.75 on.
    body.position.y = -0.25f * size * fall + Pulse(t, 0.55f, 0.75f) * 0.05f * size;
    Part(p, EPosePart::Head).eulerDegrees.x = 15.f * fall;
    Part(p, EPosePart::Jaw).eulerDegrees.x = 20.f * fall;
    Part(p, EPosePart::Tail).eulerDegrees.y = 10.f * fall;
    for (EPosePart leg : {EPosePart::LegLeft, EPosePart::LegBackLeft, EPosePart::ArmLeft}) {
        Part(p, leg).eulerDegrees.x = 25.f * fall;
    }
    for (EPosePart leg : {EPosePart::LegRight, EPosePart::LegBackRight, EPosePart::ArmRight}) {
        Part(p, leg).eulerDegrees.x = -25.f * fall;
    }
}

void Win(PoseOffsets& p, float t, float size) {
    // Two hops per cycle, arms up, tail wagging.
    const float hop = t < 0.5f ? t * 2.f : t * 2.f - 1.f;
    // A parabola that is 0 at take-off and landing and 1 at hop = 0.5, so the peaks are at t =
    // 0.25 and 0.75 and the two hops join on the ground.
    const float height = 4.f * hop * (1.f - hop);
    PartOffset& body = Part(p, EPosePart::Body);
    body.position.y = height * 0.35f * size;
    // Squash on the ground, gone at the top: height 0 gives 5 per cent wider and 6 per cent lower,
    // height 1 gives unit scale.
    body.scale =
        Vec3(1.f + (1.f - height) * 0.05f, 1.f - (1.f - height) * 0.06f, 1.f + (1.f - height) * 0.05f);
    body.eulerDegrees.y = std::sin(t * TwoPi) * 10.f;
    Part(p, EPosePart::Head).eulerDegrees.x = -15.f * height;
    Part(p, EPosePart::Jaw).eulerDegrees.x = 20.f * height;
    Part(p, EPosePart::Tail).eulerDegrees.y = std::sin(t * TwoPi * 4.f) * 25.f;
    Part(p, EPosePart::ArmLeft).eulerDegrees.x = -70.f * height;
    Part(p, EPosePart::ArmRight).eulerDegrees.x = -70.f * height;
    Part(p, EPosePart::WingLeft).eulerDegrees.z = 40.f * height;
    Part(p, EPosePart::WingRight).eulerDegrees.z = -40.f * height;
}

void EggWobble(PoseOffsets& p, float t, float size) {
    // Rocks on its round bottom; the pivot is its base, so a small lift sells the rock.
    const float s = std::sin(t * TwoPi * 2.f);
    // Runs between 0.2 and 1 over the cycle, so the first pair of rocks is larger than the second:
    // about 12.4 degrees at t = 0.125 but 4.4 at t = 0.625.
    const float envelope = 0.6f + 0.4f * std::sin(t * TwoPi);
    PartOffset& body = Part(p, EPosePart::Body);
    body.eulerDegrees = Vec3(std::sin(t * TwoPi) * 4.f, 0.f, s * 14.f * envelope);
    body.position.y = std::abs(s) * 0.03f * size;
    body.scale = Vec3(1.f, 1.f + std::abs(std::cos(t * TwoPi * 2.f)) * 0.03f, 1.f);
}

void EggRoll(PoseOffsets& p, float t, float size) {
    PartOffset& body = Part(p, EPosePart::Body);
    // A whole turn per cycle, so the orientation at t = 1 matches t = 0 and the wrap does not show
    // at full amount.
    body.eulerDegrees = Vec3(360.f * t, 0.f, std::sin(t * TwoPi * 2.f) * 6.f);
    body.position.y = std::abs(std::sin(t * TwoPi * 2.f)) * 0.04f * size;
}

} // namespace

PoseOffsets EvaluatePose(EPoseMotion motion, float phase, float size, float amount) {
    PoseOffsets pose{};
    // Keeps the fraction only, so looping motions accept any phase: 2.3 gives 0.3 and -0.25 gives
    // 0.75.
    const float t = phase - std::floor(phase);
    switch (motion) {
    case EPoseMotion::None:
        break;
    case EPoseMotion::Idle:
        Idle(pose, t, size);
        break;
    case EPoseMotion::Run:
        Run(pose, t, size);
        break;
    case EPoseMotion::Die:
        // One-way motions clamp instead of wrapping. A finished state sits at phase 1, which would
        // wrap to 0 and stand the fallen character up again.
        Die(pose, Clamp01(phase), size);
        break;
    case EPoseMotion::Win:
        Win(pose, t, size);
        break;
    case EPoseMotion::Attack:
        Attack(pose, Clamp01(phase), size);
        break;
    case EPoseMotion::Hurt:
        Hurt(pose, Clamp01(phase), size);
        break;
    case EPoseMotion::EggWobble:
        EggWobble(pose, t, size);
        break;
    case EPoseMotion::EggRoll:
        EggRoll(pose, t, size);
        break;
    }
    if (amount < 1.f) {
        // Mixes from the neutral pose, so amount 0.5 turns a 38 degree leg swing into 19. Amounts
        // below 0 count as 0.
        return BlendPoses(PoseOffsets{}, pose, Clamp01(amount));
    }
    return pose;
}

PoseOffsets BlendPoses(const PoseOffsets& a, const PoseOffsets& b, float t) {
    PoseOffsets out{};
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].position = glm::mix(a[i].position, b[i].position, t);
        // Degrees are mixed as plain numbers, not along the shortest turn: halfway between 360 and
        // 0 is 180.
        out[i].eulerDegrees = glm::mix(a[i].eulerDegrees, b[i].eulerDegrees, t);
        out[i].scale = glm::mix(a[i].scale, b[i].scale, t);
    }
    return out;
}

} // namespace Engine
