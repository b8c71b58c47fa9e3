#include "data/SceneLoader.h"

#include <algorithm>
#include <cctype>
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
void readEntries(Context& ctx, const json& list, const std::string& where, GameObject* parent,
                 std::vector<GameObject*>* built);
void applyOverrides(Context& ctx, const json& j, const std::string& where, GameObject& o);

void readTransformAndFlags(JsonReader& r, GameObject& o) {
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
        if (layer < 0) r.fail("layer", "unknown layer \"" + layerName + "\"");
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
        const std::string at = jsonPointer(where, it.key());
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
        bool enabled = comp->enabled();
        r.field("enabled", enabled);
        comp->setEnabled(enabled);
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

bool isParamName(const std::string& s) {
    if (s.size() < 2 || s[0] != '$' || !(std::isalpha(static_cast<unsigned char>(s[1])) || s[1] == '_'))
        return false;
    return std::all_of(s.begin() + 1, s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Replaces every string "$name" of a template's object by the value of parameter `name`.
void substitute(json& node, const json& values, const std::string& where, std::vector<std::string>& errors) {
    if (node.is_string()) {
        const std::string& s = node.get_ref<const std::string&>();
        if (!isParamName(s)) return;
        if (auto it = values.find(s.substr(1)); it != values.end()) node = *it;
        else errors.push_back(where + ": no parameter \"" + s.substr(1) + "\" in the template's \"params\"");
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            substitute(node[i], values, where + "/" + std::to_string(i), errors);
    } else if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it)
            substitute(it.value(), values, jsonPointer(where, it.key()), errors);
    }
}

// The template's object with its parameters filled from the defaults and the use's "with".
std::optional<json> fillParams(Context& outer, const json& t, const std::string& file, const json* with,
                               const std::string& where) {
    const json& object = t["object"];
    if (!t.contains("params")) {
        if (!with) return object;
        outer.errors.push_back(where + "/with: the template has no \"params\"");
        return std::nullopt;
    }
    const json& params = t["params"];
    if (!params.is_object()) {
        outer.errors.push_back(file + ": /params: expected {\"name\": default value}");
        return std::nullopt;
    }
    if (with && !with->is_object()) {
        outer.errors.push_back(where + "/with: expected {\"parameter\": value}");
        return std::nullopt;
    }
    const std::size_t before = outer.errors.size();
    json values = params;
    if (with)
        for (auto it = with->begin(); it != with->end(); ++it) {
            if (!params.contains(it.key()))
                outer.errors.push_back(jsonPointer(where + "/with", it.key()) + ": the template has no parameter \"" +
                                       it.key() + "\"");
            else
                values[it.key()] = it.value();
        }
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.value().is_null())
            outer.errors.push_back(where + (with ? "/with" : "") + ": missing parameter \"" + it.key() + "\"");
    json filled = object;
    substitute(filled, values, file + ": /object", outer.errors);
    if (outer.errors.size() != before) return std::nullopt;
    return filled;
}

GameObject* buildFromTemplate(Context& outer, const std::string& name, GameObject* parent,
                              const std::string& where, const json* with = nullptr) {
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
    const std::optional<json> object = fillParams(outer, *t, file, with, where);
    if (!object) return nullptr;
    Context ctx{outer.scene, file, outer.errors, {}, {}, nullptr, outer.depth + 1};
    const std::size_t before = outer.errors.size();
    GameObject* o = readObject(ctx, *object, file + ": /object", parent);
    if (o) {
        ctx.roots.push_back(o);
        resolveRefs(ctx);
    }
    // A bad value may come from the use's "with": say where the template was used.
    for (std::size_t i = before; i < outer.errors.size(); ++i) outer.errors[i] += " (used at " + where + ")";
    return o;
}

GameObject* readObject(Context& ctx, const json& j, const std::string& where, GameObject* parent) {
    if (!j.is_object()) {
        ctx.errors.push_back(where + ": expected an object");
        return nullptr;
    }
    GameObject* o = nullptr;
    if (j.contains("template")) {
        if (!j["template"].is_string() || j["template"].get_ref<const std::string&>().empty()) {
            ctx.errors.push_back(where + "/template: expected the name of a template");
            return nullptr;
        }
        o = buildFromTemplate(ctx, j["template"].get<std::string>(), parent, where,
                              j.contains("with") ? &j["with"] : nullptr);
        if (!o) return nullptr;
    } else {
        if (j.contains("with")) ctx.errors.push_back(where + "/with: parameters need a \"template\"");
        o = ctx.scene.buildObject("GameObject", parent);
    }
    applyOverrides(ctx, j, where, *o);
    return o;
}

