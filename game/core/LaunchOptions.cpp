// Command-line parsing: every flag's value is checked, and a bad one is named in the error.
#include "game/core/LaunchOptions.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "game/profiles/GameProfile.h"

#include <charconv>

namespace Game::Core {

namespace {
// Accepts the text only when the whole of it is one number. std::from_chars skips no leading
// spaces and takes no plus sign, and it stops at the first character that doesn't fit, so "12x"
// parses as 12 but leaves ptr short of end and is refused. Empty text and values too large for T
// come back as an error code. The comparison with min is last because out holds a parsed number
// only after the other two tests pass.
template <class T> bool ParseNumber(const std::string& text, T& out, T min) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min;
}
} // namespace

// The raw string is shown exactly as typed, line breaks and indentation included. Its defaults
// (seed 1, 720x1280) and the V00..V07 range are written by hand, so they must be changed together
// with the initializers in LaunchOptions and with EVersion.
std::string LaunchOptionsHelp() {
    return R"(Usage: hatchling [options]

  --help                  show this help and exit
  --headless              run without a window (no graphics, fixed 1/60 s frames)
  --frames N              stop after N frames
  --level N               start at level number N (1 or more)
  --levels N              play N levels in a row, then stop (with --autoplay)
  --autoplay              let the bot play
  --autoplay-upgrades     the bot also buys upgrades when it can
  --seed S                seed of every random draw (default 1)
  --content DIR           read all content from DIR instead of the built-in folder
  --data-dir DIR          keep the save and preferences in DIR
  --config-version V      configuration version V00..V07
  --screenshot FILE       save a PNG of the last frame (or of --screenshot-frame N)
  --screenshot-frame N    the frame to take the screenshot at
  --report FILE           write a JSON summary of the run
  --scene FILE            show a scene or template file instead of playing
  --size WxH              window size in pixels (default 720x1280)
  --ads SETTINGS          advertisement stand-in, e.g. fill=0.8,delay=1.5
  --analytics-endpoint URL  upload analytics events in batches to this http(s) address
  --remote-config URL     fetch remote tuning values from this http(s) address (or read a file)
  --next-level-at-frame N go on to the next level at frame N
  --restart-at-frame N    restart the level at frame N
  --dev-start-at-frame N  developer: tap the main menu at frame N (starts the run)
  --dev-win-at-frame N    developer: end the level as won at frame N
  --dev-lose-at-frame N   developer: end the level as lost at frame N
  --dev                   developer: cheat keys F1-F7 and the game panel of the F9 overlay

Keys in the window: F11 fullscreen, F12 screenshot, F10 frame statistics.
)";
}

