// Rigs as content: the faults of a rig file, and a second rig in the content folder drawn as the
// body of its own on an object that names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "data/ContentErrors.h"
#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "log/Log.h"
#include "render/NullRenderer.h"
#include "render/RenderSystem.h"
#include "render/RigFile.h"
#include "render/RigRenderer.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// Returns the problems found in a rig text and checks on the way that a rig comes back exactly
// when there are none. The text must be well-formed JSON, since parse throws on bad syntax before
// parseRig sees it.
std::vector<std::string> rigErrors(const std::string& text) {
    std::vector<std::string> errors;
    const auto rig = parseRig(nlohmann::json::parse(text), "rig.json", "Test", errors);
    EXPECT_EQ(rig.has_value(), errors.empty());
    return errors;
}

TEST(RigFile, FaultsNameTheFileThePathAndTheProblem) {
    // a body of two bones and one part; each case breaks one thing in it
    const std::string hips = R"({"name": "hips", "offset": [0, 1, 0]})";
    const std::string torso = R"({"name": "torso", "parent": "hips", "offset": [0, 0.1, 0]})";
    const std::string box = R"({"shape": "box", "bone": "torso", "centre": [0, 0.2, 0], "size": [0.3, 0.4, 0.2], "colour": "shirt"})";
    // Wraps the two lists in a version 1 file. An empty string gives an empty array, which is how
    // the case without bones is made, while the cases that lack a whole field spell out their own
    // text.
    const auto rig = [](const std::string& bones, const std::string& parts) {
        return R"({"version": 1, "bones": [)" + bones + R"(], "parts": [)" + parts + "]}";
    };
    // The unbroken rig has to pass first, otherwise a case below could fail for a reason other
    // than the one it breaks.
    ASSERT_TRUE(rigErrors(rig(hips + "," + torso, box)).empty());
    struct Case {
        std::string file;
        const char* expected;
    };
    // Indices in the paths count from zero, so /bones/1 is the second bone. A bone's parent is
    // looked up among the bones before it: in the handR case torso is in the file, but one place
    // too late.
    const Case cases[] = {
        {rig(hips + R"(, {"name": "torso", "parent": "spine", "offset": [0, 0, 0]})", box),
         "rig.json: /bones/1/parent: no bone \"spine\" listed before this one"},
        // a parent must come before its child
        {rig(hips + R"(, {"name": "handR", "parent": "torso", "offset": [0, 0, 0]}, )" + torso, ""),
         "rig.json: /bones/1/parent: no bone \"torso\" listed before this one"},
        {rig(hips + R"(, {"name": "torso", "offset": [0, 0, 0]})", ""),
         "rig.json: /bones/1/parent: missing: only the first bone, the root, has none"},
        {rig(R"({"name": "hips", "parent": "hips", "offset": [0, 1, 0]})", ""),
         "rig.json: /bones/0/parent: the first bone is the rig's root and has no parent"},
        {rig(hips + R"(, {"name": "hips", "parent": "hips", "offset": [0, 0, 0]})", ""),
         "rig.json: /bones/1/name: a bone \"hips\" is listed already"},
        {rig(R"({"name": "hips", "offset": [0, 11, 0]})", ""), "rig.json: /bones/0/offset: 11 is out of range [-10, 10]"},
        {rig(R"({"name": "hips"})", ""), "rig.json: /bones/0/offset: missing"},
        {rig("", ""), "rig.json: /bones: a rig needs at least one bone"},
        {R"({"version": 1, "parts": []})", "rig.json: /bones: missing: a rig needs at least one bone"},
        {R"({"bones": [{"name": "hips", "offset": [0, 1, 0]}]})", "rig.json: /version: missing (expected 1)"},
        {rig(hips + "," + torso, R"({"shape": "cone", "bone": "torso", "centre": [0, 0, 0], "size": [1, 1, 1], "colour": "shirt"})"),
         "rig.json: /parts/0/shape: unknown shape \"cone\" (box, sphere, capsule, cylinder, plane)"},
        {rig(hips, R"({"shape": "box", "bone": "tail", "centre": [0, 0, 0], "size": [1, 1, 1], "colour": "shirt"})"),
         "rig.json: /parts/0/bone: no bone \"tail\" in the rig"},
        {rig(hips, R"({"shape": "box", "bone": "hips", "centre": [0, 0, 0], "size": [1, 1, 1], "colour": "skirt"})"),
         "rig.json: /parts/0/colour: unknown colour \"skirt\" (skin, hair, shirt, pants, shoes, gloves, eyes)"},
        {rig(hips, R"({"shape": "box", "bone": "hips", "centre": [0, 0, 0], "colour": "shirt"})"),
         "rig.json: /parts/0/size: missing"},
        {rig(hips, R"({"shape": "capsule", "bone": "hips", "hang": 0.4, "centre": [0, 0, 0], "radius": 0.1, "colour": "shirt"})"),
         "rig.json: /parts/0/hang: a part hangs or has a centre and size, not both"},
        {rig(hips, R"({"shape": "capsule", "bone": "hips", "hang": 0.4, "colour": "shirt"})"),
         "rig.json: /parts/0/radius: missing"},
        {rig(hips, R"({"shape": "box", "bone": "hips", "centre": [0, 0, 0], "size": [1, 1, 1], "colour": "shirt", "color": 1})"),
         "rig.json: /parts/0/color: unknown field \"color\""},
    };
    for (const Case& c : cases) {
        const auto errors = rigErrors(c.file);
        // One fault must give one message with no follow-on errors, such as a second complaint
        // about a bone whose parent was refused. The ASSERT also guards the errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << c.file;
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

// The content folder of these tests: the shipped humanoid, and a second body beside it.
struct RigContent : ::testing::Test {
    // The process id keeps test programs that run at the same time out of each other's folder.
    // Tests within one process share the name, so TearDown has to remove the folder before the
    // next SetUp.
    fs::path dir = fs::temp_directory_path() / ("bbrigs" + std::to_string(::getpid()));
    // Members are destroyed in reverse order, so the render system and the renderer go before the
    // engine. TearDown therefore takes the subsystem out while all three still exist.
    Engine engine;
    NullRenderer renderer;
    RenderSystem render{renderer};
    void SetUp() override {
        fs::create_directories(dir / "rigs");
        // copy_file throws when the target exists already, so this relies on the folder having
        // been emptied by the test before.
        fs::copy_file(fs::path(BB_CONTENT_DIR) / "rigs" / "Humanoid.json", dir / "rigs" / "Humanoid.json");
        // a stilt walker: a root high up, a torso with a hand straight on it and a tail that no
        // pose moves
        std::ofstream(dir / "rigs" / "Stilts.json") << R"({"version": 1,
            "bones": [{"name": "hips", "offset": [0, 1.6, 0]},
                      {"name": "torso", "parent": "hips", "offset": [0, 0, 0], "length": 0.5},
                      {"name": "handR", "parent": "torso", "offset": [-0.3, 0.5, 0]},
                      {"name": "tail", "parent": "hips", "offset": [0, 0, -0.2], "length": 0.8}],
            "parts": [{"shape": "box", "bone": "torso", "centre": [0, 0.25, 0], "size": [0.4, 0.5, 0.3], "colour": "shirt"},
                      {"shape": "sphere", "bone": "handR", "centre": [0, 0, 0], "size": [0.1, 0.1, 0.1], "colour": "gloves"},
                      {"shape": "capsule", "bone": "tail", "hang": 0.8, "radius": 0.05, "colour": "pants"}]})";
        // This file is sound JSON and its bone is good; only the part's shape is unknown. The
        // fault is thus met when the rig is read, not when the text is parsed. Each temporary
        // stream closes at the end of its statement, so the files are complete before a scene asks
        // for them.
        std::ofstream(dir / "rigs" / "Broken.json") << R"({"version": 1, "bones": [{"name": "hips", "offset": [0, 1, 0]}],
            "parts": [{"shape": "cone", "bone": "hips", "centre": [0, 0, 0], "size": [1, 1, 1], "colour": "skin"}]})";
        // The content root and the list of content errors are shared by the whole process. The
        // root must point here before a scene names a rig, and TearDown puts the shipped folder
        // back and clears the errors for the tests that follow.
        Resources::setRoot(dir.string());
        renderer.recordMeshes = true;
        engine.addSubsystem(&render);
        ContentErrors::clear();
    }
    void TearDown() override {
        engine.removeSubsystem(&render);
        Resources::setRoot(BB_CONTENT_DIR);
        fs::remove_all(dir);
        ContentErrors::clear();
    }
    // Loads a scene that is expected to be good. On failure the first error is printed, and the
    // empty check is needed because front() on an empty vector is undefined.
    void load(const char* text) {
        std::vector<std::string> errors;
        ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), nlohmann::json::parse(text), "test.json", &errors))
            << (errors.empty() ? "" : errors.front());
    }
    // Nothing is checked on the way, so the name must belong to an object of the loaded scene that
    // has a RigRenderer.
    RigRenderer& rigOf(const char* name) { return *engine.scene().find(name)->getComponent<RigRenderer>(); }
    // Counts the drawn meshes of one colour by exact comparison. That works for the colours used
    // here because each channel is 00 or FF, which become exactly 0 and 1.
    std::size_t meshesOf(const glm::vec4& colour) const {
        return std::size_t(std::count_if(renderer.meshes().begin(), renderer.meshes().end(),
                                         [&](const auto& m) { return m.color == colour; }));
    }
};

