/*
 * Turns scene and template JSON into objects that stay outside the running scene until they are
 * attached, and turns objects back into JSON to copy them. A Context goes with each JSON document
 * being read: readObject makes an object, applyOverrides fills it and readEntries brings in its
 * children, so the three recurse. References may name objects built later, so they are gathered
 * while reading and assigned by resolveRefs at the end. A template is read with its own reader and
 * Context, and hands its problems to the place of use through Use. Cloning dumps the original and
 * reads the dump back along the same path.
 */
#include "data/SceneLoader.h"

#include <algorithm>
#include <cctype>

#include "scene/Engine.h"
#include "data/ContentErrors.h"
#include "data/JsonReflect.h"
#include "scene/Layers.h"
#include "log/Log.h"
#include "data/Resources.h"

namespace bb {

using nlohmann::json;

namespace {

// One file being built: its reader walks the entries and keeps the file's problems and
// references; the roots are where its references start.
struct Context {
    Scene& scene;
    JsonReader& r;
    std::vector<GameObject*> roots;
    // Targets of "@index" references, which a clone uses for objects outside the copied tree. Null
    // for scene files and templates, where such a path ends as a "no object at" error.
    const std::vector<GameObject*>* externals = nullptr;
    // Templates entered so far: 0 in a scene file, one more inside each template.
    // buildFromTemplate uses it to stop endless inclusion.
    int depth = 0;
    long rounds = 1;  ///< product of the repeats the reader is inside
};

// Repeats inside repeats multiply: the whole file builds at most this many rounds.
constexpr long kMostRounds = 10000;

// Declared ahead because they call each other: readObject calls applyOverrides, which reads
// "children" through readEntries, which comes back to readObject.
GameObject* readObject(Context& ctx, GameObject* parent);
void readEntries(Context& ctx, GameObject* parent, std::vector<GameObject*>* built);
void applyOverrides(Context& ctx, GameObject& o);

// Works on new objects and on ones that already have values. Tag and active state are seeded from
// the object, so a key that is absent writes the old value back.
void readTransformAndFlags(JsonReader& r, GameObject& o) {
    std::string layerName;
    std::string tag = o.tag;
    r.field("tag", tag);
    o.tag = tag;
    bool active = o.activeSelf();
    r.field("active", active);
    o.setActive(active);
    r.field("position", o.transform().localPosition);
    r.field("rotation", o.transform().localRotation);
    r.field("scale", o.transform().localScale);
    r.field("layer", layerName);
    if (!layerName.empty()) {
        const int layer = Layers::nameToLayer(layerName);
        // A negative index means no layer has that name; the object then keeps the layer it had.
        if (layer < 0) r.fail("layer", "unknown layer \"" + layerName + "\"");
        else o.layer = layer;
    }
}

// The fields of a component, with "enabled", at the reader's object.
void readFields(JsonReader& r, Component& comp) {
    // Seeded from the component, so an entry without "enabled" leaves a template's choice in
    // place.
    bool enabled = comp.enabled();
    r.field("enabled", enabled);
    comp.setEnabled(enabled);
    comp.reflect(r);
    // Has to follow reflect: the keys a component accepts are known once its fields have been
    // asked for.
    r.checkUnknownKeys();
}

// [{"type": "Name", fields…}, …] added to the object.
void readComponents(JsonReader& r, GameObject& o) {
    r.elements([&](std::size_t) {
        if (!r.expectObject()) return;
        std::string type;
        if (!r.require("type", type)) return;
        const TypeInfo* info = TypeRegistry::find(type);
        // A type that is registered but has no create function cannot be made from a file, and is
        // reported like an unknown one.
        if (!info || !info->create) {
            r.fail("type", "unknown component type \"" + type + "\"");
            return;
        }
        // The component joins the object before its fields are read, so a bad field leaves it
        // there; the recorded error is what makes the caller drop the whole build.
        readFields(r, *o.addComponent(info->create()));
    });
}

// Sets fields of components of an object built from a template: {"TypeName": {fields}};
// "Child/Path:Type" reaches a component of a descendant.
void applySets(JsonReader& r, GameObject& o) {
    if (!r.expectObject()) return;
    r.members([&](const std::string& member) {
        std::string key = member;
        GameObject* target = &o;
        // Splits at the last colon: "Panel/Title:Text" gives the path "Panel/Title" and the type
        // "Text". Without a colon the whole key is a type on the object itself.
        if (auto colon = key.rfind(':'); colon != std::string::npos) {
            Transform* t = o.transform().find(key.substr(0, colon));
            if (!t) {
                r.fail("no child \"" + key.substr(0, colon) + "\"");
                return;
            }
            target = &t->gameObject();
            key = key.substr(colon + 1);
        }
        Component* comp = nullptr;
        // The loop runs to the end, so among several components of the same type the last one gets
        // the fields.
        for (auto& c : target->components())
            if (c->typeName() == key) comp = c.get();
        if (!comp) r.fail("the template has no component " + key);
        else if (r.expectObject()) readFields(r, *comp);
    });
}

// {"Child/Path": {…}}: the keys of an object entry applied to descendants.
void applyEdits(Context& ctx, GameObject& o) {
    JsonReader& r = ctx.r;
    if (!r.expectObject()) return;
    r.members([&](const std::string& path) {
        // An empty path is refused here instead of being passed to find, since an edit has to name
        // a descendant.
        Transform* t = path.empty() ? nullptr : o.transform().find(path);
        if (!t) r.fail("no child \"" + path + "\"");
        else if (!r.expectObject()) return;
        else if (r.has("template") || r.has("with")) r.fail("an edit cannot replace the child by a template");
        else applyOverrides(ctx, t->gameObject());
    });
}

// Points the file's references at their objects, once every object of the file exists.
void resolveRefs(Context& ctx) {
    // Runs once per reader, after its objects are built. A path starts with a root's name, so
    // "HUD/HealthBar" looks for a root "HUD" and then for "HealthBar" below it. Failures are added
    // to the reader's errors and the loop goes on, so one pass reports every broken reference.
    for (auto& ref : ctx.r.refs()) {
        GameObject* target = nullptr;
        if (!ref.path.empty() && ref.path[0] == '@') {
            // "@2" means the third entry of externals. The bounds check turns an index past the
            // end into an unresolved reference.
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
                    // Roots may share a name. If the rest of the path is not found under this one,
                    // the search goes on to the next root of that name.
                    if (t) {
                        target = &t->gameObject();
                        break;
                    }
                }
        }
        if (!target) ctx.r.addError(ref.where + ": no object at \"" + ref.path + "\"");
        else if (!ref.slot.assign(target))
            ctx.r.addError(ref.where + ": \"" + ref.path + "\" has no component of the referenced type");
    }
    ctx.r.refs().clear();
}

// True for "$" followed by a letter or underscore, then letters, digits or underscores: "$size_2"
// passes, while "$5" and "$" stay ordinary text. The casts to unsigned char are needed because
// isalpha and isalnum are undefined for negative char values.
bool isParamName(const std::string& s) {
    if (s.size() < 2 || s[0] != '$' || !(std::isalpha(static_cast<unsigned char>(s[1])) || s[1] == '_'))
        return false;
    return std::all_of(s.begin() + 1, s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// `out` is a copy of the reader's node; every string "$name" in it becomes the value of
// parameter `name`.
void substitute(JsonReader& r, json& out, const json& values) {
    // Walks the reader's untouched node and writes to the same place in `out`. A value put in is
    // therefore not searched again: if "title" has the value "$size", that text stays as it is.
    // The whole string must be the name, so "Hi $title" is not filled.
    const json& node = r.node();
    if (node.is_string()) {
        const std::string& s = node.get_ref<const std::string&>();
        if (!isParamName(s)) return;
        if (auto it = values.find(s.substr(1)); it != values.end()) out = *it;
        else r.fail("no parameter \"" + s.substr(1) + "\" in the template's \"params\"");
    } else if (node.is_array()) {
        r.elements([&](std::size_t i) { substitute(r, out[i], values); });
    } else if (node.is_object()) {
        r.members([&](const std::string& key) { substitute(r, out[key], values); });
    }
}

// Where a template is used: the reader at the entry that names it, or, for a copy spawned by
// name, only its name; problems of the use and of the template go there.
struct Use {
    JsonReader* reader;
    std::string site;                  ///< "file: /pointer" of the entry, or "template Name"
    std::vector<std::string>* spawned; ///< the problems when there is no reader

    // Puts a problem at the entry, or at one of its keys, when there is a reader; a spawned copy
    // has no place in a file, so its site stands in.
    void fail(std::string_view key, const std::string& problem) {
        if (!reader) spawned->push_back(site + ": " + problem);
        else if (key.empty()) reader->fail(problem);
        else reader->fail(key, problem);
    }
    // For lines that already carry their own location, such as those taken from the template's
    // reader.
    void add(std::string line) {
        if (reader) reader->addError(std::move(line));
        else spawned->push_back(std::move(line));
    }
    // Counts earlier problems too, so callers compare it with a count taken before their work.
    std::size_t errorCount() const { return reader ? reader->errorCount() : spawned->size(); }
};

// The template's "object" with its parameters filled: the template's defaults, replaced by
// the use's "with". Null on a problem in either.
std::optional<json> fillParams(JsonReader& file, Use& use) {
    const std::size_t before = use.errorCount();
    json values = json::object();
    const bool hasParams = file.at("params", [&] {
        if (file.expectObject()) values = file.node();
    });
    if (!file.ok()) return std::nullopt;
    const bool hasWith = use.reader && use.reader->has("with");
    if (hasWith) {
        JsonReader& r = *use.reader;
        bool read = true;
        r.at("with", [&] {
            if (!hasParams) {
                r.fail("the template has no \"params\"");
                read = false;
            } else if (!r.expectObject()) {
                read = false;
            } else {
                r.members([&](const std::string& key) {
                    // Names the template did not declare are refused, so a misspelt parameter is
                    // reported instead of leaving the default in place unnoticed.
                    if (!values.contains(key)) r.fail("the template has no parameter \"" + key + "\"");
                    else values[key] = r.node();
                });
            }
        });
        if (!read) return std::nullopt;
    }
    // Checked after the merge, so a null passed by the use counts as missing just like an unfilled
    // default.
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.value().is_null()) use.fail(hasWith ? "with" : "", "missing parameter \"" + it.key() + "\"");
    json object;
    file.at("object", [&] {
        object = file.node();
        // A template without "params" skips this, and strings such as "$name" in it stay literal.
        if (hasParams) substitute(file, object, values);
    });
    // Problems may sit in the template's reader or at the use, so both are checked; the count from
    // the start keeps older errors at the use from failing this template.
    if (!file.ok() || use.errorCount() != before) return std::nullopt;
    return object;
}

// A copy of template `name`, not yet live.
GameObject* buildFromTemplate(Scene& scene, int depth, const std::string& name, GameObject* parent, Use& use) {
    // Depths 0 to 16 pass, so 17 templates may be nested; a template that includes itself ends
    // here instead of exhausting the stack.
    if (depth > 16) {
        use.fail({}, "templates nest too deep (a template includes itself?)");
        return nullptr;
    }
    std::string error;
    const json* t = Resources::templateJson(name, &error);
    if (!t) {
        use.fail("template", error);
        return nullptr;
    }
    const std::string file = Resources::templatePath(name).value_or(name);
    JsonReader fileReader(*t, file);
    std::optional<json> object;
    if (fileReader.version(1)) {
        if (fileReader.has("object")) object = fillParams(fileReader, use);
        else fileReader.fail("object", "missing");
        fileReader.checkUnknownKeys({"object", "params", "notes"});
    }
    // Copied before the null check, so the use learns why the template gave no object.
    for (const auto& e : fileReader.errors()) use.add(e);
    if (!object) return nullptr;

    // This reader sees the filled copy, not the file's own JSON; the "/object" suffix keeps its
    // error locations pointing into the template file.
    JsonReader r(*object, file + ": /object");
    // References are collected and resolved within this Context, so paths in a template start at
    // its own root. It happens before the use's overrides are applied, so renaming the copy does
    // not break them.
    Context ctx{scene, r, {}, nullptr, depth + 1};
    GameObject* o = readObject(ctx, parent);
    if (o) {
        ctx.roots.push_back(o);
        resolveRefs(ctx);
    }
    // A bad value may come from the use's "with": say where the template was used.
    for (const auto& e : r.errors()) use.add(e + " (used at " + use.site + ")");
    return o;
}

// An object entry at the reader: a new object, or a copy of a template, with what the entry says.
GameObject* readObject(Context& ctx, GameObject* parent) {
    JsonReader& r = ctx.r;
    if (!r.expectObject()) return nullptr;
    GameObject* o = nullptr;
    if (r.has("template")) {
        std::string name;
        bool named = false;
        r.at("template", [&] {
            if (!r.read(name)) return;
            if (name.empty()) r.fail("expected the name of a template, got \"\"");
            else named = true;
        });
        if (!named) return nullptr;
        // The site is taken at the entry itself, after the reader has left "template".
        Use use{&r, r.where(), nullptr};
        o = buildFromTemplate(ctx.scene, ctx.depth, name, parent, use);
        if (!o) return nullptr;
    } else {
        if (r.has("with")) r.fail("with", "parameters need a \"template\"");
        o = ctx.scene.buildObject("GameObject", parent);
    }
    // Runs for plain objects and template copies alike, which is why an entry can change a
    // template's values with the same keys that define a new object.
    applyOverrides(ctx, *o);
    return o;
}

// What an object entry says about an object built from it or reached with "at": its own
// fields, added components, "set" fields, "at" edits of descendants, then added children.
void applyOverrides(Context& ctx, GameObject& o) {
    JsonReader& r = ctx.r;
    r.field("name", o.name);
    readTransformAndFlags(r, o);
    // Lists keys that are read below or were handled by the caller. Name, tag, layer, active state
    // and transform have just been read and need no mention; a new key has to be read above or
    // added here.
    r.checkUnknownKeys({"template", "with", "components", "children", "set", "at"});
    // The order matters: "set" can reach components added just before it, and "at" runs before
    // "children", so its paths find descendants that were already there and not the ones this
    // entry adds.
    r.at("components", [&] { readComponents(r, o); });
    r.at("set", [&] { applySets(r, o); });
    r.at("at", [&] { applyEdits(ctx, o); });
    r.at("children", [&] { readEntries(ctx, &o, nullptr); });
}

// {"repeat": N, "step": [x, y, z], "objects": […]}: N rounds of the objects, round i moved by
// i steps and with "#" in their names replaced by i.
void readRepeat(Context& ctx, GameObject* parent, std::vector<GameObject*>* built) {
    JsonReader& r = ctx.r;
    const std::size_t before = r.errorCount();
    int count = 0;
    glm::vec3 step{0.0f};
    r.require("repeat", count, Range{1, 10000});
    r.field("step", step);
    if (!r.has("objects")) r.fail("objects", "missing");
    r.checkUnknownKeys({"objects"});
    // Looked at after the error count, because count is meaningful only if it was read and in
    // range. Both factors are at most 10000, so the product stays within 100,000,000 and fits a
    // 32-bit long. 100 inside 100 passes, 101 inside 100 does not.
    if (r.errorCount() == before && ctx.rounds * count > kMostRounds)
        r.fail("repeat", "repeats inside repeats make more than " + std::to_string(kMostRounds) + " rounds");
    if (r.errorCount() != before) return;
    const long outerRounds = ctx.rounds;
    ctx.rounds *= count;
    r.at("objects", [&] {
        if (!r.expectList()) return;
        for (int i = 0; i < count; ++i) {
            const std::size_t roundBefore = r.errorCount();
            r.elements([&](std::size_t) {
                GameObject* o = readObject(ctx, parent);
                if (!o) return;
                // Added to the position the entry gave, so round 0 stays exactly where the entry
                // puts it.
                o->transform().localPosition += static_cast<float>(i) * step;
                std::string name = o->name;
                // Replaces each "#" in turn; the digits put in contain none, so the search comes
                // to an end.
                for (std::size_t at; (at = name.find('#')) != std::string::npos;) name.replace(at, 1, std::to_string(i));
                o->name = name;
                // Objects under a parent are reached through it; the list is passed for roots,
                // which have nothing else to hold them.
                if (built) built->push_back(o);
            });
            // A fault in the repeated objects is reported once, not once a round.
            if (r.errorCount() != roundBefore) break;
        }
    });
    // Restored so that a repeat beside this one multiplies from the outer count, not from this
    // one's.
    ctx.rounds = outerRounds;
}

// The list of object entries and repeats at the reader, under `parent` (roots when null,
// collected in `built`).
void readEntries(Context& ctx, GameObject* parent, std::vector<GameObject*>* built) {
    JsonReader& r = ctx.r;
    r.elements([&](std::size_t) {
        if (r.has("repeat")) readRepeat(ctx, parent, built);
        else if (GameObject* o = readObject(ctx, parent); o && built) built->push_back(o);
    });
}

}  // namespace

std::optional<std::vector<GameObject*>> SceneLoader::build(Scene& scene, const json& file,
                                                           const std::string& where,
                                                           std::vector<std::string>& errors) {
    JsonReader r(file, where);
    Context ctx{scene, r, {}, nullptr, 0};
    if (r.version(1)) {
        // Roots go straight into the Context, where resolveRefs searches them and the failure path
        // below finds them.
        if (!r.at("objects", [&] { readEntries(ctx, nullptr, &ctx.roots); })) r.fail("objects", "missing");
        r.checkUnknownKeys({"notes"});
        // Done even when reading found errors, so broken references are reported in the same run.
        resolveRefs(ctx);
    }
    errors.insert(errors.end(), r.errors().begin(), r.errors().end());
    if (!r.ok()) {
        // The roots were never attached, so they have to be discarded here or the failed build
        // would stay behind.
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
    // Attaching waits until the whole file has built without errors; from here on nothing can fail
    // the load.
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
    // The caller's list may already hold errors from other work; only growth during this call
    // counts as failure.
    const std::size_t before = errors.size();
    Use use{nullptr, "template " + std::string(name), &errors};
    GameObject* o = buildFromTemplate(scene, 0, std::string(name), parent, use);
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
    // Gives a target inside the dumped tree a path from the root's name down, the form resolveRefs
    // looks up, and a target outside it "@" with its index in externals.
    std::string refName(GameObject* target) {
        if (target == root || target->transform().isChildOf(root->transform())) {
            std::string path = target->name;
            // Climbs by parents and puts each name in front. The test above guarantees that root
            // is reached before the parents run out.
            for (GameObject* o = target; o != root;) {
                o = &o->transform().parent()->gameObject();
                path = o->name + "/" + path;
            }
            return path;
        }
        for (std::size_t i = 0; i < externals.size(); ++i)
            if (externals[i] == target) return "@" + std::to_string(i);
        // First sight of this outside object: it takes the next index, and later references to it
        // reuse that index.
        externals.push_back(target);
        return "@" + std::to_string(externals.size() - 1);
    }
};

json dumpObject(DumpState& state, GameObject& o) {
    json j;
    j["name"] = o.name;
    j["tag"] = o.tag.str();
    j["layer"] = Layers::layerToName(o.layer);
    j["active"] = o.activeSelf();
    const Transform& t = o.transform();
    j["position"] = {t.localPosition.x, t.localPosition.y, t.localPosition.z};
    // Four quaternion numbers in the order x, y, z, w, not Euler angles as in hand-written files.
    j["rotation"] = {t.localRotation.x, t.localRotation.y, t.localRotation.z, t.localRotation.w};
    j["scale"] = {t.localScale.x, t.localScale.y, t.localScale.z};
    json comps = json::array();
    for (auto& c : o.components()) {
        // A component without a type name could not be looked up when the JSON is read back, so it
        // is left out.
        if (c->typeName().empty()) continue;
        JsonWriter w([&state](GameObject* target) { return state.refName(target); });
        c->reflect(w);
        json cj = w.result();
        cj["type"] = std::string(c->typeName());
        // Written only when false; a component made from the dump otherwise keeps the state it was
        // created with.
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
    // The list of outside objects ends with this call, so an "@0" in the result marks such a
    // reference but cannot be resolved from the JSON alone.
    DumpState state{&root, {}};
    return dumpObject(state, root);
}

GameObject* SceneLoader::buildClone(GameObject& original, GameObject* parent) {
    // Has to outlive the read below: dumping fills its externals, and resolveRefs follows the
    // Context's pointer to them.
    DumpState state{&original, {}};
    json j = dumpObject(state, original);
    JsonReader r(j, "copy of " + original.name);
    Context ctx{original.scene(), r, {}, &state.externals, 0};
    GameObject* o = readObject(ctx, parent);
    if (o) {
        ctx.roots.push_back(o);
        resolveRefs(ctx);
    }
    // Errors are logged but do not cancel the copy, unlike a template, where any error gives null.
    for (const auto& e : r.errors()) log::error(e);
    return o;
}

namespace {
// Places the object before attaching it, so hooks that run on attach see the final position and
// rotation. Null pointers keep the values the object was built with, and a null object passes
// through.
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
    // Reported here because the caller of instantiate gets nothing but the null pointer.
    ContentErrors::report(errors);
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
    // Null is ignored, so callers need no check; the object's own scene does the work.
    if (object) object->scene().destroy(object, delay);
}

void destroy(Component* component) {
    if (component) component->gameObject().scene().destroy(component);
}

}  // namespace bb
