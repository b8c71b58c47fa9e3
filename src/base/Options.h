#pragma once
// The command line of brawlbelt, parsed strictly: an unknown or malformed option is an error
// with a message, and the program exits with status 2.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bb {

struct Options {
    bool headless = false;
    std::string scene;  ///< a scene name from the registry, or a path to a scene file
    std::optional<int> mode, belt, level;
    /// With --mode: the fighter and the weapon (shop indexes) the fight uses.
    std::optional<int> fighter, weapon;
    /// With --mode 1: the roster entry met in the duel (drawn from the seed when not given).
    std::optional<int> opponent;
    bool autoplay = false;
    /// With --autoplay from launch: fights played in a row through the menus.
    std::optional<int> levels;
    /// With --autoplay: seconds of play after which the bot lets go of the controls.
    std::optional<double> autoplayIdle;
    /// Seconds of run time after which an undecided fight counts as lost.
    double timeLimit = 600;
    std::optional<unsigned long long> seed;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string prefs;
    std::string screenshot;
    bool noAds = false;
    std::vector<std::string> sets;
    std::string input;
    /// --record: the replay file the fight's input is written to.
    std::string record;
    bool trace = false;
    /// --clock: the local date and time at start, as 100 ns ticks since 0001-01-01.
    std::optional<std::int64_t> clock;
    bool tracePositions = false;  ///< with --trace: every unit's position each 0.1 s
    /// --pref KEY=VALUE, in order: store values written before the run.
    std::vector<std::string> prefs_;
    /// Print how long the run took (start-up, first frame, frames per second) on stderr.
    bool timing = false;
    bool help = false;
};

/// Parses argv. On error returns nullopt and a message for the player.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

extern const char* const kUsage;

}  // namespace bb
