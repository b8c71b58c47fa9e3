#pragma once
// The scene's pool of frequently spawned objects. At the start it makes `size` inactive
// copies of each pool's template; a request takes the copy that was handed out longest ago,
// places and activates it and puts it back at the end of the line. The pool never grows and
// never waits: with more than `size` copies in use, the oldest is taken back and moved,
// whatever it was doing. Copies are never returned; their own logic switches them off.
//
// The game asks for the tags in requestedTags; a pool list that lacks one, a tag configured
// twice, an empty tag or template, or a template that does not load is an error logged when
// the pool is built (naming the object, the pool's index and the problem), and a request for
// a tag without copies logs once and returns null.
#include "base/Carried.h"
#include <array>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "scene/Component.h"
#include "scene/GameObject.h"

namespace bb {

class PooledObject;

/// One pool definition.
struct Pool {
    std::string tag;  ///< the key requests use
    Prefab prefab;    ///< the template copied
    int size = 0;     ///< number of copies

    void reflect(Reflector& r);
};

class ObjectPool : public Component {
public:
    /// The scene's pool, published on creation.
    static inline SceneInstance<ObjectPool> instance{"ObjectPool.instance"};
    /// Tags the game takes from the pool: the fighter's fireball and the falling-box warning.
    static constexpr std::array<std::string_view, 2> requestedTags{"FireBall", "Warning"};

    std::vector<Pool> _pools;
    /// One line of copies per tag, the next to hand out at the front.
    std::map<std::string, std::deque<Ref<GameObject>>> poolDictionary;

    void onCreate() override;
    /// Builds the pools.
    void onBegin() override;
    void onDestroy() override;

    /// The next copy of that tag, placed, rotated and active; null when the tag has none.
    GameObject* SpawnFromPool(const std::string& tag, const glm::vec3& position, const glm::quat& rotation);
    /// The same, leaving the copy's rotation as it was.
    GameObject* spawnFromPoolAt(const std::string& tag, const glm::vec3& position);

    void reflect(Reflector& r) override;

private:
    GameObject* take(const std::string& tag, const glm::vec3& position, const glm::quat* rotation);
    std::set<std::string> reported_;  ///< tags whose failed request has been logged

    // The components of a copy that hear OnObjectSpawn, found when it is built (a hand-out then
    // casts nothing) and found again if the copy's own component list has changed since.
    struct Listeners {
        std::vector<Ref<Component>> components;  ///< the copy's whole list when they were found
        std::vector<PooledObject*> pooled;       ///< in component order
    };
    std::unordered_map<const GameObject*, Listeners> listeners_;
    static void findListeners(const GameObject& copy, Listeners& out);
    static bool unchanged(const GameObject& copy, const Listeners& l);
};

}  // namespace bb
