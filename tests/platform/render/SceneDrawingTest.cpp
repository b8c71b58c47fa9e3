// The scene's renderers gathered by the render system into a recording null renderer.
#include <gtest/gtest.h>

#include "render/Camera.h"
#include "render/Light.h"
#include "log/Log.h"
#include "render/MeshRenderer.h"
#include "render/NullRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderSystem.h"
#include "render/RigRenderer.h"
#include "render/SpriteSheet.h"
#include "data/SceneLoader.h"

namespace bb {
namespace {

// An engine with the render system attached, drawing into a renderer that only records. A test
// loads a scene, runs frames and then reads what reached the renderer.
struct SceneDrawing : ::testing::Test {
    Engine engine;
    NullRenderer renderer;
    RenderSystem render{renderer};
    void SetUp() override {
        renderer.recordMeshes = true;
        engine.addSubsystem(&render);
    }
    // The engine outlives the render system, which is declared later and so destroyed first. It
    // has to be taken out before that happens.
    void TearDown() override { engine.removeSubsystem(&render); }

    // Hands back the loader's result instead of asserting it, so that the same helper serves
    // scenes that must load and scenes that must be refused. Errors are collected only when the
    // caller passes a list.
    bool load(const char* text, std::vector<std::string>* errors = nullptr) {
        return SceneLoader::loadJson(engine.scene(), nlohmann::json::parse(text), "test.json", errors);
    }
    std::vector<glm::vec4> drawnColors() const {
        std::vector<glm::vec4> out;
        for (const auto& m : renderer.meshes()) out.push_back(m.color);
        return out;
    }
};

TEST_F(SceneDrawing, OnlyShownActiveEnabledRenderersDraw) {
    // Four ways of being drawn or not, each in its own colour: shown, invisible, on an inactive
    // object, and disabled as a component.
    ASSERT_TRUE(load(R"({"version": 1, "objects": [
        {"name": "Red", "position": [1, 2, 3], "components": [
            {"type": "MeshRenderer", "primitive": "sphere", "size": [2, 2, 2], "_Color": "#FF0000"}]},
        {"name": "Hidden", "components": [{"type": "MeshRenderer", "visible": false, "_Color": "#00FF00"}]},
        {"name": "Off", "active": false, "components": [{"type": "MeshRenderer", "_Color": "#0000FF"}]},
        {"name": "Disabled", "components": [{"type": "MeshRenderer", "enabled": false, "_Color": "#FFFF00"}]}
    ]})"));
    engine.runFrames(1);
    ASSERT_EQ(renderer.meshes().size(), 1u);
    const auto& m = renderer.meshes()[0];
    EXPECT_EQ(m.primitive, Primitive::Sphere);
    EXPECT_EQ(m.color, glm::vec4(1, 0, 0, 1));
    // With no rotation the model matrix reads directly: the fourth column is the object's
    // position, and the first diagonal entry is the size along x, here 2.
    EXPECT_EQ(glm::vec3(m.model[3]), glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(m.model[0][0], 2.0f);

    // show, hide and recolour at run time
    auto* hidden = engine.scene().find("Hidden")->getComponent<MeshRenderer>();
    hidden->show();
    engine.scene().find("Red")->getComponent<MeshRenderer>()->hide();
    hidden->setColor("_Color", Color{0, 0, 0, 1});
    engine.runFrames(1);
    // Comparing the whole list checks both changes at once: the hidden mesh now appears in black,
    // and the red one is gone.
    EXPECT_EQ(drawnColors(), (std::vector<glm::vec4>{{0, 0, 0, 1}}));
    // The capture starts only now, so the message it finds comes from the call below. An unknown
    // colour property is logged with the object's name and is not an exception.
    log::Capture cap;
    hidden->setColor("_Tint", Color{});
    EXPECT_TRUE(cap.contains("Hidden: no colour property _Tint"));
}

TEST_F(SceneDrawing, TheMainCameraAndTheLightSetTheFrame) {
    // The untagged camera comes first on purpose of the check: taking the first camera found would
    // give a fov of 30, so 45 proves that the tag decides.
    ASSERT_TRUE(load(R"({"version": 1, "objects": [
        {"name": "Other", "position": [9, 9, 9], "components": [{"type": "Camera", "fov": 30}]},
        {"name": "Main", "tag": "MainCamera", "position": [0, 3, -10], "components": [
            {"type": "Camera", "fov": 45, "clearColor": "#102030", "fogEnd": 70}]},
        {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "intensity": 0.5}]}
    ]})"));
    engine.runFrames(1);
    const FrameView& v = renderer.frameView();
    EXPECT_EQ(v.camera.position, glm::vec3(0, 3, -10));
    EXPECT_FLOAT_EQ(v.camera.fov, 45);
    EXPECT_FLOAT_EQ(v.fogEnd, 70);
    // The last byte of #102030 is 0x30, which is 48, and 48 / 255 is about 0.188.
    EXPECT_NEAR(v.camera.clearColor.b, 0x30 / 255.0f, 1e-4f);
    // Turning +z by 90 degrees about x gives (0, -1, 0). The tolerance is for the rounding of the
    // rotation.
    EXPECT_NEAR(v.light.direction.y, -1.0f, 1e-4f) << "pitched 90 degrees: shining down";
    EXPECT_FLOAT_EQ(v.light.intensity, 0.5f);
    engine.scene().find("Main")->setActive(false);
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(renderer.frameView().camera.fov, 30) << "falls back to any active camera";
}

