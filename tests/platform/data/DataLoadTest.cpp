// Scenes and templates from JSON: every kind of field, references, templates, copies, and
// errors that name the file, the JSON path and the problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scene/Engine.h"
#include "log/Log.h"
#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "data/SceneManager.h"

using namespace bb;
namespace fs = std::filesystem;

namespace {
// The values are neither in sequence nor all positive, so a name cannot be turned into a value by
// its position in the list: "Angry" is the second name but stands for 5.
enum class Mood : int { Calm = 0, Angry = 5, Sad = -2 };
// The unnamed parameter serves just to pick the overload for this enum. The table is static
// because the returned span does not own its elements and must stay valid after the call. The
// order of the rows is also the order of the names in the error text "expected one of Calm, Angry,
// Sad".
std::span<const EnumEntry> enumEntries(Mood) {
    static const EnumEntry e[] = {{"Calm", 0}, {"Angry", 5}, {"Sad", -2}};
    return e;
}

// A plain struct rather than a component, used to test nested objects both as a direct member and
// as elements of a list. Keys left out of the JSON are allowed, so {"damage": 9, "knockDown":
// true} loads without an animTrigger.
struct Strike {
    std::string animTrigger;
    float damage = 0;
    bool knockDown = false;
    // The strings here are the JSON keys. A key that is not named here is an error, so "damag" is
    // reported as an unknown field instead of being ignored.
    void reflect(Reflector& r) {
        r.field("animTrigger", animTrigger);
        r.field("damage", damage);
        r.field("knockDown", knockDown);
    }
};

// One component with a member for each kind of value the loader has to convert. To cover a new
// kind, add the member, list it in reflect() and give it a value in ReadsEveryKindOfField.
struct Everything : Component {
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    glm::vec2 v2{0};
    glm::vec3 v3{0};
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> numbers;
    // The elements are held by shared_ptr, so this covers a list whose objects the loader has to
    // allocate, while "single" covers the same struct stored in place.
    std::vector<std::shared_ptr<Strike>> strikes;
    Strike single;
    // In JSON a reference is written as a path of object names such as "B/Child". The path may
    // name an object that comes later in the file, so it can be resolved only once the objects
    // exist.
    Ref<GameObject> target;
    // The JSON still gives the path of an object, and the reference then points to the component
    // of this type on it. An object without one is an error of its own, distinct from a path that
    // leads nowhere.
    Ref<Everything> peer;
    std::vector<Ref<GameObject>> targets;
    // Holds the name of a template. The name is checked when the scene loads, so an unknown
    // template is reported then and not at the first spawn.
    Prefab spawn;
    void reflect(Reflector& r) override {
        r.field("count", count);
        r.field("speed", speed);
        r.field("flag", flag);
        r.field("text", text);
        r.field("v2", v2);
        r.field("v3", v3);
        r.field("tint", tint);
        r.field("mood", mood);
        r.field("numbers", numbers);
        r.field("strikes", strikes);
        r.field("single", single);
        r.field("target", target);
        r.field("peer", peer);
        r.field("targets", targets);
        r.field("spawn", spawn);
    }
    // Left out of reflect() on purpose of the count: JSON cannot set it and copying fields through
    // reflection does not carry it over, so it shows how often onCreate() ran on this very
    // instance.
    int created = 0;
    void onCreate() override { ++created; }
};
// The string is the name that "type" in a component's JSON and the keys of "set" refer to.
BB_COMPONENT(Everything, "Everything");

// Each test gets a new fixture object and with it a new Engine, but the resource root and cache
// are reached through static calls and outlive it. SetUp and TearDown therefore have to set and
// restore them around each test.
struct DataTest : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's files.
    // Tests within one process share the path, which is why TearDown deletes the directory.
    fs::path dir = fs::temp_directory_path() / ("bbdata" + std::to_string(::getpid()));
    Engine engine;
    void SetUp() override {
        // The directories must exist before the first write(), because an ofstream does not create
        // them and would fail without a message.
        fs::create_directories(dir / "templates");
        fs::create_directories(dir / "scenes");
        Resources::setRoot(dir.string());
        // The target path starts with the template's own root name. It has to keep working when an
        // instance gets another name, for example "Crate2", and when several instances exist.
        write("templates/Crate.json", R"({"version": 1, "object": {"name": "Crate", "tag": "Prop",
            "components": [{"type": "Everything", "count": 3, "target": "Crate/Lid"}],
            "children": [{"name": "Lid", "position": [0, 1, 0]}]}})");
        // A null default makes "text" a required parameter, while "count" and "x" may be left out.
        // The placeholders stand for a whole field as well as for single elements of a list, and
        // "$count" must arrive as a number to fit an int.
        write("templates/Sign.json", R"({"version": 1, "params": {"text": null, "count": 1, "x": 0},
            "object": {"name": "Sign", "components": [{"type": "Everything", "text": "$text",
              "count": "$count", "v3": ["$x", 2, 3], "numbers": ["$count", "$count"]}]}})");
        // A template inside a template: the value of "label" is passed on as the "text" of Sign,
        // "x" is fixed at 4, and "count" falls back to the default of 1 in Sign.
        write("templates/Post.json", R"({"version": 1, "params": {"label": "post"},
            "object": {"name": "Post", "children": [{"template": "Sign", "name": "Top",
              "with": {"text": "$label", "x": 4}}]}})");
        // The templates from here on are faulty in one way each. Writing them does no harm to
        // other tests, since their errors appear when an object uses them. The "notes" key is
        // accepted, so the one error left for this file is the missing "object".
        write("templates/Hollow.json", R"({"version": 1, "notes": "builds nothing"})");
        write("templates/Future.json", R"({"version": 2, "object": {"name": "Future"}})");
        write("templates/Extra.json", R"({"version": 1, "object": {"name": "Extra"}, "colour": 1})");
        // The template contains itself, so building it would not end without a limit on the
        // nesting depth.
        write("templates/Loop.json", R"({"version": 1, "object": {"name": "Loop", "children": [{"template": "Loop"}]}})");
        write("templates/Typo.json", R"({"version": 1, "params": {"count": 1},
            "object": {"name": "Typo", "components": [{"type": "Everything", "count": "$cuont"}]}})");
    }
    // The root is restored first, so that it no longer points into the directory that is deleted
    // next.
    void TearDown() override {
        Resources::setRoot(BB_CONTENT_DIR);
        fs::remove_all(dir);
    }
    // The temporary stream is closed at the end of its statement, so the text is on disk before
    // the cache is cleared. Clearing after each write lets a test replace or add a file and have
    // the next lookup read the new content.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        Resources::clearCache();
    }
    // Loads a scene text into the engine's scene and returns the errors, with an empty list
    // meaning success. "test.json" is just the label that messages carry; no such file is written.
    // The text must be well-formed JSON, because parse() throws otherwise and the loader is not
    // reached.
    std::vector<std::string> load(const std::string& text) {
        std::vector<std::string> errors;
        SceneLoader::loadJson(engine.scene(), nlohmann::json::parse(text), "test.json", &errors);
        return errors;
    }
};
}  // namespace

