// Settings reading. The --ads text is turned into a JSON object and read by the same field list
// as the file, so both give the same checks and the same messages.
#include "game/ads/AdsSettings.h"

#include "engine/core/Format.h"
#include "engine/core/JsonReader.h"

#include <cctype>
#include <charconv>

namespace Game::Ads {

namespace {
// Returns an empty string for empty or all-blank text, since the first loop then runs begin up to
// end. The casts matter because std::isspace is undefined for a negative char.
std::string Trim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// Gives the override text a JSON type, as a file would have. "5" becomes an integer, "1.5" and
// "1e3" become doubles, and text that is not wholly numeric, such as "5s" or "+5", stays a string.
Engine::Json ValueOf(const std::string& text) {
    if (text == "true" || text == "false") {
        return text == "true";
    }
    double number = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (!text.empty() && ec == std::errc() && ptr == text.data() + text.size()) {
        int64_t whole = 0;
        // The second parse separates whole numbers from fractions: for "1.5" it stops at the
        // point, short of the end, so the double is returned. A whole number too large for int64_t
        // also falls back to the double.
        auto [wptr, wec] = std::from_chars(text.data(), text.data() + text.size(), whole);
        if (wec == std::errc() && wptr == text.data() + text.size()) {
            return whole;
        }
        return number;
    }
    return text;
}

void CheckUnitIds(const AdsDeploymentSettings& deployment, const std::string& file,
                  std::vector<std::string>& errors) {
    // Both ids are checked even if the first is bad, so one run reports both problems.
    auto check = [&](const char* field, const std::string& id) {
        if (!IsWellFormedAdUnitId(id)) {
            // The value itself stays out of the message: it is a deployment secret.
            errors.push_back(
                Engine::Format("{0}: /deployment/{1}: must be 16 hexadecimal digits", file, field));
        }
    };
    check("InterstitialAdUnitId", deployment.InterstitialAdUnitId);
    check("RewardedAdUnitId", deployment.RewardedAdUnitId);
}
} // namespace

bool IsWellFormedAdUnitId(const std::string& unitId) {
    if (unitId.size() != 16) {
        return false;
    }
    // The length test above has already refused an empty id, which this loop alone would accept.
    for (char c : unitId) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

std::string MaskedAdUnitId(const std::string& unitId) {
    // An id of four characters or fewer would be shown in full by the suffix, so it is masked
    // completely. A longer one such as "0123456789abcdef" gives "****cdef".
    if (unitId.size() <= 4) {
        return "****";
    }
    return "****" + unitId.substr(unitId.size() - 4);
}

std::vector<std::string> LoadAdsSettings(const std::filesystem::path& file, AdsSettings& out) {
    std::string error;
    auto json = Engine::LoadJsonFile(file, error);
    if (!json) {
        return {error};
    }
    // Reading goes into a copy, which replaces out in one step after both the field list and the
    // unit ids have passed.
    AdsSettings read = out;
    auto errors = Engine::FromJson(*json, read, file.string());
    // Unit ids are examined only after a clean read, so a missing or mistyped field does not bring
    // a second message about its format.
    if (errors.empty()) {
        CheckUnitIds(read.deployment, file.string(), errors);
    }
    if (errors.empty()) {
        out = std::move(read);
    }
    return errors;
}

std::vector<std::string> ApplyAdsOverrides(const std::string& text, LocalAdNetworkSettings& settings) {
    std::vector<std::string> errors;
    Engine::Json object = Engine::Json::object();
    size_t start = 0;
    // The bound is <= so that text ending in a comma gets one last, empty item, which is skipped.
    // The final item sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string item =
            Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        start = comma == std::string::npos ? text.size() + 1 : comma + 1;
        if (item.empty()) {
            continue;
        }
        const size_t equals = item.find('=');
        if (equals == std::string::npos) {
            errors.push_back(Engine::Format("--ads: '{0}' is not of the form name=value", item));
            continue;
        }
        const std::string name = Trim(item.substr(0, equals));
        // The first value stays in the object and the repeat is reported, so "fill=1,fill=0" is
        // refused rather than settled by order.
        if (object.contains(name)) {
            errors.push_back(Engine::Format("--ads: /{0}: given twice", name));
            continue;
        }
        object[name] = ValueOf(Trim(item.substr(equals + 1)));
    }
    LocalAdNetworkSettings read = settings;
    // The field list is run even after syntax errors, so malformed items and bad values are
    // reported together.
    for (auto& e : Engine::FromJson(object, read, "--ads")) {
        errors.push_back(std::move(e));
    }
    if (errors.empty()) {
        settings = read;
    }
    return errors;
}

} // namespace Game::Ads
