#pragma once
// The manager of the fight scene "01_Game". Many components reach it through `instance`;
// with no fight manager in the scene (tests, practice scenes) `instance` is null and callers
// skip it.
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"

namespace bb {

class GameMangaer : public Component {
public:
    using ondeathevent = Event<>;

    static inline GameMangaer* instance = nullptr;
    /// A falling-object hazard cycle is under way.
    static inline bool isboxfalling = false;
    /// Raised after a revived fighter has been spawned.
    static inline ondeathevent onrespawn;

    std::vector<Ref<GameObject>> panels;
    Ref<GameObject> coincounterbox;
    Ref<GameObject> timeimage;
    /// Moved to the fighter's position when it dies; a revive spawns there.
    Ref<GameObject> PrevPosbeforRevived;
    Ref<GameObject> instantiatedPlayer;
    bool usefallitem = false;
    bool isgamecompleted = false;
    bool isgamefailed = false;
    float maxhealth = 0;
    float Progper = 0;
    int progressvalininteger = 0;

    void onCreate() override;
    void onDestroy() override;
    void reflect(Reflector& r) override;

    /// Spawns the chosen fighter at the level's start marker and shows the objective.
    void characteractive();
    /// Advances the level progress bar by one (every enemy death).
    void increaseprogress();
    void showrevivepanel();
    /// The win sequence.
    Sequence levelcomprocedure();
    void levelfail();
};

}  // namespace bb