TEST_F(DataTest, ReadsEveryKindOfField) {
    auto errors = load(R"({"version": 1, "objects": [
      {"name": "A", "tag": "Player", "layer": "Enemy", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "Everything", "count": 4, "speed": 2.5, "flag": true, "text": "hi",
         "v2": [1, 2], "v3": [1, 2, 3], "tint": "#FF8000", "mood": "Angry", "numbers": [1, 2, 3],
         "strikes": [{"animTrigger": "Punch1", "damage": 7}, {"damage": 9, "knockDown": true}],
         "single": {"damage": 1}, "target": "B/Child", "peer": "B", "targets": ["A", "B/Child"],
         "spawn": "Crate"}]},
      {"name": "B", "components": [{"type": "Everything"}], "children": [{"name": "Child"}]}]})");
    // The streamed part is evaluated only when the assertion fails, which means the list has an
    // element, so errors[0] is not read from an empty list.
    ASSERT_TRUE(errors.empty()) << errors[0];
    GameObject* a = engine.scene().find("A");
    ASSERT_TRUE(a);
    auto* e = a->getComponent<Everything>();
    EXPECT_EQ(a->tag, "Player");
    // The JSON gives a layer by name and the object stores its number.
    EXPECT_EQ(a->layer, 9);
    // The rotation is written as angles in degrees. Reading them back involves rounding, hence the
    // tolerance.
    EXPECT_NEAR(a->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(e->count, 4);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->text, "hi");
    EXPECT_EQ(e->v3, glm::vec3(1, 2, 3));
    // The middle pair of "#FF8000" is hexadecimal 80, which is 128, so green is 128 / 255, about
    // 0.502.
    EXPECT_NEAR(e->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_EQ(e->mood, Mood::Angry);
    EXPECT_EQ(e->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(e->strikes.size(), 2u);
    EXPECT_EQ(e->strikes[0]->animTrigger, "Punch1");
    EXPECT_TRUE(e->strikes[1]->knockDown);
    // A is listed before B, so this also proves that a reference can point forward in the file.
    EXPECT_EQ(e->target.get(), engine.scene().find("B/Child"));
    EXPECT_EQ(e->peer.get(), engine.scene().find("B")->getComponent<Everything>());
    ASSERT_EQ(e->targets.size(), 2u);
    EXPECT_EQ(e->targets[0].get(), a);
    EXPECT_EQ(e->spawn.name, "Crate");
    // Loading must run onCreate() exactly once for the component, with no frame run in between.
    EXPECT_EQ(e->created, 1);
}

TEST_F(DataTest, ErrorsNameTheFilePathAndProblemAndAddNothing) {
    struct Case {
        const char* component;  // the fields of one Everything component
        const char* expected;
    };
    // Each row is a fragment placed inside the braces of the first object's component, so the
    // expected paths start with /objects/0/components/0. An index is added for a list element, as
    // in strikes/0/damag.
    const Case cases[] = {
        {R"("count": "three")", "/objects/0/components/0/count: expected a whole number"},
        {R"("speed": true)", "/objects/0/components/0/speed: expected a number"},
        {R"("v3": [1, 2])", "/objects/0/components/0/v3: expected a list of 3 numbers"},
        {R"("tint": "#GG0000")", "/objects/0/components/0/tint: expected a colour"},
        {R"("mood": "Happy")", "/objects/0/components/0/mood: expected one of Calm, Angry, Sad"},
        {R"("strikes": [{"damag": 3}])", "/objects/0/components/0/strikes/0/damag: unknown field \"damag\""},
        {R"("target": "Nowhere/Else")", "/objects/0/components/0/target: no object at \"Nowhere/Else\""},
        {R"("peer": "Plain")", "/objects/0/components/0/peer: \"Plain\" has no component"},
        {R"("spawn": "Missing")", "/objects/0/components/0/spawn: no object template named \"Missing\""},
        {R"("sped": 1)", "/objects/0/components/0/sped: unknown field \"sped\""},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that each case sees its own messages and cannot pass because
        // of an error logged by an earlier one.
        log::Capture capture;
        // The scene text also holds a faultless object "Plain". Comparing the count before and
        // after shows that one fault keeps the whole text out of the scene, not just the object
        // that has it.
        const auto before = engine.scene().objects().size();
        auto errors = load(std::string(R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Everything", )") +
                           c.component + R"(}]}, {"name": "Plain"}]})");
        // This must stop the test when the list is empty, since the next check reads errors[0].
        ASSERT_FALSE(errors.empty()) << c.component;
        EXPECT_NE(errors[0].find(std::string("test.json: ") + c.expected), std::string::npos)
            << errors[0];
        EXPECT_EQ(engine.scene().objects().size(), before) << c.component;
        // The error has to reach the log too, for callers that pass no list to collect it.
        EXPECT_FALSE(capture.errors().empty());
    }
    struct FileCase {
        const char* file;
        const char* expected;
    };
    // Whole scene texts, for faults outside a component's fields. The file in a message is the one
    // that holds the fault: a wrong key in a template names the template, a wrong use of it names
    // test.json. A slash inside a key is written as ~1 in the path, so that the key "Lid/Nope" is
    // not taken for two levels.
    const FileCase files[] = {
        {R"({"objects": []})", "test.json: /version: missing (expected 1)"},
        {R"({"version": 1, "objects": [{"name": "A", "layer": "Sky"}]})", "test.json: /objects/0/layer: unknown layer \"Sky\""},
        {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "/objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"version": 1, "objects": [{"name": "A", "components": [{"count": 1}]}]})",
         "test.json: /objects/0/components/0/type: missing"},
        {R"({"version": 1, "objects": [{"name": "A", "components": {"type": "Everything"}}]})",
         "test.json: /objects/0/components: expected a list, got {\"type\":\"Everything\"}"},
        {R"({"version": 1})", "test.json: /objects: missing"},
        {R"({"version": 1, "objects": [{"name": "A", "children": 3}]})",
         "test.json: /objects/0/children: expected a list, got 3"},
        {R"({"version": 1, "objects": [{"name": "A", "template": "Missing"}]})",
         "test.json: /objects/0/template: no object template named \"Missing\""},
        {R"({"version": 1, "objects": [{"template": ""}]})",
         "test.json: /objects/0/template: expected the name of a template"},
        {R"({"version": 1, "objects": [{"template": "Hollow"}]})", "Hollow.json: /object: missing"},
        {R"({"version": 1, "objects": [{"template": "Future"}]})", "Future.json: /version: unsupported version 2 (expected 1)"},
        {R"({"version": 1, "objects": [{"template": "Extra"}]})", "Extra.json: /colour: unknown field \"colour\""},
        {R"({"version": 1, "objects": [], "colour": 1})", "test.json: /colour: unknown field \"colour\""},
        {R"({"version": 1, "objects": [{"template": "Loop"}]})", "templates nest too deep"},
        {R"({"version": 1, "objects": [{"name": "A", "colour": 1}]})", "unknown field \"colour\""},
        // template parameters
        {R"({"version": 1, "objects": [{"template": "Crate", "with": {"count": 1}}]})",
         "test.json: /objects/0/with: the template has no \"params\""},
        {R"({"version": 1, "objects": [{"template": "Sign", "with": {"text": "a", "txt": "b"}}]})",
         "test.json: /objects/0/with/txt: the template has no parameter \"txt\""},
        {R"({"version": 1, "objects": [{"template": "Sign"}]})",
         "test.json: /objects/0: missing parameter \"text\""},
        {R"({"version": 1, "objects": [{"template": "Sign", "with": [1]}]})",
         "test.json: /objects/0/with: expected an object, got [1]"},
        {R"({"version": 1, "objects": [{"name": "A", "with": {"text": "a"}}]})",
         "test.json: /objects/0/with: parameters need a \"template\""},
        {R"({"version": 1, "objects": [{"template": "Typo"}]})",
         "Typo.json: /object/components/0/count: no parameter \"cuont\" in the template's \"params\""},
        {R"({"version": 1, "objects": [{"template": "Sign", "with": {"text": 5}}]})",
         "Sign.json: /object/components/0/text: expected a text, got 5 (used at test.json: /objects/0)"},
        // edits of a template's descendants
        {R"({"version": 1, "objects": [{"template": "Crate", "at": {"Lid/Nope": {}}}]})",
         "test.json: /objects/0/at/Lid~1Nope: no child \"Lid/Nope\""},
        {R"({"version": 1, "objects": [{"template": "Crate", "at": {"": {}}}]})",
         "test.json: /objects/0/at/: no child \"\""},
        {R"({"version": 1, "objects": [{"template": "Crate", "at": {"Lid": {"colour": 1}}}]})",
         "test.json: /objects/0/at/Lid/colour: unknown field \"colour\""},
        {R"({"version": 1, "objects": [{"template": "Crate", "at": {"Lid": {"template": "Crate"}}}]})",
         "test.json: /objects/0/at/Lid: an edit cannot replace the child by a template"},
        {R"({"version": 1, "objects": [{"template": "Crate", "at": ["Lid"]}]})",
         "test.json: /objects/0/at: expected an object, got [\"Lid\"]"},
        // fields of a template's components
        {R"({"version": 1, "objects": [{"template": "Crate", "set": {"Everything": {"cont": 1}}}]})",
         "test.json: /objects/0/set/Everything/cont: unknown field \"cont\""},
        {R"({"version": 1, "objects": [{"template": "Crate", "set": {"Everything": 3}}]})",
         "test.json: /objects/0/set/Everything: expected an object, got 3"},
        {R"({"version": 1, "objects": [{"template": "Crate", "set": {"Lid:Everything": {}}}]})",
         "test.json: /objects/0/set/Lid:Everything: the template has no component Everything"},
        {R"({"version": 1, "objects": [{"template": "Crate", "set": {"Top/Lid:Everything": {}}}]})",
         "test.json: /objects/0/set/Top~1Lid:Everything: no child \"Top/Lid\""},
        {R"({"version": 1, "objects": [{"template": "Crate", "set": ["Everything"]}]})",
         "test.json: /objects/0/set: expected an object, got [\"Everything\"]"},
        // repeats
        {R"({"version": 1, "objects": [{"repeat": 0, "objects": [{"name": "A"}]}]})",
         "test.json: /objects/0/repeat: 0 is out of range [1, 10000]"},
        {R"({"version": 1, "objects": [{"repeat": "two", "objects": []}]})",
         "test.json: /objects/0/repeat: expected a whole number"},
        {R"({"version": 1, "objects": [{"repeat": 2, "step": [1], "objects": []}]})",
         "test.json: /objects/0/step: expected a list of 3 numbers"},
        {R"({"version": 1, "objects": [{"repeat": 2, "step": [1, 0, 0]}]})",
         "test.json: /objects/0/objects: missing"},
        {R"({"version": 1, "objects": [{"repeat": 2, "stride": [1, 0, 0], "objects": []}]})",
         "test.json: /objects/0/stride: unknown field \"stride\""},
        {R"({"version": 1, "objects": [{"name": "Row", "children": [{"repeat": 2, "objects": [{"name": "A", "colour": 1}]}]}]})",
         "test.json: /objects/0/children/0/objects/0/colour: unknown field \"colour\""},
        // each repeat is in range, but inside each other they would build a hundred million objects
        {R"({"version": 1, "objects": [{"repeat": 10000, "objects": [{"name": "Row", "children": [{"repeat": 10000, "objects": [{"name": "A"}]}]}]}]})",
         "test.json: /objects/0/objects/0/children/0/repeat: repeats inside repeats make more than 10000 rounds"},
        // numbers beyond what the field's type holds
        {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Everything", "count": 1e10}]}]})",
         "test.json: /objects/0/components/0/count: 10000000000.0 is out of range [-2147483648, 2147483647]"},
        {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Everything", "speed": 1e39}]}]})",
         "test.json: /objects/0/components/0/speed: 1e+39 is out of range"},
    };
    for (const FileCase& f : files) {
        log::Capture capture;
        auto errors = load(f.file);
        ASSERT_FALSE(errors.empty()) << f.file;
        // A search for part of the text, so a row may leave out the file name or whatever follows
        // the problem.
        EXPECT_NE(errors[0].find(f.expected), std::string::npos) << errors[0];
        EXPECT_EQ(errors.size(), 1u) << f.file;  // one fault, one line (a repeat's too)
    }
}

TEST_F(DataTest, TemplatesSpawnWithOverridesAndInternalReferences) {
    // "set" changes single fields of the template's component, here count from 3 to 8, and leaves
    // the others alone. "children" adds to the template's own children, so Extra ends up beside
    // Lid.
    auto errors = load(R"({"version": 1, "objects": [
      {"template": "Crate", "name": "Crate2", "position": [5, 0, 0],
       "set": {"Everything": {"count": 8}}, "children": [{"name": "Extra"}]}]})");
    ASSERT_TRUE(errors.empty()) << errors[0];
    GameObject* c = engine.scene().find("Crate2");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tag, "Prop");
    EXPECT_EQ(c->getComponent<Everything>()->count, 8);
    EXPECT_EQ(c->getComponent<Everything>()->target.get(), engine.scene().find("Crate2/Lid"));
    EXPECT_TRUE(engine.scene().find("Crate2/Extra"));

    // The glm::quat constructor takes w first, so (1, 0, 0, 0) is no rotation. The Lid sits at (0,
    // 1, 0) below its parent, which gives the world position (0, 1, 9) checked below.
    GameObject* spawned = instantiate(Prefab{"Crate"}, glm::vec3(0, 0, 9), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->getComponent<Everything>()->created, 1);  // live at once
    EXPECT_EQ(spawned->transform().find("Lid")->position(), glm::vec3(0, 1, 9));
    // Two crates are in the scene by now. The reference has to lead to the Lid of this instance
    // and not to that of Crate2.
    EXPECT_EQ(spawned->getComponent<Everything>()->target.get(),
              &spawned->transform().find("Lid")->gameObject());

    log::Capture capture;
    // An unknown template is reported by a null result and a log message, so callers have to check
    // the pointer.
    EXPECT_EQ(instantiate(Prefab{"Missing"}), nullptr);
    EXPECT_TRUE(capture.contains("no object template named \"Missing\""));
}

