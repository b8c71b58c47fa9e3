/*
 * Owns the objects of a scene and keeps indexes over them: objects by name and tag, components by
 * registration, hook and concrete type. A new object is indexed by name at once, but its
 * components are registered only when attach() makes it live. destroy() queues a request, and
 * processDestroys() later runs the hooks, cleans the indexes and frees the memory. The indexes
 * hold raw pointers, so entries must leave them before their target is freed, and several lists
 * rely on staying sorted by id or registration number.
 */
#include "scene/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "scene/Engine.h"

namespace bb {

Scene::Scene() = default;

Scene::~Scene() { clearAll(); }

GameObject* Scene::buildObject(std::string objectName, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(objectName));
    GameObject* raw = object.get();
    // Ids only grow and objects are appended, so objects_ stays sorted by id, which dropSorted()
    // needs.
    raw->id_ = nextId_++;
    objects_.push_back(std::move(object));
    addName(raw);
    if (parent) {
        raw->transform_.parent_ = parent;
        // The parent gets a plain pointer; ownership stays with objects_.
        parent->transform_.children_.push_back(raw);
        raw->transform_.parentChanged();
        raw->updateHierarchyFlag();
    }
    return raw;
}

GameObject* Scene::createObject(std::string objectName, GameObject* parent) {
    GameObject* o = buildObject(std::move(objectName), parent);
    if (!parent || parent->attached_) attach(o);
    return o;
}

void Scene::attach(GameObject* root) {
    // Under a parent that is not live yet, the object goes live with that parent.
    if (root->transform_.parent_ && !root->transform_.parent_->attached_) return;
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        // A part of the subtree may be live already; registering its components again would list
        // them twice.
        if (o->attached_) continue;
        o->attached_ = true;
        for (auto& c : o->components_) registerComponent(c.get());
    }
    // Comes after the loop, so whatever it triggers finds the whole subtree attached and
    // registered.
    root->refreshActive();
}

// Runs no hooks and unregisters no components, so the subtree must never have been attached;
// otherwise the component lists would keep pointers to freed memory.
void Scene::discard(GameObject* root) {
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    if (GameObject* p = root->transform_.parent_) std::erase(p->transform_.children_, root);
    for (GameObject* o : subtree) {
        forgetTags(*o);
        removeName(o, o->name);
    }
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) {
        return std::find(subtree.begin(), subtree.end(), o.get()) != subtree.end();
    });
}

// Orders by the owner's creation, then by serial within one owner: a component of object 3
// precedes those of object 5, even if it was registered later.
bool Scene::sceneOrder(const Component* a, const Component* b) {
    const std::uint64_t ia = a->gameObject_->id_, ib = b->gameObject_->id_;
    return ia != ib ? ia < ib : a->serial_ < b->serial_;
}

void Scene::registerComponent(Component* c) {
    // Numbers rise with each registration, so components_ and the hook lists stay sorted by them.
    // destroyNow() reads a nonzero number as "registered".
    c->registered_ = nextRegistration_++;
    components_.push_back(c);
    // Bit i of the mask selects hookLists_[i]: a mask of 5 enters lists 0 and 2.
    const unsigned hooks = c->definedHooks();
    for (int i = 0; i < 3; ++i)
        if (hooks & (1u << i)) hookLists_[i].push_back(c);
    const std::type_info* type = &typeid(*c);
    // The next free index is stored only if the type is new, and its bucket is then appended at
    // that very index.
    auto [it, fresh] = bucketIndex_.try_emplace(type, buckets_.size());
    if (fresh) buckets_.push_back(std::make_unique<TypeBucket>());
    auto& members = buckets_[it->second]->members;
    // Inserted by position, not appended, because an old object can gain a component late.
    // unregisterComponent() bisects on this order.
    members.insert(std::upper_bound(members.begin(), members.end(), c, sceneOrder), c);
}

// Leaves components_ to the caller. destroyNow() also passes false for the hook lists, to sweep
// them once for a whole batch. The component and its owner must still exist, as its type and scene
// order are read here.
void Scene::unregisterComponent(Component* c, bool fromHookLists) {
    if (fromHookLists) {
        const unsigned hooks = c->definedHooks();
        for (int i = 0; i < 3; ++i)
            if (hooks & (1u << i)) std::erase(hookLists_[i], c);
    }
    auto it = bucketIndex_.find(&typeid(*c));
    if (it == bucketIndex_.end()) return;
    auto& members = buckets_[it->second]->members;
    auto at = std::lower_bound(members.begin(), members.end(), c, sceneOrder);
    if (at != members.end() && *at == c) members.erase(at);
}

