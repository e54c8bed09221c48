// Reading the remote keys with their rules and sane ranges.
#include "game/remote/RemoteConfigsManager.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Game::Remote {

namespace {

// Whole text must be the number: "12abc" is not 12.
template <class T> std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars skips no leading space and takes no leading plus sign, so " 5" and "+5" both
    // fail. For "12abc" it succeeds but stops at the "a", which the comparison with end catches. A
    // number too large for T comes back as an error code, not as a wrapped value.
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// JSON text for the warnings: a string keeps its quotes, so the log tells the text "7" from the
// number 7.
std::string Describe(const Engine::Json& value) {
    return value.dump();
}

} // namespace

// The limit is the multiplier at which rate times multiplier reaches 1: a rate of 0.25 gives 4, so
// 3.9 is accepted and 4 is refused. A zero or negative rate sets no limit, and the largest float
// stands in for it.
RemoteConfigsManager::RemoteConfigsManager(IRemoteConfigSource& source, float baseHealthPointsRate)
    : _source(source),
      _maxStartHealthMultiplier(baseHealthPointsRate > 0.f ? 1.f / baseHealthPointsRate
                                                           : std::numeric_limits<float>::max()) {}

void RemoteConfigsManager::Initialize() {
    _lifetimeDisposables += _source.OnUpdated().Subscribe([this] { Apply(); });
    // The source may have become ready before the subscription above existed; that update would
    // not be heard here, so its values are applied at once.
    if (_source.IsReady()) {
        Apply();
    }
}

// The subscribed lambda holds this, so the subscription must be gone before the object is.
void RemoteConfigsManager::Dispose() {
    _lifetimeDisposables.Clear();
}

void RemoteConfigsManager::Tick() {
    _source.Poll();
}

// Each setting is read afresh against its built-in default, not its present value. If one document
// sets rageMpl to 2 and the next omits it or holds a bad value, the multiplier returns to 1.
void RemoteConfigsManager::Apply() {
    _isRageActivated = ReadBool("rageActive", DefaultRageActivated);
    _isDeathActivated = ReadBool("deathActive", DefaultDeathActivated);
    _remoteMainCameraActive = ReadBool("mainCamType", DefaultRemoteMainCamera);
    _firstAdsLevel = ReadInt("fstAdsLvl", DefaultFirstAdsLevel, 0, 100000);
    // Zero or negative sensitivity would freeze or mirror the steering.
    _joystickSensitivity = ReadFloat("joystickSens", DefaultJoystickSensitivity, 1.f, 100000.f);
    _heroSpeedMultiplier = ReadFloat("heroSpeedMpl", DefaultMultiplier, 0.1f, 10.f);
    _rageMultiplier = ReadFloat("rageMpl", DefaultMultiplier, 0.f, 100.f);
    // At or above the limit the start health reaches the skin's maximum: the hero would evolve
    // during start-up and then refuse the level start.
    _heroStartHealthMultiplier =
        ReadFloat("startHpMpl", DefaultMultiplier, 0.01f, _maxStartHealthMultiplier, /*maxExclusive=*/true);
    _firstSetting = ReadSetting("fstSetting", DefaultFirstSetting);
    Engine::Log::Info("FirstSetting: {0}", Engine::ToString(_firstSetting));
    // Set last, so whoever reacts to the flag finds all the settings above already in place.
    _isRemoteConfigsReady = true;
}

