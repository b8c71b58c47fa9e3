/*
 * Keeps one queue of prebuilt scene objects per tag and serves requests by rotating that queue.
 * onBegin fills the queues and records, for each copy, which of its components want the spawn
 * call. Both public spawn calls end in take, which places, activates and notifies the front copy
 * and moves it to the back. The queues and the listener lists are separate maps, joined by the
 * copy's address. onBegin has to run before a request can succeed.
 */
#include "base/ObjectPool.h"

#include "base/PooledObject.h"
#include "log/Log.h"
#include "scene/Scene.h"
#include "data/SceneLoader.h"

namespace bb {

void Pool::reflect(Reflector& r) {
    r.field("tag", tag);
    r.field("prefab", prefab);
    r.field("size", size);
}

void ObjectPool::onCreate() { instance = this; }

void ObjectPool::onDestroy() {
    // Another pool may have published itself since, so the pointer is cleared only if it still
    // names this one.
    if (instance == this) instance = nullptr;
}

void ObjectPool::findListeners(const GameObject& copy, Listeners& out) {
    out.components.clear();
    out.pooled.clear();
    for (auto& c : copy.components()) {
        out.components.emplace_back(c.get());
        if (auto* pooled = componentAs<PooledObject>(c.get())) out.pooled.push_back(pooled);
    }
}

// Compares addresses in order as well as the count, so a component swapped for another is noticed
// even when the number stays the same.
bool ObjectPool::unchanged(const GameObject& copy, const Listeners& l) {
    const auto& now = copy.components();
    if (now.size() != l.components.size()) return false;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (l.components[i].get() != now[i].get()) return false;
    return true;
}

void ObjectPool::onBegin() {
    poolDictionary.clear();
    listeners_.clear();
    Scene& scene = gameObject().scene();
    const std::string self = "R_ObjectPooler on " + gameObject().path();
    for (std::size_t i = 0; i < _pools.size(); ++i) {
        const Pool& pool = _pools[i];
        const std::string where = self + ": _pools/" + std::to_string(i);
        if (pool.tag.empty()) {
            log::error(where, ": the pool has no tag");
            continue;
        }
        if (poolDictionary.contains(pool.tag)) {
            log::error(where, ": the tag \"", pool.tag, "\" is configured twice; the first pool stands");
            continue;
        }
        if (!pool.prefab) log::error(where, ": the pool \"", pool.tag, "\" has no prefab");
        else if (pool.size <= 0) log::error(where, ": the pool \"", pool.tag, "\" has size ", pool.size);
        // A pool without a prefab or with size 0 still gets an empty line under its tag. A later
        // pool with that tag then counts as a duplicate, and the check of requestedTags below does
        // not report it a second time.
        std::deque<Ref<GameObject>> copies;
        for (int n = 0; pool.prefab && n < pool.size; ++n) {
            std::vector<std::string> errors;
            GameObject* copy = SceneLoader::buildTemplate(scene, pool.prefab.name, nullptr, errors);
            if (!copy) {
                log::error(where, ": the prefab \"", pool.prefab.name, "\" of pool \"", pool.tag,
                           "\" does not load: ", errors.empty() ? "unknown error" : errors.front());
                // Copies already built are kept: if the third of five fails, the pool works with
                // two.
                break;
            }
            // Built inactive, so the copies' hooks first run when they are handed out.
            copy->setActive(false);
            scene.attach(copy);
            copies.emplace_back(copy);
            findListeners(*copy, listeners_[copy]);
        }
        poolDictionary.emplace(pool.tag, std::move(copies));
    }
    for (std::string_view tag : requestedTags)
        if (!poolDictionary.contains(std::string(tag)))
            log::error(self, ": no pool has the tag \"", tag, "\" that the game asks for");
}

GameObject* ObjectPool::SpawnFromPool(const std::string& tag, const glm::vec3& position,
                                          const glm::quat& rotation) {
    return take(tag, position, &rotation);
}

GameObject* ObjectPool::spawnFromPoolAt(const std::string& tag, const glm::vec3& position) {
    return take(tag, position, nullptr);
}

GameObject* ObjectPool::take(const std::string& tag, const glm::vec3& position, const glm::quat* rotation) {
    auto it = poolDictionary.find(tag);
    // Copies destroyed by something else (a kill volume) leave the line.
    if (it != poolDictionary.end())
        std::erase_if(it->second, [](const Ref<GameObject>& o) { return !o || o->destroyed(); });
    if (it == poolDictionary.end() || it->second.empty()) {
        if (reported_.insert(tag).second)
            log::error("R_ObjectPooler on ", gameObject().path(), ": no pooled object with the tag \"", tag, "\"");
        return nullptr;
    }
    std::deque<Ref<GameObject>>& line = it->second;
    GameObject* copy = line.front().get();
    // The copy is out of the line while its hooks run, so a hook that requests the same tag gets a
    // different copy, or null if no other is left. With A, B, C in line, a request hands out A and
    // leaves B, C, A.
    line.pop_front();
    // Placed before it is switched on, so its activation hooks see where it is.
    copy->transform().setPosition(position);
    if (rotation) copy->transform().setRotation(*rotation);
    copy->setActive(true);
    Listeners& listeners = listeners_[copy];
    // Checked after activation, so components that the activation hooks add are notified too.
    if (!unchanged(*copy, listeners)) findListeners(*copy, listeners);
    // A copy of the list: a listener's hook may add components.
    const std::vector<PooledObject*> pooled = listeners.pooled;
    for (PooledObject* p : pooled) p->OnObjectSpawn();
    line.emplace_back(copy);
    return copy;
}

void ObjectPool::reflect(Reflector& r) { r.field("_pools", _pools); }

BB_COMPONENT(ObjectPool, "R_ObjectPooler");

}  // namespace bb