// Remembers for each queried type which buckets match, so a call tests only new or still undecided
// ones: with 10 seen and 12 present, indices 10 and 11 join the undecided. One member can answer
// for its bucket because all its members share one concrete type.
const std::vector<const Scene::TypeBucket*>& Scene::bucketsOf(const std::type_info& type,
                                                             bool (*matches)(Component*)) const {
    TypeQuery& q = queries_[&type];
    q.matches = matches;
    for (; q.seen < buckets_.size(); ++q.seen) q.undecided.push_back(q.seen);
    // A list is asked with one of its members; an empty one waits for its next member.
    std::erase_if(q.undecided, [&](std::size_t i) {
        const TypeBucket& b = *buckets_[i];
        if (b.members.empty()) return false;
        if (q.matches(b.members.front())) q.matching.push_back(&b);
        return true;
    });
    return q.matching;
}

void Scene::collectSubtree(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (GameObject* c : o->transform_.children_) collectSubtree(c, out);
}

void Scene::destroy(GameObject* object, float delay) {
    if (!object) return;
    // Without a delay the whole subtree is flagged now, so find() and the tag searches skip it at
    // once, though its hooks and memory wait for processDestroys().
    if (delay <= 0) {
        std::vector<GameObject*> subtree;
        collectSubtree(object, subtree);
        for (GameObject* o : subtree) o->destroyed_ = true;
    }
    // The entry holds a Ref, so an object that is gone before the due time reads as empty and is
    // passed over. A negative delay counts as 0.
    pending_.push_back({Ref<GameObject>(object), {}, Engine::get().time() + std::max(0.0f, delay)});
}

void Scene::destroy(Component* component) {
    if (!component) return;
    pending_.push_back({{}, Ref<Component>(component), Engine::get().time()});
}

void Scene::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Marks the root, since clearForLoad() decides by whole trees: keeping a child keeps
    // everything around it.
    object->transform_.root()->gameObject().persistent_ = true;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->attached_ && !o->transform_.parent_) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (o->attached_) out.push_back(o.get());
    return out;
}