TEST_F(RigContent, AnObjectThatNamesASecondRigIsDrawnWithThatBody) {
    // The two bodies wear different colours so that a mesh can be told to be the man's or the
    // walker's. The walker's pose also turns upperArmR, a bone that its rig does not have, and
    // this must not count as an error.
    load(R"({"version": 1, "objects": [
        {"name": "Man", "position": [-3, 0, 0], "components": [{"type": "RigRenderer", "shirt": "#FF0000"}]},
        {"name": "Walker", "position": [3, 0, 0], "components": [
            {"type": "RigRenderer", "rig": "Stilts", "shirt": "#00FF00", "pants": "#0000FF",
             "pose": {"torso": [0, 90, 0], "upperArmR": [-90, 0, 0]}}]}
    ]})");
    engine.runFrames(1);
    // The message is only evaluated when the check fails, so front() is reached only when there is
    // at least one line.
    EXPECT_EQ(ContentErrors::count(), 0u) << ContentErrors::lines().front();
    EXPECT_EQ(renderer.stats().rigs, 2);
    // The humanoid's part count is read from the rig itself, so the test holds when parts are
    // added to or taken from the shipped file.
    const std::size_t manParts = findRig("Humanoid")->parts.size();
    EXPECT_EQ(renderer.meshes().size(), manParts + 3) << "the walker has three parts of its own";
    EXPECT_EQ(meshesOf({0, 1, 0, 1}), 1u) << "one torso box in the walker's shirt";
    EXPECT_EQ(meshesOf({0, 0, 1, 1}), 1u) << "and its tail in its trousers";
    EXPECT_GT(meshesOf({1, 0, 0, 1}), 3u) << "the man keeps his whole shirt";

    // the pose's channels turn the walker's bones of the same name: the torso's quarter turn
    // carries the hand from the right side round to the front
    const glm::vec3 hand(rigOf("Walker").boneMatrix(Bone::HandR)[3]);
    EXPECT_NEAR(hand.x, 3.0f, 1e-4f);
    EXPECT_NEAR(hand.y, 2.1f, 1e-4f);
    EXPECT_NEAR(hand.z, 0.3f, 1e-4f);
    // a channel the walker has no bone for anchors at its root
    EXPECT_EQ(glm::vec3(rigOf("Walker").boneMatrix(Bone::FootL)[3]), glm::vec3(3, 1.6f, 0));
    // the same field on the man reaches the humanoid's hand, low at his side
    EXPECT_LT(glm::vec3(rigOf("Man").boneMatrix(Bone::HandR)[3]).y, 1.0f);

    // a rig swapped at run time draws the new body on the next frame
    rigOf("Man").rig = "Stilts";
    engine.runFrames(1);
    // Both objects now wear the three-part rig, 3 + 3, and nothing of the humanoid is left over
    // from the frame before.
    EXPECT_EQ(renderer.meshes().size(), 6u);
}

