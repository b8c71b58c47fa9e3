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
    Trace(AudioSystem& audio, std::FILE* out = stdout);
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
    Event<const PlayedSound&>::Id soundSub_ = 0;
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