GameObject* Scene::find(std::string_view path, bool includeInactive) const {
    auto usable = [&](const GameObject* o) {
        return o->attached_ && !o->destroyed_ && (includeInactive || o->activeInHierarchy());
    };
    const auto slash = path.find('/');
    // A plain name may match an object at any depth; the name index yields candidates in creation
    // order.
    if (slash == std::string_view::npos) {
        for (GameObject* o : objectsNamed(path))
            if (usable(o)) return o;
        return nullptr;
    }
    const std::string_view head = path.substr(0, slash);
    // "A/B/C" needs a root named "A", and "B/C" is looked up under it. Roots can share a name, so
    // a miss under one goes on to the next.
    for (auto& o : objects_) {
        if (o->transform_.parent_ || o->name != head || !o->attached_) continue;
        if (Transform* t = o->transform_.find(path.substr(slash + 1)))
            if (usable(&t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

void Scene::addName(GameObject* o) {
    auto it = byName_.find(std::string_view(o->name));
    if (it == byName_.end()) it = byName_.emplace(o->name.str(), std::vector<GameObject*>{}).first;
    auto& list = it->second;
    auto createdBefore = [](const GameObject* a, const GameObject* b) { return a->id_ < b->id_; };
    // A renamed object may be older than those listed: id 5 goes between 2 and 9, so the first
    // match stays the oldest object.
    list.insert(std::upper_bound(list.begin(), list.end(), o, createdBefore), o);
}

void Scene::removeName(GameObject* o, std::string_view name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    std::erase(it->second, o);
    // The list goes with its last object, so a reference from objectsNamed() must not be kept
    // across renames or destruction.
    if (it->second.empty()) byName_.erase(it);
}

void Scene::renamed(GameObject& o, const std::string& old) {
    // Only objects of this scene's list are indexed (none other is ever made).
    removeName(&o, old);
    addName(&o);
}

const std::vector<GameObject*>& Scene::objectsNamed(std::string_view name) const {
    static const std::vector<GameObject*> none;
    auto it = byName_.find(name);
    return it == byName_.end() ? none : it->second;
}

namespace {
constexpr std::string_view kUntagged = "Untagged";
}

// The lists can hold objects that are unattached, inactive or flagged destroyed, so callers filter
// them. Untagged objects are not indexed.
const std::vector<GameObject*>* Scene::tagged(std::string_view tag) const {
    // Rebuilds the whole index only if some tag changed since the last build; repeated lookups in
    // between cost no walk of the scene.
    if (byTagChanges_ != Tag::changes()) {
        // note: an object is built untagged and gets its tag afterwards, which counts as a
        // change; so the lists only ever gain objects here, in scene order.
        byTag_.clear();
        for (auto& o : objects_)
            if (o->tag != kUntagged) byTag_[o->tag.str()].push_back(o.get());
        byTagChanges_ = Tag::changes();
    }
    static const std::vector<GameObject*> none;
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? &none : &it->second;
}

// Looks only under the current tag. If that changed since the last build, the old list may still
// hold the object, but tagged() rebuilds before it is read again.
void Scene::forgetTags(const GameObject& o) {
    if (o.tag == kUntagged) return;
    auto it = byTag_.find(o.tag.str());
    if (it != byTag_.end()) std::erase(it->second, &o);
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    // The index leaves untagged objects out, so this tag takes a walk over all objects.
    if (tag == kUntagged) {
        for (auto& o : objects_)
            if (o->attached_ && !o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
        return nullptr;
    }
    for (GameObject* o : *tagged(tag))
        if (o->attached_ && !o->destroyed_ && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    if (tag == kUntagged) {
        for (auto& o : objects_)
            if (o->attached_ && !o->destroyed_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
        return out;
    }
    for (GameObject* o : *tagged(tag))
        if (o->attached_ && !o->destroyed_ && o->activeInHierarchy()) out.push_back(o);
    return out;
}

void Scene::processDestroys(double scaledTime) {
    std::vector<GameObject*> roots;
    std::vector<Component*> components;
    // Due entries only; destroys requested by onDestroy hooks wait for the next frame.
    std::vector<PendingDestroy> keep;
    for (auto& p : pending_) {
        if (p.due > scaledTime) {
            keep.push_back(p);
            continue;
        }
        if (GameObject* o = p.object.get()) roots.push_back(o);
        if (Component* c = p.component.get()) components.push_back(c);
    }
    // Replaced before any hook runs, so a destroy() call from a hook appends to the list that
    // stays.
    pending_ = std::move(keep);

    for (Component* c : components) {
        if (c->destroyed_) continue;
        GameObject* owner = c->gameObject_;
        if (c->activeNow_) {
            c->activeNow_ = false;
            c->onDeactivate();
        }
        Engine::get().forgetComponent(c);
        // A component that was never created gets no onDestroy().
        if (c->created_) c->onDestroy();
        c->destroyed_ = true;
        // Must precede the erase from the owner, which frees the component.
        unregisterComponent(c);
        std::erase(components_, c);
        std::erase_if(owner->components_,
                      [c](const std::unique_ptr<Component>& u) { return u.get() == c; });
    }
    if (!roots.empty()) destroyNow(std::move(roots));
}

namespace {
// These overloads let dropSorted() handle owning and plain pointer lists alike.
template <class T>
T* raw(T* p) { return p; }
template <class T>
T* raw(const std::unique_ptr<T>& p) { return p.get(); }
}  // namespace

template <class List, class Gone, class Key>
void Scene::dropSorted(List& list, const Gone& gone, Key key) {
    // Both in the order of `key`: the list is read from the first gone entry on only, and a
    // batch is mostly of recent objects, at the list's end (a scan of the whole list, reading
    // each entry, would cost every destroy a walk of the scene).
    if (gone.empty()) return;
    auto it = std::lower_bound(list.begin(), list.end(), key(gone.front()),
                               [&](const auto& entry, std::uint64_t k) { return key(raw(entry)) < k; });
    // Compacts in place: `it` reads, `out` writes and `g` walks the gone entries. With keys 1, 4,
    // 6, 8, 9 and 4, 8 gone, it starts at 4, moves 6 into that slot, skips 8 and then moves 9,
    // leaving 1, 6, 9.
    auto out = it;
    auto g = gone.begin();
    for (; it != list.end(); ++it) {
        const std::uint64_t k = key(raw(*it));
        while (g != gone.end() && key(*g) < k) ++g;  // not in this list
        if (g == gone.end()) break;
        if (*g == raw(*it)) {
            ++g;
            continue;
        }
        // In objects_, overwriting a slot frees the gone object it owned; `g` has already passed
        // that object, so its key is not read again.
        if (out != it) *out = std::move(*it);
        ++out;
    }
    // Nothing after the last gone entry needs comparing, so the tail moves as one block.
    if (out != it) out = std::move(it, list.end(), out);
    else out = list.end();
    list.erase(out, list.end());
}

void Scene::destroyNow(std::vector<GameObject*> roots) {
    std::vector<GameObject*> all;
    for (GameObject* r : roots) {
        // Skip objects that lie under another root of this batch.
        bool nested = false;
        for (GameObject* other : roots)
            if (other != r && r->transform_.isChildOf(other->transform_)) nested = true;
        if (!nested) collectSubtree(r, all);
    }
    // In creation order: the hooks below run in this order, and an order of addresses would
    // make a run depend on where the allocator happened to put its objects.
    std::sort(all.begin(), all.end(), [](const GameObject* a, const GameObject* b) { return a->id_ < b->id_; });
    // A root requested twice is collected twice; sorting by id has put the copies side by side.
    all.erase(std::unique(all.begin(), all.end()), all.end());
    // The whole batch is flagged before the first hook, so a hook that searches the scene finds
    // none of it.
    for (GameObject* o : all) o->destroyed_ = true;

    Engine& engine = Engine::get();
    // All deactivations finish before the first onDestroy(), and no object of the batch is freed
    // until the end, so hooks can still reach one another's objects.
    for (GameObject* o : all) {
        for (auto& c : o->components_) {
            if (c->activeNow_) {
                c->activeNow_ = false;
                c->onDeactivate();
            }
            engine.forgetComponent(c.get());
        }
    }
    for (GameObject* o : all)
        for (auto& c : o->components_) {
            if (c->created_) c->onDestroy();
            c->destroyed_ = true;
        }
    for (GameObject* o : all)
        if (o->attached_)
            for (auto& c : o->components_) unregisterComponent(c.get(), false);
    std::vector<Component*> goneComponents;
    for (GameObject* o : all)
        for (auto& c : o->components_)
            if (c->registered_) goneComponents.push_back(c.get());
    // Object order is not registration order, as an old object can gain a component late, and
    // dropSorted() needs the latter.
    std::sort(goneComponents.begin(), goneComponents.end(),
              [](const Component* a, const Component* b) { return a->registered_ < b->registered_; });
    dropSorted(components_, goneComponents, [](const Component* c) { return c->registered_; });
    for (auto& list : hookLists_) dropSorted(list, goneComponents, [](const Component* c) { return c->registered_; });
    // Only this batch goes: objects that its onDestroy hooks asked to destroy are flagged but
    // still have their hooks to run, at the end of the frame.
    for (GameObject* o : all) o->leaving_ = true;
    for (GameObject* o : all) {
        GameObject* p = o->transform_.parent_;
        // Only a surviving parent needs its child list mended; one in this batch is freed with it.
        if (p && !p->leaving_) std::erase(p->transform_.children_, o);
        forgetTags(*o);
        removeName(o, o->name);
    }
    // Frees the objects, so it comes last: the steps above still read their names, tags and
    // components.
    dropSorted(objects_, all, [](const GameObject* o) { return o->id_; });
}

void Scene::clearForLoad() {
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
        if (o->attached_ && !o->transform_.parent_ && !o->persistent_) doomed.push_back(o.get());
    // Done before the destruction, so requests added by its hooks stay queued.
    std::erase_if(pending_, [](const PendingDestroy& p) {
        GameObject* o = p.object.get();
        return !o || !o->transform_.root()->gameObject().persistent_;
    });
    if (!doomed.empty()) destroyNow(std::move(doomed));
}

void Scene::clearAll() {
    if (objects_.empty()) return;
    std::vector<GameObject*> doomed;
    // Unlike clearForLoad(), this takes persistent and unattached roots too.
    for (auto& o : objects_)
        if (!o->transform_.parent_) doomed.push_back(o.get());
    pending_.clear();
    // The hook path uses the engine; without one, the lists are emptied and no hooks run.
    if (Engine::current()) {
        destroyNow(std::move(doomed));
    } else {
        objects_.clear();
        byTag_.clear();
        byName_.clear();
        components_.clear();
        for (auto& list : hookLists_) list.clear();
        // Buckets are emptied but kept, because queries_ holds pointers to them and bucketIndex_
        // their positions.
        for (auto& b : buckets_) b->members.clear();
    }
}

}  // namespace bb
