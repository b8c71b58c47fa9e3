/*
 * Turns the argument list into an Options value or into one error message. The loop takes the
 * arguments from left to right; small local helpers fetch a value, check it and write the error
 * text themselves, so a branch only has to return nullopt when one fails. Parsing stops at the
 * first problem. After the loop a second group of checks rejects options that do not fit together,
 * which is why the order on the command line does not matter to them.
 */
#include "base/Options.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "device/Clock.h"

namespace bb {

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to this file. The text is written by hand, so a changed option,
// range or default (such as the 600 of timeLimit) has to be changed here as well.
const char* const kUsage =
    "usage: brawlbelt [options]\n"
    "  --headless            run without a window, on a virtual clock, as fast as possible\n"
    "  --scene NAME          start in this scene (a name from content/scenes.json, or a file)\n"
    "  --mode N              play mode: 0 Adventure, 1 duel, 2 Destruction, 3 Monster\n"
    "  --belt B --level L    with --mode 0: go straight into that fight\n"
    "  --level L             with --mode 2 or 3: go straight into that level\n"
    "  --fighter N           with --mode: fight as fighter N of the fighter shop (from 0)\n"
    "  --weapon W            with --mode: weapons picked up carry weapon W's stats (from 0)\n"
    "  --opponent K          with --mode 1: the duel's opponent, entry K of the roster\n"
    "  --autoplay            a bot plays through the touch controls\n"
    "  --levels N            with --autoplay and no --mode: N fights in a row from the menu\n"
    "  --autoplay-idle S     the bot stops touching the controls after S seconds of play\n"
    "  --time-limit S        seconds after which an undecided fight counts as lost (600)\n"
    "  --seed N              seed of the random generator (a run repeats exactly)\n"
    "  --frames N            stop after N frames\n"
    "  --seconds S           stop after S seconds of game time\n"
    "  --prefs PATH          preference store file (default: the user's data folder)\n"
    "  --screenshot PATH     write the last frame as PNG\n"
    "  --no-ads              switch the ad networks off\n"
    "  --set NAME=VALUE      override a setting of content/settings.json for this run\n"
    "  --input FILE          play a script of touch-control events (one JSON object a line),\n"
    "                        or a replay: the recorded fight again, exactly\n"
    "  --record FILE         write what the player does in the fight as a replay (with --mode the\n"
    "                        fight entered, else the first fight started from the menus)\n"
    "  --trace               print unit state changes, log lines and sounds\n"
    "  --clock \"YYYY/MM/DD HH:MM:SS\"  start the local date and time there\n"
    "  --trace-positions     with --trace: also every unit's position each 0.1 s\n"
    "  --pref KEY=VALUE      write a value into the preference store before the run\n"
    "  --timing              print the run's start-up time and frame rate on stderr\n"
    "  --help                show this text\n";

namespace {
// Accepts the text only if the whole of it is one number that fits T. "12x" stops at the x, so ptr
// differs from end; an empty text or an overflow sets ec. from_chars also refuses leading spaces
// and a plus sign, and does not depend on the locale.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument as this option's value and moves i past it, so the loop does not
        // read it again as an option. A following "--" means the value was forgotten: "--scene
        // --trace" is an error about --scene. A single dash passes, so "-5" reaches the number
        // check and gets the message about the range.
        auto value = [&](const char* what) -> std::optional<std::string_view> {
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
                error = std::string(arg) + " needs " + what;
                return std::nullopt;
            }
            // The view points into argv, so it stays valid after the helper returns.
            return std::string_view(argv[++i]);
        };
        // Both bounds are inclusive, and target is written only on success. When value fails it
        // has already set the error, so false is passed on without a new message.
        auto wholeNumber = [&](std::optional<int>& target, int min, int max) {
            auto v = value("a whole number");
            if (!v) return false;
            int n = 0;
            if (!parseNumber(*v, n) || n < min || n > max) {
                error = std::string(arg) + " expects a whole number from " + std::to_string(min) +
                        " to " + std::to_string(max) + ", got '" + std::string(*v) + "'";
                return false;
            }
            target = n;
            return true;
        };
        auto text = [&](std::string& target, const char* what) {
            auto v = value(what);
            if (!v) return false;
            // An argument can be present but empty, as in --scene "". It is refused because the
            // string options use an empty string to mean "not given".
            if (v->empty()) {
                error = std::string(arg) + " needs " + what;
                return false;
            }
            target = std::string(*v);
            return true;
        };