TEST_F(RigContent, ARigThatCannotBeReadIsAContentErrorAndDrawsNothing) {
    log::Capture capture;
    // One rig has no file, one has a file with a fault and one is good, so the test also shows
    // that the first two do not keep the third from being drawn.
    load(R"({"version": 1, "objects": [
        {"name": "Ghost", "components": [{"type": "RigRenderer", "rig": "Nope"}]},
        {"name": "Cone", "components": [{"type": "RigRenderer", "rig": "Broken"}]},
        {"name": "Man", "components": [{"type": "RigRenderer"}]}
    ]})");
    // Two frames are needed to see repeats: a fault reported on every frame would give four lines
    // instead of two.
    engine.runFrames(2);
    ASSERT_EQ(ContentErrors::count(), 2u) << "each fault once, not every frame";
    EXPECT_NE(ContentErrors::lines()[0].find("RigRenderer on Ghost: rig \"Nope\" could not be loaded: "),
              std::string::npos)
        << ContentErrors::lines()[0];
    EXPECT_NE(ContentErrors::lines()[0].find("rigs/Nope.json: cannot be read"), std::string::npos)
        << ContentErrors::lines()[0];
    EXPECT_NE(ContentErrors::lines()[1].find("content/rigs/Broken.json: /parts/0/shape: unknown shape \"cone\""),
              std::string::npos)
        << ContentErrors::lines()[1];
    EXPECT_EQ(renderer.stats().rigs, 1) << "only the man";
    // Without a body there is no bone to ask for, so boneMatrix falls back to the object's own
    // matrix. Ghost was given no position, which makes that the identity.
    EXPECT_EQ(rigOf("Ghost").body(), nullptr);
    EXPECT_EQ(rigOf("Ghost").boneMatrix(Bone::HandR), glm::mat4(1)) << "the object's own place";
}

}  // namespace
}  // namespace bb