TEST_F(SceneDrawing, BadRendererDataNamesTheFileAndField) {
    std::vector<std::string> errors;
    EXPECT_FALSE(load(R"({"version": 1, "objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "primitive": "cone", "_Color": "red"}]}]})",
                      &errors));
    // The shape and the colour are both wrong, and both must be told: the loader may not stop at
    // the first problem.
    ASSERT_GE(errors.size(), 2u);
    // The errors are joined into one text because the test does not care in which order they come
    // or which of them holds which word.
    std::string all;
    for (auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find("test.json"), std::string::npos) << all;
    EXPECT_NE(all.find("primitive"), std::string::npos) << all;
    EXPECT_NE(all.find("_Color"), std::string::npos) << all;
}

TEST_F(SceneDrawing, RigsDrawTheirPoseAndShadowsFollowTheGround) {
    ASSERT_TRUE(load(R"({"version": 1, "objects": [
        {"name": "Fighter", "position": [2, 0, 0], "components": [
            {"type": "RigRenderer", "shirt": "#00FF00", "pose": {"upperArmR": [-90, 0, 0]}}]},
        {"name": "Jumper", "position": [0, 6, 0], "components": [{"type": "RigRenderer"}]},
        {"name": "Crate", "position": [0, 0.15, 5], "components": [
            {"type": "MeshRenderer", "castShadow": true, "center": [0, 0.5, 0]}]}
    ]})"));
    engine.runFrames(1);
    EXPECT_EQ(renderer.stats().rigs, 2);
    // The two shadows belong to Fighter at height 0 and Crate just above the ground. Jumper stands
    // at 6.
    EXPECT_EQ(renderer.stats().shadows, 2) << "the jumper is too high for a shadow";
    auto* rig = engine.scene().find("Fighter")->getComponent<RigRenderer>();
    // Pose angles are in degrees and stored by bone, so the enumerator is the index into the
    // array.
    EXPECT_EQ(rig->pose.angles[std::size_t(Bone::UpperArmR)], glm::vec3(-90, 0, 0));
    // An arm hanging along -y, turned by -90 degrees about x, points along +z. The hand follows
    // its parent bone, so its z shows whether the pose reached the whole arm.
    const glm::vec3 hand(rig->boneMatrix(Bone::HandR)[3]);
    EXPECT_GT(hand.z, 0.4f) << "the punching arm reaches forward";
    const std::vector<glm::vec4> colors = drawnColors();
    const auto greens = std::count(colors.begin(), colors.end(), glm::vec4(0, 1, 0, 1));
    EXPECT_GT(greens, 3);

    // with a ground probe the shadows go where it says, and nowhere when it finds nothing
    int probes = 0;
    // The lambda counts through a reference to a local, so no frame may run with this probe once
    // the test body has ended.
    render.groundProbe = [&](const glm::vec3&) -> std::optional<float> {
        ++probes;
        return std::nullopt;
    };
    engine.runFrames(1);
    EXPECT_EQ(renderer.stats().shadows, 0);
    // All three casters ask the probe, Jumper included: height above the ground can only be judged
    // once the ground is known.
    EXPECT_EQ(probes, 3);
}