// Walks the arguments once from left to right and stops at the first bad one. Values are written
// into o as they are read, but a failure returns nullopt, so a half-filled o never reaches the
// caller. When a flag is repeated, the later value replaces the earlier one.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        // A reference to the element, not to the index: it still names the flag in error messages
        // after value() has moved i on.
        const std::string& flag = args[i];
        // Takes the next argument as the flag's value and advances the loop index, so the loop
        // doesn't read it again as a flag. The argument is taken whatever it looks like: "--report
        // --dev" sets the report path to "--dev".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = Engine::Format("{0}: missing value", flag);
                return false;
            }
            out = args[++i];
            return true;
        };
        // The type of out selects the parser, so one lambda serves both the int options and the
        // 64-bit seed.
        auto number = [&](auto& out, auto min) {
            std::string text;
            if (!value(text)) {
                return false;
            }
            using T = std::remove_reference_t<decltype(out)>;
            // Parsed into a temporary so that out keeps its former value when the text is refused.
            T parsed{};
            if (!ParseNumber<T>(text, parsed, T(min))) {
                error = Engine::Format("{0}: '{1}' is not a whole number of at least {2}", flag, text, min);
                return false;
            }
            out = parsed;
            return true;
        };
        // Goes through a plain int because std::from_chars can't fill an optional; the option
        // stays unset unless a valid number was given.
        auto optionalNumber = [&](std::optional<int>& out, int min) {
            int parsed = 0;
            if (!number(parsed, min)) {
                return false;
            }
            out = parsed;
            return true;
        };
        std::string text;
        bool ok = true;
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--dev") {
            o.dev = true;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--autoplay-upgrades") {
            // Buying upgrades implies the bot, so this flag works without --autoplay beside it.
            o.autoplay = true;
            o.autoplayUpgrades = true;
        } else if (flag == "--frames") {
            ok = optionalNumber(o.frames, 1);
        } else if (flag == "--level") {
            ok = optionalNumber(o.level, 1);
            // ok is tested first because o.level may still be empty after a failed parse.
            if (ok && *o.level > Profiles::ProfileLimits::MaxLevelNumber) {
                error = Engine::Format("{0}: '{1}' is above the highest level {2}", flag, *o.level,
                                       Profiles::ProfileLimits::MaxLevelNumber);
                ok = false;
            }
        } else if (flag == "--levels") {
            ok = optionalNumber(o.levels, 1);
        } else if (flag == "--screenshot-frame") {
            ok = optionalNumber(o.screenshotFrame, 1);
        } else if (flag == "--next-level-at-frame") {
            ok = optionalNumber(o.nextLevelAtFrame, 1);
        } else if (flag == "--restart-at-frame") {
            ok = optionalNumber(o.restartAtFrame, 1);
        } else if (flag == "--dev-start-at-frame") {
            ok = optionalNumber(o.devStartAtFrame, 1);
        } else if (flag == "--dev-win-at-frame") {
            ok = optionalNumber(o.devWinAtFrame, 1);
        } else if (flag == "--dev-lose-at-frame") {
            ok = optionalNumber(o.devLoseAtFrame, 1);
        } else if (flag == "--seed") {
            // Zero is a valid seed. The type is unsigned, so "-1" fails in the parser rather than
            // at the minimum.
            ok = number(o.seed, uint64_t(0));
        } else if (flag == "--content") {
            // An empty argument makes ok false without setting error; the check after the chain
            // then supplies the message. The other path options work the same way.
            ok = value(text) && !(o.contentDir = text).empty();
        } else if (flag == "--data-dir") {
            ok = value(text) && !(o.dataDir = text).empty();
        } else if (flag == "--screenshot") {
            ok = value(text) && !(o.screenshot = text).empty();
        } else if (flag == "--report") {
            ok = value(text) && !(o.report = text).empty();
        } else if (flag == "--scene") {
            ok = value(text) && !(o.scene = text).empty();
        } else if (flag == "--ads") {
            // Unlike the paths, an empty settings string is accepted here.
            ok = value(o.ads);
        } else if (flag == "--analytics-endpoint" || flag == "--remote-config") {
            std::string& target = flag == "--analytics-endpoint" ? o.analyticsEndpoint : o.remoteConfigUrl;
            ok = value(target);
            const bool web = target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0;
            // Remote values may also come from a local file (testing a tuning without a server).
            const bool file = flag == "--remote-config" && std::filesystem::is_regular_file(target);
            // With ok false, value() has already reported the missing argument, and that message
            // must not be replaced.
            if (ok && !web && !file) {
                error =
                    flag == "--remote-config"
                        ? Engine::Format("{0}: '{1}' is neither an http:// or https:// address nor a file",
                                         flag, target)
                        : Engine::Format("{0}: '{1}' is not an http:// or https:// address", flag, target);
                ok = false;
            }
        } else if (flag == "--config-version") {
            ok = value(text);
            if (ok) {
                if (auto v = Engine::EnumFromName<EVersion>(text)) {
                    o.configVersion = *v;
                } else {
                    // The accepted names are listed from the enum itself, so this message follows
                    // changes to EVersion.
                    error = Engine::Format("--config-version: unknown version '{0}' (one of: {1})", text,
                                           Engine::EnumNameList<EVersion>());
                    ok = false;
                }
            }
        } else if (flag == "--size") {
            ok = value(text);
            int w = 0, h = 0;
            const size_t x = text.find('x');
            // Splits at the first lowercase x: "720x1280" gives 720 and 1280, while "720x1280x2"
            // fails because "1280x2" is not a whole number. The npos test must come first, since
            // the substr calls need a real position.
            if (ok && (x == std::string::npos || !ParseNumber(text.substr(0, x), w, 64) ||
                       !ParseNumber(text.substr(x + 1), h, 64))) {
                error = Engine::Format("--size: '{0}' is not WIDTHxHEIGHT with both at least 64", text);
                ok = false;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else {
            error = Engine::Format("{0}: unknown option (see --help)", flag);
            ok = false;
        }
        if (!ok) {
            // Reached with an empty error when a path value was an empty string. More specific
            // messages set earlier are kept.
            if (error.empty()) {
                error = Engine::Format("{0}: missing value", flag);
            }
            return std::nullopt;
        }
    }
    return o;
}

} // namespace Game::Core