bool RemoteConfigsManager::ReadBool(std::string_view key, bool fallback) const {
    const Engine::Json* value = _source.GetValue(key);
    if (!value) {
        return fallback;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    if (value->is_string()) {
        // The service's own convention: only the text "1" means true.
        return value->get<std::string>() == "1";
    }
    // Only whole 0 and 1 count as numeric flags; 2, 1.0, null, arrays and objects end at the
    // warning.
    if (value->is_number_integer() && (value->get<int64_t>() == 0 || value->get<int64_t>() == 1)) {
        return value->get<int64_t>() == 1;
    }
    Engine::Log::Warning("Remote configuration: \"{0}\" = {1} is not a flag (\"1\", \"0\", true, false); "
                         "keeping {2}",
                         key, Describe(*value), fallback);
    return fallback;
}

int32_t RemoteConfigsManager::ReadInt(std::string_view key, int32_t fallback, int32_t min,
                                      int32_t max) const {
    const Engine::Json* value = _source.GetValue(key);
    if (!value) {
        return fallback;
    }
    // Held in 64 bits so that a number beyond int32_t, such as 3000000000, fails the range check
    // below instead of wrapping into the range.
    std::optional<int64_t> parsed;
    if (value->is_number_integer()) {
        parsed = value->get<int64_t>();
    } else if (value->is_string()) {
        parsed = ParseNumber<int64_t>(value->get<std::string>());
    }
    if (!parsed) {
        Engine::Log::Warning("Remote configuration: \"{0}\" = {1} is not a whole number; keeping {2}", key,
                             Describe(*value), fallback);
        return fallback;
    }
    if (*parsed < min || *parsed > max) {
        Engine::Log::Warning("Remote configuration: \"{0}\" = {1} is outside {2}..{3}; keeping {4}", key,
                             *parsed, min, max, fallback);
        return fallback;
    }
    return int32_t(*parsed);
}

float RemoteConfigsManager::ReadFloat(std::string_view key, float fallback, float min, float max,
                                      bool maxExclusive) const {
    const Engine::Json* value = _source.GetValue(key);
    if (!value) {
        return fallback;
    }
    std::optional<double> parsed;
    if (value->is_number()) {
        parsed = value->get<double>();
    } else if (value->is_string()) {
        parsed = ParseNumber<double>(value->get<std::string>());
    }
    // from_chars accepts the texts "inf" and "nan". NaN has to be stopped here: it compares false
    // with both bounds below and would pass as in range.
    if (!parsed || !std::isfinite(*parsed)) {
        Engine::Log::Warning("Remote configuration: \"{0}\" = {1} is not a finite number; keeping {2}", key,
                             Describe(*value), fallback);
        return fallback;
    }
    const bool aboveMax = maxExclusive ? *parsed >= max : *parsed > max;
    if (*parsed < min || aboveMax) {
        Engine::Log::Warning("Remote configuration: \"{0}\" = {1} is outside {2}..{3}{4}; keeping {5}", key,
                             *parsed, min, max, maxExclusive ? " (exclusive)" : "", fallback);
        return fallback;
    }
    return float(*parsed);
}

ESettingType RemoteConfigsManager::ReadSetting(std::string_view key, ESettingType fallback) const {
    const Engine::Json* value = _source.GetValue(key);
    if (!value) {
        return fallback;
    }
    std::optional<int64_t> parsed;
    std::string text = value->is_string() ? value->get<std::string>() : Describe(*value);
    if (value->is_number_integer()) {
        parsed = value->get<int64_t>();
    } else if (value->is_string()) {
        parsed = ParseNumber<int64_t>(text);
    }
    Engine::Log::Info("GetEnumValue(), name: {0}, value: {1}, parsed: {2}, intValue: {3}.", key, text,
                      parsed ? "True" : "False", parsed.value_or(0));
    if (!parsed) {
        Engine::Log::Warning("Remote configuration: \"{0}\" = {1} is not a whole number; keeping {2}", key,
                             text, Engine::ToString(fallback));
        return fallback;
    }
    // Clamping before the narrowing cast keeps large numbers from turning into valid settings:
    // 4294967297 would wrap to 1, but is held at INT32_MAX and then differs from the parsed
    // number, so the next check refuses it.
    const auto setting = ESettingType(int32_t(std::clamp<int64_t>(*parsed, INT32_MIN, INT32_MAX)));
    // None is refused although the enum declares it, because a starting environment has to be a
    // real one.
    if (*parsed != int32_t(setting) || !Engine::EnumName(setting) || setting == ESettingType::None) {
        Engine::Log::Warning("Remote configuration: \"{0}\" = {1} is not an environment setting; keeping {2}",
                             key, *parsed, Engine::ToString(fallback));
        return fallback;
    }
    return setting;
}

} // namespace Game::Remote
