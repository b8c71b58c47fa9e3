/*
 * Records a fight as lines of JSON text and prepares a recorded one to be played again. A
 * recording opens with a header built by describeFight, gains a line for each queued input and
 * frame step, and is closed by an end line holding the count and checksum of those lines. For
 * playback, prepareReplay must run first: it checks the parsed script and moves the recorded
 * choices into the options. The functions that restore the store and the bindings then read the
 * header without checking it again. FightStart carries the random state, clocks and carried values
 * that the fight began with.
 */
#include "actors/FallingObject.h"
#include "replays/Replay.h"

#include "base/Carried.h"
#include "log/Log.h"

#include <algorithm>
#include <cinttypes>
#include <variant>
#include <vector>

#include "base/InputManager.h"
#include "base/Picks.h"
#include "base/PrefKeys.h"
#include "economy/WeaponSelection.h"
#include "economy/FighterSelection.h"
#include "actors/EnemyAI.h"
#include "actors/EnemyManager.h"
#include "level/Countdown.h"
#include "fight/GameManager.h"
#include "input/InputBindings.h"
#include "input/UiInput.h"
#include "menus/ControlEditorLayout.h"
#include "menus/DuelMenu.h"
#include "actors/DestructionAndFallingController.h"
#include "level/TriggerCheck.h"
#include "render/ParticleSystem.h"
#include "ads/AdNetworkService.h"
#include "scene/Engine.h"
#include "scene/Time.h"
#include "store/Prefs.h"

#ifndef BB_GAME_VERSION
// The header records this string and prepareReplay wants an exact match, so builds that both fall
// back to "dev" accept each other's replays.
#define BB_GAME_VERSION "dev"
#endif