        if (arg == "--headless") o.headless = true;
        else if (arg == "--autoplay") o.autoplay = true;
        else if (arg == "--no-ads") o.noAds = true;
        else if (arg == "--trace") o.trace = true;
        else if (arg == "--trace-positions") o.tracePositions = true;
        else if (arg == "--pref") {
            auto v = value("KEY=VALUE");
            if (!v) return std::nullopt;
            // The search for '=' comes first because front() must not be called on an empty view;
            // an empty value already fails there. Only the key has to be non-empty: "a=" and
            // "a=b=c" both pass and are stored whole, unsplit.
            if (v->find('=') == std::string_view::npos || v->front() == '=') {
                error = "--pref expects KEY=VALUE, got '" + std::string(*v) + "'";
                return std::nullopt;
            }
            o.prefs_.emplace_back(*v);
        }
        else if (arg == "--timing") o.timing = true;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--scene") { if (!text(o.scene, "a scene name")) return std::nullopt; }
        else if (arg == "--prefs") { if (!text(o.prefs, "a file path")) return std::nullopt; }
        else if (arg == "--screenshot") { if (!text(o.screenshot, "a file path")) return std::nullopt; }
        else if (arg == "--input") { if (!text(o.input, "a file path")) return std::nullopt; }
        else if (arg == "--record") { if (!text(o.record, "a file path")) return std::nullopt; }
        else if (arg == "--mode") { if (!wholeNumber(o.mode, 0, 3)) return std::nullopt; }
        else if (arg == "--belt") { if (!wholeNumber(o.belt, 1, 99)) return std::nullopt; }
        else if (arg == "--level") { if (!wholeNumber(o.level, 1, 999)) return std::nullopt; }
        else if (arg == "--levels") { if (!wholeNumber(o.levels, 1, 999)) return std::nullopt; }
        else if (arg == "--fighter") { if (!wholeNumber(o.fighter, 0, 999)) return std::nullopt; }
        else if (arg == "--weapon") { if (!wholeNumber(o.weapon, 0, 999)) return std::nullopt; }
        else if (arg == "--opponent") { if (!wholeNumber(o.opponent, 0, 999)) return std::nullopt; }
        else if (arg == "--seed") {
            auto v = value("a whole number");
            if (!v) return std::nullopt;
            // Parsed as unsigned, so a minus sign is refused instead of wrapping to a huge seed; 0
            // is a valid seed.
            unsigned long long n = 0;
            if (!parseNumber(*v, n)) {
                error = "--seed expects a whole number, got '" + std::string(*v) + "'";
                return std::nullopt;
            }
            o.seed = n;
        } else if (arg == "--frames") {
            auto v = value("a whole number");
            if (!v) return std::nullopt;
            long n = 0;
            if (!parseNumber(*v, n) || n < 1) {
                error = "--frames expects a whole number of at least 1, got '" + std::string(*v) + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (arg == "--seconds") {
            auto v = value("a number of seconds");
            if (!v) return std::nullopt;
            double s = 0;
            // Written as !(s > 0) and not as s <= 0, because a NaN, which from_chars can parse,
            // fails every comparison and would slip through the second form.
            if (!parseNumber(*v, s) || !(s > 0)) {
                error = "--seconds expects a positive number, got '" + std::string(*v) + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (arg == "--autoplay-idle" || arg == "--time-limit") {
            auto v = value("a number of seconds");
            if (!v) return std::nullopt;
            double s = 0;
            // The two options share this branch but differ at zero: 0 is allowed for
            // --autoplay-idle and refused for --time-limit.
            const bool idle = arg == "--autoplay-idle";
            if (!parseNumber(*v, s) || !(idle ? s >= 0 : s > 0)) {
                error = std::string(arg) + " expects " + (idle ? "a number of seconds of at least 0" : "a positive number") +
                        ", got '" + std::string(*v) + "'";
                return std::nullopt;
            }
            if (idle) o.autoplayIdle = s;
            else o.timeLimit = s;
        } else if (arg == "--clock") {
            auto v = value("a local time \"YYYY/MM/DD HH:MM:SS\"");
            if (!v) return std::nullopt;
            o.clock = parseLocalTime(*v);
            // An empty result stands for a text that could not be read as a time, so the option's
            // own field doubles as the error test.
            if (!o.clock) {
                error = "--clock expects a local time \"YYYY/MM/DD HH:MM:SS\", got '" + std::string(*v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--set") {
            auto v = value("NAME=VALUE");
            if (!v) return std::nullopt;
            if (v->find('=') == std::string_view::npos || v->front() == '=') {
                error = "--set expects NAME=VALUE, got '" + std::string(*v) + "'";
                return std::nullopt;
            }
            // Unlike the single-valued options, where a repeat replaces the earlier value, each
            // --set is appended in command-line order.
            o.sets.emplace_back(*v);
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    // These tests ask whether an optional was given, not what it holds, so "--mode 0" counts as a
    // mode.
    if ((o.belt || o.level) && !o.mode) {
        error = "--belt and --level go with --mode";
        return std::nullopt;
    }
    // The two negations turn each optional into a bool, and != then means exactly one was given.
    // "--mode 0 --belt 2" compares false with true and fails; both or neither pass. An absent mode
    // does not equal 0, so the check is then skipped.
    if (o.mode == 0 && !o.belt != !o.level) {
        error = "--belt and --level are given together";
        return std::nullopt;
    }
    // The mode is tested for presence before it is dereferenced. Together with the checks above, a
    // belt gets through only with mode 0 and a level.
    if (o.mode && *o.mode != 0 && o.belt) {
        error = "--belt goes with --mode 0 (Adventure)";
        return std::nullopt;
    }
    // Mode 0 was settled above, so a level is left for modes 2 and 3.
    if (o.mode == 1 && o.level) {
        error = "--level does not go with --mode 1 (the duel has no levels)";
        return std::nullopt;
    }
    // Any given mode is refused here, 0 included.
    if (o.levels && (!o.autoplay || o.mode)) {
        error = "--levels goes with --autoplay and no --mode (fights in a row from the menu)";
        return std::nullopt;
    }
    if (!o.record.empty() && !o.mode) {
        error = "--record goes with --mode (a replay is of one fight entered directly)";
        return std::nullopt;
    }
    if ((o.fighter || o.weapon) && !o.mode) {
        error = "--fighter and --weapon go with --mode";
        return std::nullopt;
    }
    // An absent mode also compares unequal to 1, so this covers --opponent without --mode too.
    if (o.opponent && o.mode != 1) {
        error = "--opponent goes with --mode 1 (the duel)";
        return std::nullopt;
    }
    if (o.tracePositions && !o.trace) {
        error = "--trace-positions goes with --trace";
        return std::nullopt;
    }
    // Tests presence again, so "--autoplay-idle 0" without --autoplay is still an error.
    if (o.autoplayIdle && !o.autoplay) {
        error = "--autoplay-idle goes with --autoplay";
        return std::nullopt;
    }
    return o;
}

}  // namespace bb
