#pragma once
// The level list of a mode with levels of its own (destruction, monster): levels beyond the
// mode's unlock count are locked (the count, 1 on a fresh install, is stored back each time the
// list is shown); a tap stores the level number in the mode's pick and loads the fight behind
// the menu's loading overlay, or says "coming soon" for a level still to come. Each mode is a
// subclass that names its mode number, title, unlock key and pick.
#include <vector>

#include "base/Carried.h"
#include "base/PrefKeys.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "ui/Button.h"

namespace bb {

class ModeLevelList : public Component {
public:
    /// Entry k for level k + 1.
    std::vector<Ref<ui::Button>> DeslevelButtons;
    std::vector<Ref<GameObject>> DesLockedImg;

    void onActivate() override;
    void Select(int levelNumber);

    void reflect(Reflector& r) override;
    template <class T>
    static void describe(TypeBuilder<T>& t) {
        t.op("Select", &ModeLevelList::Select);
    }

protected:
    /// What sets one mode's list apart from another's.
    struct Mode {
        int number;              ///< the mode's number, as levelContentName() takes it
        const char* title;       ///< "Destruction": the notice and the log name the list by it
        IntPref (*unlockKey)();  ///< the highest unlocked level's store key
        Carried<int>* pick;      ///< where a tap stores the level number
    };
    explicit ModeLevelList(const Mode& mode) : mode_(mode) {}

private:
    Mode mode_;
};

}  // namespace bb
