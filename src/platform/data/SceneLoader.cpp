#include "data/SceneLoader.h"

#include <map>

#include "scene/Engine.h"
#include "data/JsonReflect.h"
#include "scene/Layers.h"
#include "log/Log.h"
#include "data/Resources.h"

namespace bb {

using nlohmann::json;

namespace {

struct Context {
    Scene& scene;
    std::string file;
    std::vector<std::string>& errors;
    std::vector<PendingRef> refs;
    std::vector<GameObject*> roots;
    const std::vector<GameObject*>* externals = nullptr;
    int depth = 0;
};

GameObject* readObject(Context& ctx, const json& j, const std::string& where, GameObject* parent);

void readTransformAndFlags(Context& ctx, JsonReader& r, GameObject& o) {
    std::string layerName;
    r.field("tag", o.tag);
    bool active = o.activeSelf();
    r.field("active", active);
    o.setActive(active);
    r.field("position", o.transform().localPosition);
    r.field("rotation", o.transform().localRotation);
    r.field("scale", o.transform().localScale);
    r.field("layer", layerName);
    if (!layerName.empty()) {
        const int layer = Layers::nameToLayer(layerName);
        if (layer < 0) ctx.errors.push_back(ctx.file + ": " + o.name + ": unknown layer \"" +
                                            layerName + "\"");
        else o.layer = layer;
    }
}

bool readComponents(Context& ctx, const json& list, const std::string& where, GameObject& o) {
    if (!list.is_array()) {
        ctx.errors.push_back(where + ": expected a list of components");
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        const std::string at = where + "/" + std::to_string(i);
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.errors.push_back(at + ": a component needs a \"type\"");
            continue;
        }
        const std::string type = c["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::find(type);
        if (!info || !info->create) {
            ctx.errors.push_back(at + ": unknown component type \"" + type + "\"");
            continue;
        }
        Component* comp = o.addComponent(info->create());
        JsonReader r(c, at);
        bool enabled = true;
        r.field("enabled", enabled);
        comp->setEnabled(enabled);
        comp->reflect(r);
        r.checkUnknownKeys({"type"});
        ctx.errors.insert(ctx.errors.end(), r.errors().begin(), r.errors().end());
        for (auto& ref : r.refs()) ctx.refs.push_back(std::move(ref));
    }
    return true;
}

// Sets fields of components of an object built from a template: {"TypeName": {fields}}.
void applySets(Context& ctx, const json& sets, const std::string& where, GameObject& o) {
    if (!sets.is_object()) {
        ctx.errors.push_back(where + ": expected {\"ComponentType\": {fields}}");
        return;
    }
    for (auto it = sets.begin(); it != sets.end(); ++it) {
        const std::string at = where + "/" + it.key();
        // "Child/Path:Type" reaches a component of a descendant.
        std::string key = it.key();
        GameObject* target = &o;
        if (auto colon = key.rfind(':'); colon != std::string::npos) {
            Transform* t = o.transform().find(key.substr(0, colon));
            if (!t) {
                ctx.errors.push_back(at + ": no child \"" + key.substr(0, colon) + "\"");
                continue;
            }
            target = &t->gameObject();
            key = key.substr(colon + 1);
        }
        Component* comp = nullptr;
        for (auto& c : target->components())
            if (c->typeName() == key) comp = c.get();
        if (!comp) {
            ctx.errors.push_back(at + ": the template has no component " + key);
            continue;
        }
        JsonReader r(it.value(), at);
        if (!it.value().is_object()) {
            ctx.errors.push_back(at + ": expected an object with fields");
            continue;
        }
        comp->reflect(r);
        r.checkUnknownKeys();
        ctx.errors.insert(ctx.errors.end(), r.errors().begin(), r.errors().end());
        for (auto& ref : r.refs()) ctx.refs.push_back(std::move(ref));
    }
}

bool resolveRefs(Context& ctx) {
    bool ok = true;
    for (auto& ref : ctx.refs) {
        GameObject* target = nullptr;
        if (!ref.path.empty() && ref.path[0] == '@') {
            const std::size_t index = std::strtoul(ref.path.c_str() + 1, nullptr, 10);
            if (ctx.externals && index < ctx.externals->size()) target = (*ctx.externals)[index];
        } else {
            const auto slash = ref.path.find('/');
            const std::string head = ref.path.substr(0, slash);
            for (GameObject* root : ctx.roots)
                if (root->name == head) {
                    Transform* t = slash == std::string::npos
                                       ? &root->transform()
                                       : root->transform().find(ref.path.substr(slash + 1));
                    if (t) {
                        target = &t->gameObject();
                        break;
                    }
                }
        }
        if (!target) {
            ctx.errors.push_back(ref.where + ": no object at \"" + ref.path + "\"");
            ok = false;
            continue;
        }
        if (!ref.slot.assign(target)) {
            ctx.errors.push_back(ref.where + ": \"" + ref.path +
                                 "\" has no component of the referenced type");
            ok = false;
        }
    }
    ctx.refs.clear();
    return ok;
}

GameObject* buildFromTemplate(Context& outer, const std::string& name, GameObject* parent,
                              const std::string& where) {
    if (outer.depth > 16) {
        outer.errors.push_back(where + ": templates nest too deep (a template includes itself?)");
        return nullptr;
    }
    std::string error;
    const json* t = Resources::templateJson(name, &error);
    if (!t) {
        outer.errors.push_back(where + ": " + error);
        return nullptr;
    }
    const std::string file = Resources::templatePath(name).value_or(name);
    if (!t->is_object() || !t->contains("object")) {
        outer.errors.push_back(file + ": a template holds {\"version\": 1, \"object\": {…}}");
        return nullptr;
    }
    Context ctx{outer.scene, file, outer.errors, {}, {}, nullptr, outer.depth + 1};
    GameObject* o = readObject(ctx, (*t)["object"], file + ": /object", parent);
    if (!o) return nullptr;
    ctx.roots.push_back(o);
    resolveRefs(ctx);
    return o;
}

GameObject* readObject(Context& ctx, const json& j, const std::string& where, GameObject* parent) {
    if (!j.is_object()) {
        ctx.errors.push_back(where + ": expected an object");
        return nullptr;
    }
    JsonReader r(j, where);
    GameObject* o = nullptr;
    std::string templateName;
    r.field("template", templateName);
    if (!templateName.empty()) {
        o = buildFromTemplate(ctx, templateName, parent, where);
        if (!o) return nullptr;
        r.field("name", o->name);
    } else {
        std::string name = "GameObject";
        r.field("name", name);
        o = ctx.scene.buildObject(name, parent);
    }
    readTransformAndFlags(ctx, r, *o);
    r.checkUnknownKeys({"components", "children", "set"});
    ctx.errors.insert(ctx.errors.end(), r.errors().begin(), r.errors().end());
    for (auto& ref : r.refs()) ctx.refs.push_back(std::move(ref));

    if (j.contains("components")) readComponents(ctx, j["components"], where + "/components", *o);
    if (j.contains("set")) applySets(ctx, j["set"], where + "/set", *o);
    if (j.contains("children")) {
        const json& kids = j["children"];
        if (!kids.is_array()) ctx.errors.push_back(where + "/children: expected a list");
        else
            for (std::size_t i = 0; i < kids.size(); ++i)
                readObject(ctx, kids[i], where + "/children/" + std::to_string(i), o);
    }
    return o;
}

bool checkVersion(const json& file, const std::string& where, std::vector<std::string>& errors) {
    if (!file.is_object()) {
        errors.push_back(where + ": expected {\"version\": 1, …}");
        return false;
    }
    if (!file.contains("version") || !file["version"].is_number_integer() ||
        file["version"].get<int>() != 1) {
        errors.push_back(where + ": /version: expected 1");
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<GameObject*>> SceneLoader::build(Scene& scene, const json& file,
                                                           const std::string& where,
                                                           std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    if (!checkVersion(file, where, errors)) return std::nullopt;
    if (!file.contains("objects") || !file["objects"].is_array()) {
        errors.push_back(where + ": /objects: expected a list of objects");
        return std::nullopt;
    }
    Context ctx{scene, where, errors, {}, {}, nullptr, 0};
    const json& objects = file["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (GameObject* o = readObject(ctx, objects[i], where + ": /objects/" + std::to_string(i),
                                       nullptr))
            ctx.roots.push_back(o);
    resolveRefs(ctx);
    if (errors.size() != before) {
        for (GameObject* root : ctx.roots) scene.discard(root);
        return std::nullopt;
    }
    return ctx.roots;
}

bool SceneLoader::loadJson(Scene& scene, const json& file, const std::string& where,
                           std::vector<std::string>* errors) {
    std::vector<std::string> local;
    std::vector<std::string>& errs = errors ? *errors : local;
    auto roots = build(scene, file, where, errs);
    if (!roots) {
        for (const auto& e : errs) log::error(e);
        return false;
    }
    for (GameObject* root : *roots) scene.attach(root);
    return true;
}

bool SceneLoader::loadFile(Scene& scene, const std::string& path, std::vector<std::string>* errors) {
    std::string error;
    auto file = readJsonFile(path, &error);
    if (!file) {
        log::error(error);
        if (errors) errors->push_back(error);
        return false;
    }
    return loadJson(scene, *file, path, errors);
}

GameObject* SceneLoader::buildTemplate(Scene& scene, std::string_view name, GameObject* parent,
                                       std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    Context ctx{scene, std::string(name), errors, {}, {}, nullptr, 0};
    GameObject* o = buildFromTemplate(ctx, std::string(name), parent, "template " + std::string(name));
    if (errors.size() != before) {
        if (o) scene.discard(o);
        return nullptr;
    }
    return o;
}

namespace {
struct DumpState {
    GameObject* root;
    std::vector<GameObject*> externals;
    std::string refName(GameObject* target) {
        if (target == root || target->transform().isChildOf(root->transform())) {
            std::string path = target->name;
            for (GameObject* o = target; o != root;) {
                o = &o->transform().parent()->gameObject();
                path = o->name + "/" + path;
            }
            return path;
        }
        for (std::size_t i = 0; i < externals.size(); ++i)
            if (externals[i] == target) return "@" + std::to_string(i);
        externals.push_back(target);
        return "@" + std::to_string(externals.size() - 1);
    }
};

json dumpObject(DumpState& state, GameObject& o) {
    json j;
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["layer"] = Layers::layerToName(o.layer);
    j["active"] = o.activeSelf();
    const Transform& t = o.transform();
    j["position"] = {t.localPosition.x, t.localPosition.y, t.localPosition.z};
    j["rotation"] = {t.localRotation.x, t.localRotation.y, t.localRotation.z, t.localRotation.w};
    j["scale"] = {t.localScale.x, t.localScale.y, t.localScale.z};
    json comps = json::array();
    for (auto& c : o.components()) {
        if (c->typeName().empty()) continue;
        JsonWriter w([&state](GameObject* target) { return state.refName(target); });
        c->reflect(w);
        json cj = w.result();
        cj["type"] = std::string(c->typeName());
        if (!c->enabled()) cj["enabled"] = false;
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    json kids = json::array();
    for (GameObject* child : t.children())
        if (!child->destroyed()) kids.push_back(dumpObject(state, *child));
    if (!kids.empty()) j["children"] = std::move(kids);
    return j;
}
}  // namespace

json SceneLoader::dump(GameObject& root) {
    DumpState state{&root, {}};
    return dumpObject(state, root);
}

GameObject* SceneLoader::buildClone(GameObject& original, GameObject* parent) {
    DumpState state{&original, {}};
    json j = dumpObject(state, original);
    std::vector<std::string> errors;
    Context ctx{original.scene(), "copy of " + original.name, errors, {}, {}, &state.externals, 0};
    GameObject* o = readObject(ctx, j, ctx.file, parent);
    if (o) {
        ctx.roots.push_back(o);
        resolveRefs(ctx);
    }
    for (const auto& e : errors) log::error(e);
    return o;
}

namespace {
GameObject* finishSpawn(GameObject* o, const glm::vec3* position, const glm::quat* rotation) {
    if (!o) return nullptr;
    if (position) o->transform().setPosition(*position);
    if (rotation) o->transform().setRotation(*rotation);
    o->scene().attach(o);
    return o;
}
GameObject* spawnTemplate(const Prefab& prefab, GameObject* parent, const glm::vec3* position,
                          const glm::quat* rotation) {
    std::vector<std::string> errors;
    GameObject* o = SceneLoader::buildTemplate(Engine::get().scene(), prefab.name, parent, errors);
    for (const auto& e : errors) log::error(e);
    return finishSpawn(o, position, rotation);
}
}  // namespace

GameObject* instantiate(const Prefab& prefab, GameObject* parent) {
    return spawnTemplate(prefab, parent, nullptr, nullptr);
}

GameObject* instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
    return spawnTemplate(prefab, parent, &position, &rotation);
}

GameObject* instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
    return finishSpawn(SceneLoader::buildClone(original, parent), &position, &rotation);
}

void destroy(GameObject* object, float delay) {
    if (object) object->scene().destroy(object, delay);
}

void destroy(Component* component) {
    if (component) component->gameObject().scene().destroy(component);
}

}  // namespace bb