TEST_F(SceneDrawing, ParticlesBurstFallAndLiveTheirLifetime) {
    // Particles name a sprite of the loaded sheet as they name the engine's own.
    std::vector<std::string> errors;
    // The sheet has to be loaded before the scene, because the particle system looks up "spark" by
    // name while it is being loaded.
    ASSERT_TRUE(SpriteSheet::load(nlohmann::json::parse(R"({"version": 1, "sprites": [
        {"name": "spark", "shape": {"kind": "star", "tips": 4, "outer": 0.9, "inner": 0.3}}]})"),
                                  "sheet.json", errors));
    ASSERT_TRUE(load(R"({"version": 1, "objects": [
        {"name": "Sparks", "position": [0, 1, 0], "components": [{"type": "ParticleSystem",
            "burst": 12, "lifetime": 0.5, "speed": 0, "gravity": 10, "duration": 0.1,
            "startColor": "#FFFFFF", "endColor": "#FFFFFF00", "sprite": "spark"}]}
    ]})"));
    // The component keeps the sprite's id and not its name, so the sheet can be cleared here. The
    // id is the first one after the engine's own.
    SpriteSheet::clear();
    auto* sparks = engine.scene().find("Sparks")->getComponent<ParticleSystem>();
    EXPECT_EQ(sparks->sprite, SpriteId(kBuiltInSpriteCount));
    // One step of 0.1 s uses up the emitter's duration but not the particles' 0.5 s, so it is no
    // longer playing and yet still alive. With a speed of 0, gravity alone moves the particles.
    engine.runFrames(1, 0.1);
    EXPECT_EQ(sparks->particleCount(), 12u);
    EXPECT_EQ(renderer.stats().particles, 12);
    EXPECT_LT(sparks->particles()[0].position.y, 1.0f) << "gravity pulls them down";
    EXPECT_FALSE(sparks->isPlaying()) << "one cycle, no loop";
    EXPECT_TRUE(sparks->isAlive());
    // Five more steps bring the total to 0.6 s, past the lifetime of 0.5 s, so the whole burst is
    // gone.
    engine.runFrames(5, 0.1);
    EXPECT_EQ(sparks->particleCount(), 0u);
    EXPECT_FALSE(sparks->isAlive());

    // stopping a steady emitter keeps the particles already out until their time is up
    sparks->burst = 0;
    sparks->emitRate = 20;
    sparks->loop = true;
    sparks->play();
    engine.runFrames(3, 0.1);
    const std::size_t out = sparks->particleCount();
    // 20 a second over 0.3 s makes 6. The margin of one allows for a particle that falls on the
    // edge of a step.
    EXPECT_NEAR(double(out), 6.0, 1.0);
    sparks->stop();
    engine.runFrames(1, 0.1);
    // The oldest particle is at most 0.4 s old here, so some must remain. The count may not rise
    // above its value at the stop, since nothing new comes out.
    EXPECT_GT(sparks->particleCount(), 0u);
    EXPECT_LE(sparks->particleCount(), out);
    engine.runFrames(5, 0.1);
    EXPECT_EQ(sparks->particleCount(), 0u);
    // The emitter is stopped at this point, so if it plays afterwards the message sent to its
    // object has started it.
    EXPECT_EQ(engine.scene().find("Sparks")->sendMessage("Play"), 1);
    EXPECT_TRUE(sparks->isPlaying());
}

TEST_F(SceneDrawing, OverlaysDrawAfterTheSceneInOrderUntilRemoved) {
    std::vector<int> calls;
    // The returned id is the handle for taking this overlay out again. No scene is loaded in this
    // test, so the mesh count is zero when the overlay is called.
    const int first = render.addOverlay([&](Renderer& r) {
        calls.push_back(1);
        EXPECT_EQ(r.stats().meshes, 0);
    });
    render.addOverlay([&](Renderer&) { calls.push_back(2); });
    engine.runFrames(1);
    render.removeOverlay(first);
    engine.runFrames(1);
    // The first frame calls both overlays in the order they were added, giving 1, 2. The second
    // frame calls only the one that is left, giving the last 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

}  // namespace
}  // namespace bb