TEST_F(DataTest, TemplateParametersEditsAndRepeatsBuildWhatTheyDescribe) {
    // The "#" in a name becomes the number of the round, counted from 0, and "step" is added to
    // the position once per round. "at" edits a child that the template already has, while
    // "children" inside the edit adds new ones below it.
    auto errors = load(R"({"version": 1, "objects": [
      {"template": "Sign", "name": "S", "with": {"text": "hi", "count": 5},
       "set": {"Everything": {"enabled": false}}},
      {"template": "Post", "name": "P", "with": {"label": "ok"}},
      {"template": "Post", "name": "Q"},
      {"template": "Crate", "name": "C", "at": {"Lid": {"name": "Cover", "active": false,
        "position": [0, 2, 0], "components": [{"type": "Everything", "count": 2}],
        "children": [{"name": "Handle"}]}}},
      {"name": "Row", "children": [{"repeat": 3, "step": [2, 0, 0], "objects": [
        {"name": "Post#", "position": [1, 0, 0]}, {"template": "Crate", "name": "Box#"}]}]},
      {"repeat": 2, "objects": [{"name": "R#"}]}]})");
    ASSERT_TRUE(errors.empty()) << errors[0];
    Scene& scene = engine.scene();
    auto* s = scene.find("S")->getComponent<Everything>();
    EXPECT_EQ(s->text, "hi");
    EXPECT_EQ(s->count, 5);
    EXPECT_EQ(s->v3, glm::vec3(0, 2, 3)) << "a default fills an element of a list";
    // Both elements come from the same parameter, whose value 5 replaces the default of 1.
    EXPECT_EQ(s->numbers, (std::vector<int>{5, 5}));
    EXPECT_FALSE(s->enabled()) << "\"set\" switches a component off";
    auto* top = scene.find("P/Top")->getComponent<Everything>();
    EXPECT_EQ(top->text, "ok") << "a parameter passed on to a template inside";
    // The value comes from Post, which overrides the default of 0 that Sign gives to "x".
    EXPECT_EQ(top->v3.x, 4);
    // Q passes no "label", so the default of Post travels through to the text of the inner Sign.
    EXPECT_EQ(scene.find("Q/Top")->getComponent<Everything>()->text, "post");

    // The edit made this child inactive, so the search passes true to find it all the same.
    GameObject* cover = scene.find("C/Cover", true);
    ASSERT_TRUE(cover);
    // Searching with true here as well shows that the child was renamed, and not merely skipped
    // for being inactive.
    EXPECT_FALSE(scene.find("C/Lid", true));
    EXPECT_FALSE(cover->activeSelf());
    // The position in the edit replaces the template's (0, 1, 0) and is not added to it.
    EXPECT_EQ(cover->transform().localPosition, glm::vec3(0, 2, 0));
    EXPECT_EQ(cover->getComponent<Everything>()->count, 2);
    EXPECT_TRUE(cover->transform().find("Handle"));
    EXPECT_EQ(scene.find("C")->getComponent<Everything>()->target.get(), cover)
        << "the template's reference follows the renamed child";

    std::vector<std::string> names;
    for (GameObject* o : scene.find("Row")->transform().children()) names.push_back(o->name);
    // A round builds the whole list of objects before the next one starts, so the two kinds
    // alternate instead of coming in two groups.
    EXPECT_EQ(names, (std::vector<std::string>{"Post0", "Box0", "Post1", "Box1", "Post2", "Box2"}));
    // The object's own x of 1 plus two steps of 2 gives 5. Box1 has no position of its own, so one
    // step puts it at 2.
    EXPECT_EQ(scene.find("Row/Post2")->transform().localPosition, glm::vec3(5, 0, 0));
    EXPECT_EQ(scene.find("Row/Box1")->transform().localPosition, glm::vec3(2, 0, 0));
    // Each round needs its own references: the second box must not point to the Lid of the first.
    EXPECT_EQ(scene.find("Row/Box1")->getComponent<Everything>()->target.get(), scene.find("Row/Box1/Lid"));
    // This repeat has no "step" and stands at the top level of the scene, and both are allowed.
    EXPECT_TRUE(scene.find("R0") && scene.find("R1"));
}

