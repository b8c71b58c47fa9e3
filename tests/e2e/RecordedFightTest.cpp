// A fight recorded with --record plays again with --input: the same result line and the same
// trace, whether a person pressed keys or the bot touched the controls; a replay that cannot be
// played as it was recorded is refused before anything runs.
#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "TestDir.h"

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "store/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// A run of the program with its standard error kept apart, in a file of its own.
struct ProgramRun : bb::test::ProgramRun {
    std::string err;
};

fs::path scratch(const std::string& name) {
    const fs::path dir = bb::test::testDir("recorded");
    return dir / name;
}

using bb::test::readFile;

// The program headless, standard output (result line and trace) and error kept apart.
ProgramRun brawlbelt(const std::string& args, const std::string& name) {
    const fs::path err = scratch(name + ".err");
    ProgramRun run{bb::test::runHeadless(args, {}, "2>" + err.string()), {}};
    run.err = readFile(err);
    return run;
}

fs::path freshPrefs(const std::string& name) {
    const fs::path file = scratch(name + ".db");
    for (const char* tail : {"", "-wal", "-shm"}) fs::remove(fs::path(file.string() + tail));
    return file;
}

// A person at the keyboard (Enter twice: select FIGHT, press it; walk right, punch, kick, jump),
// then at the gamepad's stick, then a finger on the street.
const char* const kKeySession =
    "{\"t\": 0.3, \"key\": \"Return\", \"down\": true}\n"
    "{\"t\": 0.35, \"key\": \"Return\", \"down\": false}\n"
    "{\"t\": 0.4, \"key\": \"Return\", \"down\": true}\n"
    "{\"t\": 0.45, \"key\": \"Return\", \"down\": false}\n"
    "{\"t\": 0.6, \"key\": \"D\", \"down\": true}\n"
    "{\"t\": 0.9, \"key\": \"J\", \"down\": true}\n"
    "{\"t\": 1.0, \"key\": \"J\", \"down\": false}\n"
    "{\"t\": 1.2, \"key\": \"J\", \"down\": true}\n"
    "{\"t\": 1.3, \"key\": \"J\", \"down\": false}\n"
    "{\"t\": 1.5, \"key\": \"K\", \"down\": true}\n"
    "{\"t\": 1.6, \"key\": \"K\", \"down\": false}\n"
    "{\"t\": 2.5, \"key\": \"D\", \"down\": false}\n"
    "{\"t\": 2.6, \"key\": \"Space\", \"down\": true}\n"
    "{\"t\": 2.7, \"key\": \"Space\", \"down\": false}\n"
    "{\"t\": 3.0, \"padStick\": [-1, 0.5]}\n"
    "{\"t\": 3.8, \"padStick\": [0, 0]}\n"
    "{\"t\": 4.0, \"pointer\": \"down\", \"id\": 0, \"at\": [1100, 560]}\n"
    "{\"t\": 4.1, \"pointer\": \"up\", \"id\": 0, \"at\": [1100, 560]}\n";

struct Session {
    const char* name;
    std::string args;  ///< how the recorded fight is played
    std::vector<std::string> seen;  ///< trace lines the fight must show, so the replay checks real play
    std::vector<std::pair<std::string, std::string>> store = {};  ///< the player's store before it
};

// The player rebound Punch to P and put the punch button mid-screen: a replay, which never reads
// the player's store, must press the same button with P and with a finger where it was.
const char* const kReboundSession =
    "{\"t\": 0.3, \"key\": \"Return\", \"down\": true}\n"
    "{\"t\": 0.35, \"key\": \"Return\", \"down\": false}\n"
    "{\"t\": 0.4, \"key\": \"Return\", \"down\": true}\n"
    "{\"t\": 0.45, \"key\": \"Return\", \"down\": false}\n"
    "{\"t\": 0.9, \"key\": \"P\", \"down\": true}\n"
    "{\"t\": 1.0, \"key\": \"P\", \"down\": false}\n"
    "{\"t\": 1.6, \"pointer\": \"down\", \"id\": 0, \"at\": [560, 470]}\n"
    "{\"t\": 1.7, \"pointer\": \"up\", \"id\": 0, \"at\": [560, 470]}\n";

class RecordedFight : public testing::TestWithParam<Session> {};

