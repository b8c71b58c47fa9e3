#pragma once
// The command line of brawlbelt, parsed strictly: an unknown or malformed option is an error
// with a message, and the program exits with status 2.
#include <optional>
#include <string>
#include <vector>

namespace bb {

struct Options {
    bool headless = false;
    std::string scene;  ///< a scene name from the registry, or a path to a scene file
    std::optional<int> mode, belt, level;
    bool autoplay = false;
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
    bool trace = false;
    /// Print how long the run took (start-up, first frame, frames per second) on stderr.
    bool timing = false;
    bool help = false;
};

/// Parses argv. On error returns nullopt and a message for the player.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

extern const char* const kUsage;

}  // namespace bb