// What an object entry says about an object built from it or reached with "at": its own
// fields, added components, "set" fields, "at" edits of descendants, then added children.
void applyOverrides(Context& ctx, const json& j, const std::string& where, GameObject& o) {
    JsonReader r(j, where);
    r.field("name", o.name);
    readTransformAndFlags(r, o);
    r.checkUnknownKeys({"template", "with", "components", "children", "set", "at"});
    ctx.errors.insert(ctx.errors.end(), r.errors().begin(), r.errors().end());
    for (auto& ref : r.refs()) ctx.refs.push_back(std::move(ref));

    if (j.contains("components")) readComponents(ctx, j["components"], where + "/components", o);
    if (j.contains("set")) applySets(ctx, j["set"], where + "/set", o);
    if (j.contains("at")) {
        const json& at = j["at"];
        if (!at.is_object()) ctx.errors.push_back(where + "/at: expected {\"Child/Path\": {…}}");
        else
            for (auto it = at.begin(); it != at.end(); ++it) {
                const std::string path = jsonPointer(where + "/at", it.key());
                Transform* t = it.key().empty() ? nullptr : o.transform().find(it.key());
                if (!t) ctx.errors.push_back(path + ": no child \"" + it.key() + "\"");
                else if (!it.value().is_object()) ctx.errors.push_back(path + ": expected an object");
                else if (it.value().contains("template") || it.value().contains("with"))
                    ctx.errors.push_back(path + ": an edit cannot replace the child by a template");
                else applyOverrides(ctx, it.value(), path, t->gameObject());
            }
    }
    if (j.contains("children")) readEntries(ctx, j["children"], where + "/children", &o, nullptr);
}

// {"repeat": N, "step": [x, y, z], "objects": […]}: N rounds of the objects, round i moved by
// i steps and with "#" in their names replaced by i.
void readRepeat(Context& ctx, const json& j, const std::string& where, GameObject* parent,
                std::vector<GameObject*>* built) {
    JsonReader r(j, where);
    int count = 0;
    glm::vec3 step{0.0f};
    r.require("repeat", count, Range{1, 10000});
    r.field("step", step);
    r.checkUnknownKeys({"objects"});
    ctx.errors.insert(ctx.errors.end(), r.errors().begin(), r.errors().end());
    if (!r.errors().empty()) return;
    if (!j.contains("objects") || !j["objects"].is_array()) {
        ctx.errors.push_back(where + "/objects: expected a list of objects to repeat");
        return;
    }
    const json& objects = j["objects"];
    for (int i = 0; i < count; ++i) {
        const std::size_t before = ctx.errors.size();
        for (std::size_t k = 0; k < objects.size(); ++k) {
            GameObject* o = readObject(ctx, objects[k], where + "/objects/" + std::to_string(k), parent);
            if (!o) continue;
            o->transform().localPosition += static_cast<float>(i) * step;
            for (std::size_t at; (at = o->name.find('#')) != std::string::npos;)
                o->name.replace(at, 1, std::to_string(i));
            if (built) built->push_back(o);
        }
        // A fault in the repeated objects is reported once, not once a round.
        if (ctx.errors.size() != before) break;
    }
}

// A list of object entries and repeats under `parent` (roots when null, collected in `built`).
void readEntries(Context& ctx, const json& list, const std::string& where, GameObject* parent,
                 std::vector<GameObject*>* built) {
    if (!list.is_array()) {
        ctx.errors.push_back(where + ": expected a list");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "/" + std::to_string(i);
        if (list[i].is_object() && list[i].contains("repeat")) {
            readRepeat(ctx, list[i], at, parent, built);
        } else if (GameObject* o = readObject(ctx, list[i], at, parent); o && built) {
            built->push_back(o);
        }
    }
}

bool checkVersion(const json& file, const std::string& where, std::vector<std::string>& errors) {
    JsonReader r(file, where);
    const bool ok = r.version(1);
    errors.insert(errors.end(), r.errors().begin(), r.errors().end());
    return ok;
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
    readEntries(ctx, file["objects"], where + ": /objects", nullptr, &ctx.roots);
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
