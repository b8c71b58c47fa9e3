#pragma once
// --trace: one line on standard output for every state change of every unit, every log line
// and every sound played, stamped with the run's time, so two runs can be read and compared:
//   t=1.240 Player PUNCH      t=1.640 Enemy#2 HIT      t=1.650 sound Punch
// Units are the fighter (its UnitState) and every enemy or counted prop (EnemyActions), read
// once a frame; an enemy is numbered in the order it is first seen. Panels (a canvas, and each
// child of one that fills the screen) are named as they are shown or hidden:
//   t=3.120 panel Pause shown
// Standard output is line-buffered and every line is written whole by this one writer, so a
// file of the run never has a line cut by another's output.
// Also: hit point changes
// ("Enemy#2 hp 18/30"), attack starts with their trigger ("Player attack Punch1"), hit checks
// ("Player hit-check 1"), time-scale changes, camera shakes and units removed; with positions
// on, every unit's position each 0.1 s of game time ("Enemy#2 at -3.20 0.00 1.10").
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/AudioSystem.h"
#include "scene/Ref.h"

namespace bb {

class Scene;
class GameObject;

class Trace {
public:
    Trace(AudioSystem& audio, std::FILE* out = stdout, bool positions = false);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// After each frame: prints the units whose state changed.
    void afterFrame(Scene& scene);

private:
    struct Unit {
        Ref<GameObject> object;
        std::string label;
        int state = -1;
    };
    void line(const std::string& text);
    Unit& unitFor(GameObject& object, bool player);
    void panels(Scene& scene);

    AudioSystem& audio_;
    std::FILE* out_;
    /// The label of a unit's object, or its name when it is no unit the trace follows.
    std::string labelOf(GameObject* object);

    Event<const PlayedSound&>::Id soundSub_ = 0;
    std::uint64_t healthSub_ = 0, attackSub_ = 0, checkSub_ = 0, shakeSub_ = 0;
    bool positions_ = false;
    double nextPositions_ = 0;
    float timeScale_ = -1;
    std::vector<Unit> units_;
    struct Panel {
        Ref<GameObject> object;
        std::string name;
        bool shown = false;
    };
    std::vector<Panel> panels_;
    int enemiesSeen_ = 0;
};

}  // namespace bb