TEST_P(RecordedFight, ReplaysToTheSameResultLineAndTrace) {
    const Session& s = GetParam();
    const fs::path replay = scratch(std::string(s.name) + ".replay.jsonl");
    std::ofstream(scratch("keys.jsonl")) << kKeySession;
    std::ofstream(scratch("rebound.jsonl")) << kReboundSession;
    const fs::path prefs = freshPrefs(s.name);
    if (!s.store.empty()) {
        bb::PrefStore store(prefs.string());
        for (const auto& [key, value] : s.store) store.setString(key, value);
    }
    const ProgramRun recorded = brawlbelt(s.args + " --trace --record " + replay.string() + " --prefs " + prefs.string(),
                                          std::string(s.name) + "_rec");
    ASSERT_FALSE(recorded.resultLine.empty()) << recorded.err;
    for (const std::string& line : s.seen) EXPECT_NE(recorded.out.find(line), std::string::npos) << line;
    // no --autoplay, no seed, no choices: the file brings them; the player's store is not used
    const ProgramRun replayed = brawlbelt("--trace --input " + replay.string(), std::string(s.name) + "_play");
    EXPECT_EQ(replayed.resultLine, recorded.resultLine) << replayed.err;
    EXPECT_EQ(replayed.status, recorded.status);
    EXPECT_TRUE(replayed.out == recorded.out) << "the traces differ";
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, RecordedFight,
    testing::Values(Session{"keys",
                            "--mode 0 --belt 1 --level 1 --seed 4 --seconds 6 --input " + scratch("keys.jsonl").string(),
                            {" Player PUNCH"}},
                    Session{"bot", "--mode 0 --belt 1 --level 2 --seed 9 --autoplay", {"result: won"}},
                    Session{"rebound",
                            "--mode 0 --belt 1 --level 1 --seed 4 --seconds 3 --input " +
                                scratch("rebound.jsonl").string(),
                            {"t=0.917 Player PUNCH", "t=1.617 Player PUNCH"},  // by the key, by the finger
                            {{"KeyBindingPunch", R"({"version": 1, "inputs": ["P"]})"},
                             {"ControlLayoutPunch", R"({"version": 1, "x": -720, "y": 167, "scale": 1.4, "opacity": 1})"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Line edits of a good replay, each of which must be refused with a message saying why.
struct Damage {
    const char* name;
    std::function<std::string(const std::vector<std::string>&)> edit;  ///< the file from its lines
    std::string extraArgs;
    const char* message;
};

std::string join(const std::vector<std::string>& lines, std::size_t from = 0, std::size_t to = std::string::npos) {
    std::string text;
    for (std::size_t i = from; i < std::min(to, lines.size()); ++i) text += lines[i] + "\n";
    return text;
}

std::string replaceIn(std::string line, const std::string& what, const std::string& with) {
    const std::size_t at = line.find(what);
    if (at != std::string::npos) line.replace(at, what.size(), with);
    return line;
}

TEST(RecordedFightRefused, AForeignOrDamagedReplayIsNeverPlayed) {
    const fs::path good = scratch("good.replay.jsonl");
    std::ofstream(scratch("short.jsonl")) << kKeySession;
    ASSERT_EQ(brawlbelt("--mode 0 --belt 1 --level 1 --seed 4 --seconds 2 --input " + scratch("short.jsonl").string() +
                            " --record " + good.string() + " --prefs " + freshPrefs("good").string(),
                        "good")
                  .status,
              1);  // cut off undecided: lost
    std::vector<std::string> lines;
    {
        std::ifstream in(good);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    ASSERT_GT(lines.size(), 4u);
    const std::vector<Damage> cases = {
        {"another version",
         [](auto l) {
             const std::size_t at = l[0].find("\"version\":\"");
             l[0].replace(at, l[0].find('"', at + 11) - at, "\"version\":\"0.0.1");
             return join(l);
         },
         "", "recorded by version 0.0.1 of the game; this is version "},
        {"cut short", [](auto l) { return join(l, 0, l.size() - 1); }, "", "the file is cut short"},
        {"a start nobody reaches",
         [](auto l) {
             l[0] = replaceIn(l[0], "{\"replay\":{", "{\"replay\":{\"start\":{\"random\":[0,0,0,0]},");
             return join(l);
         },
         "", "/replay/start/random: all zero"},
        {"a line lost", [](auto l) { l.erase(l.begin() + 2); return join(l); }, "", "do not match its end line"},
        {"an event edited", [](auto l) { l[1] = replaceIn(l[1], "Return", "Escape"); return join(l); }, "",
         "do not match its end line"},
        {"cut mid-line", [](auto l) { const std::string t = join(l); return t.substr(0, t.size() / 2); }, "", ":"},
        {"a line after the end", [](auto l) { l.push_back(l[1]); return join(l); }, "", "after the replay's end line"},
        {"header not first", [](auto l) { std::swap(l[0], l[1]); return join(l); }, "", "must be the file's first line"},
        {"another seed asked", [](auto l) { return join(l); }, "--seed 5", "recorded with --seed 4, not 5"},
        {"another level asked", [](auto l) { return join(l); }, "--mode 0 --belt 1 --level 3",
         "recorded with --level 1, not 3"},
        {"the bot asked", [](auto l) { return join(l); }, "--autoplay", "leave out --autoplay"},
        {"a setting added", [](auto l) { return join(l); }, "--set ads.fill=0", "--set ads.fill=0 was not a setting"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = scratch("damaged.jsonl");
        std::ofstream(file) << c.edit(lines);
        const ProgramRun run = brawlbelt("--input " + file.string() + " " + c.extraArgs, "damaged");
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.resultLine.empty()) << "played: " << run.resultLine;
        EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