namespace bb {

namespace {

// The stored stats a fight reads: the chosen fighter's and the chosen weapon's.
struct StoredStats {
    std::vector<IntPref> ints;
    std::vector<FloatPref> floats;
};

// Both describeFight and restoreReplayStore take their list from here, so what is recorded and
// what is put back stay the same set. The key names depend on the fighter and weapon, so both
// calls need the same picks.
StoredStats fightStats(int fighter, int weapon) {
    return {{PrefKeys::Playerhealthlevel(fighter), PrefKeys::damage(weapon), PrefKeys::dura(weapon),
             PrefKeys::speed(weapon)},
            {PrefKeys::Playerdmglevel(fighter), PrefKeys::Playerspeedlevel(fighter)}};
}

std::string hex(std::uint64_t v) {
    // Sixteen digits and the terminating zero. The padding gives a fixed width, 255 becoming
    // "00000000000000ff", so checksums can be compared as text.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

// A whole number of the header, or an error naming it.
bool headerInt(const nlohmann::json& h, const char* name, int& out, std::string& problem) {
    const auto it = h.find(name);
    // A number written as 3.0 is a floating-point value to the JSON library and is refused here
    // too.
    if (it == h.end() || !it->is_number_integer()) {
        problem = std::string("/replay/") + name + ": missing or not a whole number";
        return false;
    }
    out = it->get<int>();
    return true;
}

// A choice on the command line must be the recorded one; an absent one is taken from it.
template <class T>
bool agree(std::optional<T>& given, T recorded, const char* option, std::string& problem) {
    // With --level 3 given and 5 recorded, the message reads "the replay was recorded with --level
    // 5, not 3". On success the option holds the recorded value whether or not it was given.
    if (given && *given != recorded) {
        problem = std::string("the replay was recorded with ") + option + " " + std::to_string(recorded) +
                  ", not " + std::to_string(*given);
        return false;
    }
    given = recorded;
    return true;
}

}  // namespace

const char* gameVersion() { return BB_GAME_VERSION; }

FightStart FightStart::now(const Engine& engine) {
    return {Random::state(), ParticleSystem::seedCounter(), engine.timeState(), engine.timeScale, snapshotCarried()};
}

// Puts back what now() captured. If the carried values cannot be restored, the error is logged and
// the rest of the state is still applied.
void FightStart::apply(Engine& engine) const {
    std::string problem;
    if (!restoreCarried(statics, problem)) log::error("replay start: statics", problem);
    Random::setState(random);
    ParticleSystem::setSeedCounter(particles);
    engine.setTimeState(clocks);
    engine.timeScale = timeScale;
    // The clock has just jumped to the recorded time, so a running ad service is told the new time
    // to count from. There may be no current service.
    if (AdNetworkService* ads = AdNetworkService::current()) ads->rebase(clocks.unscaledTime);
}

// The key names are the ones readStart looks up, and they differ from some members: unscaledTime
// is "realTime" and stepPhase is "phase". A renamed key must change in both places.
nlohmann::json FightStart::toJson() const {
    return {{"random", random},          {"particles", particles}, {"time", clocks.time},   {"fixedTime", clocks.fixedTime},
            {"realTime", clocks.unscaledTime}, {"phase", clocks.stepPhase}, {"timeScale", timeScale},
            {"statics", statics}};
}

namespace {
// "start" of a header: nullopt when it has none; false and `problem` when it is malformed.
bool readStart(const nlohmann::json& h, std::optional<FightStart>& out, std::string& problem) {
    // Emptied first and filled only at the very end, so any failure leaves it empty; recordedStart
    // relies on this.
    out.reset();
    const auto it = h.find("start");
    // A header without a start is valid: the result is true with nothing in out.
    if (it == h.end()) return true;
    const nlohmann::json& s = *it;
    FightStart start;
    const auto random = s.is_object() ? s.find("random") : s.end();
    // The tests run from left to right and each one guards the next, so a start that is no object,
    // or has no "random", is refused before its words are looked at. Negative or fractional words
    // fail the unsigned test.
    if (!s.is_object() || random == s.end() || !random->is_array() || random->size() != 4 ||
        !std::all_of(random->begin(), random->end(), [](const auto& w) { return w.is_number_unsigned(); })) {
        problem = "/replay/start/random: not the generator's four words";
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) start.random[i] = (*random)[i].get<std::uint64_t>();
    if (start.random == Random::State{}) {
        problem = "/replay/start/random: all zero, which no generator reaches";
        return false;
    }
    const auto particles = s.find("particles");
    if (particles == s.end() || !particles->is_number_unsigned()) {
        problem = "/replay/start/particles: missing or not a whole number";
        return false;
    }
    start.particles = particles->get<std::uint64_t>();
    // Seconds of the run: none below 0, none past a run of a few years.
    for (auto [name, slot] : {std::pair{"time", &start.clocks.time}, std::pair{"fixedTime", &start.clocks.fixedTime},
                              std::pair{"realTime", &start.clocks.unscaledTime},
                              std::pair{"phase", &start.clocks.stepPhase}}) {
        const auto v = s.find(name);
        if (v == s.end() || !v->is_number() || v->get<double>() < 0 || v->get<double>() > 1e8) {
            problem = std::string("/replay/start/") + name + ": missing or not seconds of a run";
            return false;
        }
        *slot = v->get<double>();
    }
    // Zero is accepted, since a fight may be recorded from a moment when time stands still.
    const auto scale = s.find("timeScale");
    if (scale == s.end() || !scale->is_number() || scale->get<double>() < 0 || scale->get<double>() > 100) {
        problem = "/replay/start/timeScale: missing or not a time scale";
        return false;
    }
    start.timeScale = scale->get<float>();
    const auto statics = s.find("statics");
    if (statics == s.end()) {
        problem = "/replay/start/statics: missing";
        return false;
    }
    // Checked here, before anything is changed, so a bad value refuses the replay instead of
    // surfacing in FightStart::apply. The problem text is joined directly to the path.
    if (!checkCarried(*statics, problem)) {
        problem = "/replay/start/statics" + problem;
        return false;
    }
    start.statics = *statics;
    out = start;
    return true;
}
}  // namespace

// Gives nullopt for a plain script, for a header without a start and for a malformed start alike.
// The reason is dropped here; prepareReplay is the one that reports it.
std::optional<FightStart> recordedStart(const InputScript& script) {
    std::optional<FightStart> start;
    std::string problem;
    if (script.replayHeader()) readStart(*script.replayHeader(), start, problem);
    return start;
}

// Writes the header that prepareReplay and the restore functions read back. Fighter and weapon
// come from the current picks, while mode, belt and level come from the options.
nlohmann::json describeFight(const Options& options, double settleSeconds, const ui::InputBindings& bindings) {
    const int fighter = Picks::fighter, weapon = Picks::weapon;
    nlohmann::json store = nlohmann::json::object();
    const StoredStats stats = fightStats(fighter, weapon);
    // A key that the store does not hold is written as null rather than left out. On playback null
    // deletes the key, so the fight sees an unset value again and not one the player has stored
    // since.
    for (const IntPref& p : stats.ints) store[p.name] = p.exists() ? nlohmann::json(p.get()) : nlohmann::json();
    for (const FloatPref& p : stats.floats) store[p.name] = p.exists() ? nlohmann::json(p.get()) : nlohmann::json();
    for (const std::string& control : ControlLayout::names()) {
        const TextPref p = PrefKeys::ControlLayout(control);
        store[p.name] = p.exists() ? nlohmann::json(p.get()) : nlohmann::json();
    }
    // Only the input lists are kept, in the order of the buttons and without naming them, so
    // playback matches them by position.
    nlohmann::json inputs = nlohmann::json::array();
    for (const ui::ButtonBinding& b : bindings.buttons) inputs.push_back(b.inputs);
    // Choices missing from the options are written out as seed 1 and mode, belt and level 0,
    // because prepareReplay refuses a header that lacks any of them.
    nlohmann::json h = {{"version", gameVersion()},
                        {"seed", options.seed.value_or(1)},
                        {"mode", options.mode.value_or(0)},
                        {"belt", options.belt.value_or(0)},
                        {"level", options.level.value_or(0)},
                        {"fighter", fighter},
                        {"weapon", weapon},
                        {"sets", options.sets},
                        {"noAds", options.noAds},
                        {"timeLimit", options.timeLimit},
                        {"settle", settleSeconds},
                        {"store", store},
                        {"bindings", inputs}};
    // Written for mode 1 only; prepareReplay treats the key as optional for that reason.
    if (options.mode == 1) h["opponent"] = Picks::duelOpponent.get();
    return h;
}

// Returns true untouched for a plain script. For a replay, options and settleSeconds are
// overwritten as the checks proceed, so after a refusal they may already hold some recorded
// values: a wrong --mode is noticed after the seed has been taken over.
bool prepareReplay(const InputScript& script, const std::string& path, Options& options, double& settleSeconds,
                   std::string& error) {
    const auto& header = script.replayHeader();
    if (!header) return true;  // a plain input script
    const nlohmann::json& h = *header;
    std::string problem;
    // Returns false itself, so each check can leave with the message and the result in one
    // statement.
    auto refuse = [&](const std::string& why) {
        error = path + ": not replayed: " + why;
        return false;
    };
    if (!h.is_object()) return refuse("/replay: not an object");
    const auto version = h.find("version");
    if (version == h.end() || !version->is_string()) return refuse("/replay/version: missing");
    if (version->get<std::string>() != gameVersion())
        return refuse("recorded by version " + version->get<std::string>() + " of the game; this is version " +
                      gameVersion() + ", which plays fights differently");
    const auto& end = script.replayEnd();
    // The recorder writes the end line only in finish or sealed, so a recording file that was
    // interrupted stops here.
    if (!end) return refuse("the file is cut short (it has no end line)");
    // The count needs no test for being absent, because the parser keeps an end line only if it
    // has an "end" key. The checksum may be missing and is tested for that.
    const auto count = end->find("end");
    const auto check = end->find("check");
    if (!count->is_number_unsigned() || count->get<std::size_t>() != script.eventCount() || check == end->end() ||
        !check->is_string() || check->get<std::string>() != hex(script.checksum()))
        return refuse("its events do not match its end line (the file is damaged or was edited)");

    int mode = 0, belt = 0, level = 0, fighter = 0, weapon = 0;
    for (auto [name, slot] : {std::pair{"mode", &mode}, std::pair{"belt", &belt}, std::pair{"level", &level},
                              std::pair{"fighter", &fighter}, std::pair{"weapon", &weapon}})
        if (!headerInt(h, name, *slot, problem)) return refuse(problem);
    const auto seed = h.find("seed");
    if (seed == h.end() || !seed->is_number_unsigned()) return refuse("/replay/seed: missing or not a whole number");
    // The chain stops at the first disagreement, so the message names a single option.
    if (!agree(options.seed, seed->get<unsigned long long>(), "--seed", problem) ||
        !agree(options.mode, mode, "--mode", problem) || !agree(options.belt, belt, "--belt", problem) ||
        !agree(options.level, level, "--level", problem) || !agree(options.fighter, fighter, "--fighter", problem) ||
        !agree(options.weapon, weapon, "--weapon", problem))
        return refuse(problem);
    if (h.contains("opponent")) {
        int opponent = 0;
        if (!headerInt(h, "opponent", opponent, problem) || !agree(options.opponent, opponent, "--opponent", problem))
            return refuse(problem);
    }
    if (options.autoplay) return refuse("a replay plays by itself; leave out --autoplay");

    // The recorded settings, and none other that could change the play.
    const auto sets = h.find("sets");
    if (sets == h.end() || !sets->is_array()) return refuse("/replay/sets: missing");
    std::vector<std::string> recorded;
    for (const auto& s : *sets) {
        if (!s.is_string()) return refuse("/replay/sets: not a list of NAME=VALUE");
        recorded.push_back(s.get<std::string>());
    }
    // Settings given on the command line must be a subset of the recorded ones, compared as whole
    // text. With A=1 and B=2 recorded, giving B=2 passes and B=3 is refused; after that the
    // recorded list replaces the given one.
    for (const std::string& s : options.sets)
        if (std::find(recorded.begin(), recorded.end(), s) == recorded.end())
            return refuse("--set " + s + " was not a setting of the recorded fight");
    options.sets = recorded;
    const auto noAds = h.find("noAds");
    if (noAds == h.end() || !noAds->is_boolean()) return refuse("/replay/noAds: missing");
    // Only one direction is a conflict: leaving out --no-ads for a fight recorded without ads is
    // fine, and the next line switches it on.
    if (options.noAds && !noAds->get<bool>()) return refuse("the recorded fight had ads; leave out --no-ads");
    options.noAds = noAds->get<bool>();
    const auto limit = h.find("timeLimit");
    // Optional, unlike the fields around it: without a number here the options keep their own
    // limit.
    if (limit != h.end() && limit->is_number()) options.timeLimit = limit->get<double>();
    // The run ends where the recording ended (a fight cut off by --seconds is cut off again).
    const auto endTime = end->find("t");
    if (endTime == end->end() || !endTime->is_number()) return refuse("/end/t: missing");
    // An explicit --seconds or --frames wins over the recorded length.
    if (!options.seconds && !options.frames) options.seconds = endTime->get<double>();
    const auto settle = h.find("settle");
    if (settle == h.end() || !settle->is_number()) return refuse("/replay/settle: missing");
    settleSeconds = settle->get<double>();
    const auto store = h.find("store");
    if (store == h.end() || !store->is_object()) return refuse("/replay/store: missing");
    // These are the kinds describeFight writes, null standing for a key the store did not have. An
    // object or a list would make the typed reads in restoreReplayStore throw.
    for (const auto& [key, value] : store->items())
        if (!value.is_null() && !value.is_number() && !value.is_string())
            return refuse("/replay/store/" + key + ": not a value of the store");
    // Read only to check it; the value is dropped, and recordedStart reads it again when it is
    // needed.
    std::optional<FightStart> start;
    if (!readStart(h, start, problem)) return refuse(problem);
    const auto bindings = h.find("bindings");
    if (bindings == h.end() || !bindings->is_array()) return refuse("/replay/bindings: missing");
    // The number of lists is not compared here, as the game's own bindings are not at hand;
    // restoreReplayBindings does that.
    for (const auto& b : *bindings)
        if (!b.is_array() || !std::all_of(b.begin(), b.end(), [](const auto& i) { return i.is_string(); }))
            return refuse("/replay/bindings: not a list of input lists");
    return true;
}

// Needs a script that prepareReplay has accepted, since "store" is looked up without a test, and
// picks already set to the recorded fighter and weapon, since they decide which keys are restored.
// It writes into whatever store is current.
void restoreReplayStore(const InputScript& script) {
    if (!script.replayHeader()) return;
    const nlohmann::json& store = (*script.replayHeader())["store"];
    const StoredStats stats = fightStats(Picks::fighter, Picks::weapon);
    // The second argument only carries the type to read, int32_t or float; its value is unused. A
    // key missing from the header leaves the stored value alone, while null removes it.
    auto put = [&](const auto& pref, auto as) {
        const auto it = store.find(pref.name);
        if (it == store.end()) return;
        if (it->is_null()) Prefs::deleteKey(pref.name);
        else pref.set(it->template get<decltype(as)>());
    };
    for (const IntPref& p : stats.ints) put(p, int32_t{});
    for (const FloatPref& p : stats.floats) put(p, float{});
    for (const std::string& control : ControlLayout::names()) {
        const TextPref p = PrefKeys::ControlLayout(control);
        const auto it = store.find(p.name);
        if (it != store.end() && it->is_string()) p.set(it->get<std::string>());
        else if (it != store.end()) Prefs::deleteKey(p.name);
    }
}

bool restoreReplayBindings(const InputScript& script, const std::string& path, ui::InputBindings& bindings,
                           std::string& error) {
    if (!script.replayHeader()) return true;
    const nlohmann::json& recorded = (*script.replayHeader())["bindings"];
    // Lists are matched to buttons by position, so the counts must be equal. The test comes before
    // the first write, so a refusal leaves the bindings as they were.
    if (recorded.size() != bindings.buttons.size()) {
        error = path + ": not replayed: it was recorded with " + std::to_string(recorded.size()) +
                " button bindings; the game has " + std::to_string(bindings.buttons.size());
        return false;
    }
    for (std::size_t i = 0; i < recorded.size(); ++i)
        bindings.buttons[i].inputs = recorded[i].get<std::vector<std::string>>();
    return true;
}

// The result is optional in an end line, so nullopt means either no end line or a recording closed
// without a result.
std::optional<std::string> recordedResult(const InputScript& script) {
    const auto& end = script.replayEnd();
    if (!end) return std::nullopt;
    const auto it = end->find("result");
    if (it == end->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The handler set by attach holds a pointer to this recorder, so it must be removed before the
// recorder goes. The input object must therefore still exist here if it is attached. A file still
// open is closed without an end line, and prepareReplay will refuse it as cut short.
ReplayRecorder::~ReplayRecorder() {
    detach();
    if (file_) std::fclose(file_);
}

// Starts a recording in memory and drops the previous one, closing its file if one is open. It
// also detaches, so attach has to be called after begin or open. The header line is left out of
// the count and the checksum, just as the parser leaves it out.
void ReplayRecorder::begin(const nlohmann::json& header, double startTime) {
    detach();
    if (file_) std::fclose(file_);
    file_ = nullptr;
    start_ = startTime;
    events_ = 0;
    checksum_ = kReplayChecksumStart;
    text_ = nlohmann::json{{"replay", header}}.dump() + "\n";
}

bool ReplayRecorder::open(const std::string& path, const nlohmann::json& header, std::string& error,
                          double startTime) {
    // Must come before the file is opened, because begin closes and clears file_ and builds the
    // header line written below. If opening fails, the recording in memory has still begun and
    // goes on taking lines.
    begin(header, startTime);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = path + ": the replay cannot be written";
        return false;
    }
    std::fputs(text_.c_str(), file_);
    return true;
}

void ReplayRecorder::write(nlohmann::json line) {
    // Empty text means that no recording has begun, and the line is dropped.
    if (text_.empty()) return;
    const std::string text = line.dump();
    text_ += text + "\n";
    if (file_) std::fprintf(file_, "%s\n", text.c_str());
    ++events_;
    // The sum covers the exact text stored, without its line end, which replayChecksum adds. The
    // reader sums the line as it finds it, so formatting the JSON differently in the file would
    // break the match.
    checksum_ = replayChecksum(checksum_, text);
}

void ReplayRecorder::detach() {
    if (input_) input_->onQueued = nullptr;
    input_ = nullptr;
}

// Takes over the input's single onQueued handler, replacing any set before. Events are written as
// they are queued, until detach clears the handler.
void ReplayRecorder::attach(ui::UiInput& input) {
    input_ = &input;
    input.onQueued = [this](const ui::InputEvent& event) {
        // Times count from the start given to begin: with a start of 42.5, an event at 45.0 is
        // written as 2.5. The unscaled clock is used, so a change of time scale does not distort
        // them.
        const double t = Time::unscaledTime() - start_;
        auto pair = [](glm::vec2 v) { return nlohmann::json::array({v.x, v.y}); };
        // Each kind is written with the keys InputScript::parse expects. A kind of event without a
        // branch here is left out of the recording silently, so a new one needs a branch here and
        // a reader there.
        std::visit(
            [&](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, ui::PointerInput>) {
                    const char* phase = e.phase == ui::PointerInput::Phase::Down ? "down"
                                        : e.phase == ui::PointerInput::Phase::Move ? "move"
                                                                                    : "up";
                    write({{"t", t}, {"pointer", phase}, {"id", e.id}, {"at", pair(e.position)}});
                } else if constexpr (std::is_same_v<E, ui::KeyInput>) {
                    write({{"t", t}, {"key", e.key}, {"down", e.down}});
                } else if constexpr (std::is_same_v<E, ui::GamepadButtonInput>) {
                    write({{"t", t}, {"pad", e.button}, {"down", e.down}});
                } else if constexpr (std::is_same_v<E, ui::GamepadStickInput>) {
                    write({{"t", t}, {"padStick", pair(e.value)}});
                } else if constexpr (std::is_same_v<E, ui::ControlInput>) {
                    // note: a script's tap on Save replay saves the fight; it is no part of it
                    // (the button is not there when the replay plays).
                    if (e.control == kSaveReplayControl) return;
                    // The action becomes the key of the line and the control its value, as in
                    // {"press": "Punch"}.
                    const char* what = e.action == ui::ControlInput::Action::Press     ? "press"
                                       : e.action == ui::ControlInput::Action::Release ? "release"
                                                                                       : "tap";
                    write({{"t", t}, {what, e.control}});
                } else if constexpr (std::is_same_v<E, ui::ScriptStickInput>) {
                    write({{"t", t}, {"stick", pair(e.value)}});
                }
            },
            event);
    };
}

// Goes through write, so steps count in the end line's number together with events;
// InputScript::eventCount adds up both as well.
void ReplayRecorder::step(double seconds) { write({{"t", Time::unscaledTime() - start_}, {"step", seconds}}); }

// Describes the recording as it stands at the moment of the call and changes nothing. Its "t"
// becomes the playback's length unless the options set one.
nlohmann::json ReplayRecorder::endLine(const std::optional<std::string>& result) const {
    nlohmann::json end = {{"t", Time::unscaledTime() - start_}, {"end", events_}, {"check", hex(checksum_)}};
    if (result) end["result"] = *result;
    return end;
}

// Returns a complete replay without ending the recording: the end line is added to a copy, so more
// lines can follow and a later call seals the longer text. Empty when nothing was begun.
std::string ReplayRecorder::sealed(const std::optional<std::string>& result) const {
    if (text_.empty()) return {};
    return text_ + endLine(result).dump() + "\n";
}

// Only the file gets the end line. The text in memory stays as it is, so sealed still works
// afterwards. A second call finds no open file and writes nothing.
void ReplayRecorder::finish(const std::optional<std::string>& result) {
    detach();
    if (!file_) return;
    std::fprintf(file_, "%s\n", endLine(result).dump().c_str());
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace bb