TEST_F(DataTest, CopyOfASceneObjectRemapsInnerReferencesAndKeepsOuterOnes) {
    ASSERT_TRUE(load(R"({"version": 1, "objects": [
      {"name": "Outside"},
      {"name": "Orig", "components": [{"type": "Everything", "count": 2, "target": "Orig/Hand",
        "peer": "Orig", "targets": ["Outside"]}], "children": [{"name": "Hand"}]}]})")
                    .empty());
    GameObject* orig = engine.scene().find("Orig");
    // This overload copies a live object instead of building a template, so the references are
    // already resolved pointers and have to be redirected to the copied objects.
    GameObject* copy = instantiate(*orig, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(copy);
    auto* e = copy->getComponent<Everything>();
    EXPECT_EQ(e->count, 2);
    // Hand lies below the copied object, so the reference must move to the copy's Hand. If it
    // still led to the original, changing one object would affect the other.
    EXPECT_EQ(e->target.get(), &copy->transform().find("Hand")->gameObject());
    EXPECT_EQ(e->peer.get(), e);
    // Outside is not part of what was copied, so original and copy share the reference to it.
    EXPECT_EQ(e->targets[0].get(), engine.scene().find("Outside"));
}

TEST_F(DataTest, SceneRegistryLoadsByNameAndIndexAsyncWithProgressAndKeepsPersistents) {
    // The position in this list is the index of the scene: First is 0, Second is 1 and Broken is
    // 2. The file has to be written before loadRegistry() reads it.
    write("scenes.json", R"({"version": 1, "scenes": ["First", "Second", "Broken"]})");
    write("scenes/First.json", R"({"version": 1, "objects": [{"name": "One"}]})");
    write("scenes/Second.json", R"({"version": 1, "objects": [{"name": "Two"}, {"name": "Three"}]})");
    write("scenes/Broken.json", R"({"version": 1, "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(SceneManager::loadRegistry());
    // This form loads at once, so the index can be checked without running a frame. The loads
    // below need frames to take effect.
    ASSERT_TRUE(SceneManager::loadSceneNow("First"));
    EXPECT_EQ(SceneManager::activeBuildIndex(), 0);
    GameObject* keeper = engine.scene().createObject("Keeper");
    // Marked before the next load starts, so that the object survives the replacement of the scene
    // it was created in.
    engine.scene().dontDestroyOnLoad(keeper);

    auto op = SceneManager::loadSceneAsync(1);
    ASSERT_TRUE(op);
    // Must be cleared before the first frame runs, or the new scene could take over during the
    // loop below.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        engine.runFrames(1);
        progress.push_back(op->progress);
    }
    EXPECT_FALSE(op->isDone);
    // With activation held back, progress stops at 0.9 and isDone stays false however many frames
    // pass. The remaining step to 1.0 belongs to the switch itself.
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    // While the load waits, the old scene is still in place and running.
    EXPECT_TRUE(engine.scene().find("One"));
    op->allowSceneActivation = true;
    engine.runFrames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_FALSE(engine.scene().find("One"));
    EXPECT_TRUE(engine.scene().find("Two"));
    EXPECT_TRUE(engine.scene().find("Keeper"));
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");

    // A broken scene leaves the current one as it was.
    log::Capture capture;
    // The call returns true because the name is in the registry. The unknown component shows up
    // when the load is carried out in the next frame, so a true result does not mean that the
    // scene will load.
    EXPECT_TRUE(SceneManager::loadScene("Broken"));
    engine.runFrames(1);
    EXPECT_TRUE(engine.scene().find("Two"));
    EXPECT_TRUE(capture.contains("unknown component type \"Nope\""));
    // Requests that match no entry are refused right away: the name is not in the list, and index
    // 7 lies beyond the last one, 2.
    EXPECT_FALSE(SceneManager::loadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::loadScene(7));
}
