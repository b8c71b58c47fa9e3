// The CPU side of drawing, headless: rig kinematics, primitive meshes, the sprite atlas, font
// metrics and the null renderer's bookkeeping.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/Font.h"
#include "log/Log.h"
#include "render/NullRenderer.h"
#include "render/PrimitiveMesh.h"
#include "render/Rig.h"
#include "render/RigFile.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSheet.h"

namespace bb {
namespace {

// Looks the rig up once. The static shared_ptr keeps it alive until the program ends, so the
// returned reference stays valid in every test. The rig must exist under this name, as the pointer
// is dereferenced directly.
const Rig& humanoid() {
    static const std::shared_ptr<const Rig> rig = findRig("Humanoid");
    return *rig;
}

// The fourth column of a bone's matrix is its translation, which is the joint where the bone
// starts and not its far end.
glm::vec3 bonePosition(const Pose& pose, Bone bone, const glm::mat4& model = glm::mat4(1)) {
    return glm::vec3(rigBoneMatrix(humanoid(), pose, model, bone)[3]);
}

// Lowest and highest point of the drawn body (corners of each piece's unit box).
std::pair<float, float> bodyHeightRange(const Pose& pose) {
    std::vector<RigPiece> pieces;
    buildRigPieces(humanoid(), pose, glm::mat4(1), pieces);
    // Start values beyond any real height, so the first piece replaces both. With no pieces they
    // would be returned as they are.
    float low = 1e9f, high = -1e9f;
    for (const RigPiece& p : pieces) {
        const float half = p.primitive == Primitive::Capsule ? 1.0f : 0.5f;  // capsules are 2 tall
        for (float y : {-half, half}) {
            // Transforms the two end points of the piece's own y axis. x and z are 0, so the
            // thickness of a tilted piece does not count.
            const float h = (p.model * glm::vec4(0, y, 0, 1)).y;
            low = std::min(low, h);
            high = std::max(high, h);
        }
    }
    return {low, high};
}

TEST(Rig, RestPoseStandsOnTheOriginAboutAManTall) {
    const auto [low, high] = bodyHeightRange(Pose{});
    EXPECT_NEAR(low, 0.0f, 0.03f);
    EXPECT_GT(high, 1.7f);
    EXPECT_LT(high, 1.95f);
    // the left side is +x, facing +z
    EXPECT_GT(bonePosition(Pose{}, Bone::HandL).x, 0.2f);
    EXPECT_LT(bonePosition(Pose{}, Bone::HandR).x, -0.2f);
    // The joint itself sits near the ankle, so the bone's length is added to reach the toes, which
    // have to point towards +z. boneOf() turns the Bone name into an index into the rig's list.
    EXPECT_GT(bonePosition(Pose{}, Bone::FootL).z + humanoid().bones[std::size_t(humanoid().boneOf(Bone::FootL))].length, 0.1f);
}

TEST(Rig, JointAnglesSwingTheChildBones) {
    Pose punch;
    // Angles are in degrees. The arm hangs along -y at rest, and -90 around x turns that to +z,
    // which puts the elbow level with the shoulder and in front of it.
    punch.angles[std::size_t(Bone::UpperArmR)] = {-90, 0, 0};
    const glm::vec3 shoulder = bonePosition(punch, Bone::UpperArmR);
    const glm::vec3 elbow = bonePosition(punch, Bone::LowerArmR);
    EXPECT_NEAR(elbow.y, shoulder.y, 1e-4f) << "arm raised level";
    EXPECT_GT(elbow.z, shoulder.z + 0.25f) << "negative x swings forward";
    Pose back;
    // The opposite sign swings the leg back: a positive angle around x turns -y towards -z.
    back.angles[std::size_t(Bone::UpperLegL)] = {40, 0, 0};
    EXPECT_LT(bonePosition(back, Bone::FootL).z, -0.3f);
    // the hips offset and the model matrix carry the whole body
    Pose low;
    low.hipsOffset = {0, -0.5f, 0};
    EXPECT_NEAR(bonePosition(low, Bone::Head).y, bonePosition(Pose{}, Bone::Head).y - 0.5f, 1e-4f);
    // The rotation applies first and the shift second, so the body turns on the spot and then
    // moves to x = 5. The punch that pointed to +z now points to +x.
    const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1), {5, 0, 0}), glm::radians(90.0f), {0, 1, 0});
    const glm::vec3 hand = bonePosition(punch, Bone::HandR, turned);
    EXPECT_GT(hand.x, 5.3f) << "facing +x after a quarter turn";
}

TEST(PrimitiveMesh, EveryShapeIsClosedAndFacesOutwards) {
    for (std::size_t p = 0; p < kPrimitiveCount; ++p) {
        SCOPED_TRACE(kPrimitiveNames[p]);
        const MeshData m = buildPrimitiveMesh(Primitive(p));
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : m.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
        // Capsules and cylinders are 2 tall, the plane is flat and the other shapes are 1 tall.
        // bodyHeightRange() uses the same 2 for capsules.
        const float height = Primitive(p) == Primitive::Capsule || Primitive(p) == Primitive::Cylinder ? 2.0f
                             : Primitive(p) == Primitive::Plane                                      ? 0.0f
                                                                                                     : 1.0f;
        EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-3f);
        EXPECT_NEAR(hi.y - lo.y, height, 1e-3f);
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const glm::vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                            c = m.vertices[m.indices[t + 2]].position;
            // The cross product follows the winding, so it points outwards only if the corners run
            // counter-clockwise seen from outside. Its length is twice the triangle's area.
            const glm::vec3 n = glm::cross(b - a, c - a);
            if (glm::length(n) < 1e-7f) continue;  // a pole's sliver
            // every shape is convex around the origin: faces point away from it
            const glm::vec3 centre = (a + b + c) / 3.0f;
            // The plane's triangles have their centres at height 0, where the dot product would be
            // 0 for either winding. The plane is therefore compared with +y.
            EXPECT_GE(glm::dot(n, Primitive(p) == Primitive::Plane ? glm::vec3(0, 1, 0) : centre), 0.0f);
        }
    }
}

TEST(SpriteAtlas, TheEngineSpritesHaveTheirShapesWithoutASheet) {
    // The sheet is global state, and sprites left in it by another test would change the size of
    // the atlas.
    SpriteSheet::clear();
    const RgbaImage atlas = buildSpriteAtlas();
    ASSERT_EQ(atlas.width, kSpriteAtlasWidth);
    EXPECT_EQ(atlas.height, 2 * kSpriteCell) << "five sprites fill two rows of four";
    // Maps a position within the sprite to atlas UVs and then to a pixel. The cast rounds down, so
    // f should stay below 1 to remain inside the sprite.
    const auto alphaAt = [&](SpriteId s, glm::vec2 f) {  // f: 0..1 across the sprite
        const SpriteUv uv = spriteUv(s);
        const glm::vec2 p = (uv.uv0 + (uv.uv1 - uv.uv0) * f) * glm::vec2(atlas.width, atlas.height);
        return atlas.at(int(p.x), int(p.y)).a;
    };
    for (std::size_t s = 0; s < kBuiltInSpriteCount; ++s) {
        int filled = 0;
        // Samples a grid of 25 × 25 points, so more than 60 opaque ones means that about a tenth
        // of the cell is covered.
        for (float y = 0.02f; y < 1; y += 0.04f)
            for (float x = 0.02f; x < 1; x += 0.04f) filled += alphaAt(SpriteId(s), {x, y}) > 128;
        EXPECT_GT(filled, 60) << SpriteSheet::name(SpriteId(s));
    }
    EXPECT_EQ(alphaAt(SpriteId::Circle, {0.5f, 0.5f}), 255);
    EXPECT_EQ(alphaAt(SpriteId::Circle, {0.03f, 0.03f}), 0);
    EXPECT_EQ(alphaAt(SpriteId::Ring, {0.5f, 0.5f}), 0);
    EXPECT_EQ(alphaAt(SpriteId::White, {0.0f, 0.0f}), 255);
    EXPECT_GT(alphaAt(SpriteId::RoundedRect, {0.1f, 0.5f}), 200);
    EXPECT_EQ(alphaAt(SpriteId::RoundedRect, {0.03f, 0.03f}), 0) << "its corners are round";
}

TEST(Font, MeasuresLinesAndScalesWithSize) {
    // Needs this font to be installed on the machine that runs the test.
    const Font font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(font.loaded());
    EXPECT_EQ(font.measure("", 32).x, 0.0f);
    EXPECT_GT(font.measure("WWW", 32).x, font.measure("iii", 32).x * 2);
    EXPECT_NEAR(font.measure("Coins 250", 64).x, font.measure("Coins 250", 32).x * 2, 0.01f);
    // The width is that of the longest line, and the height is one font size plus one line spacing
    // for each further line.
    const glm::vec2 two = font.measure("AB\nA", 30);
    EXPECT_FLOAT_EQ(two.x, font.measure("AB", 30).x);
    EXPECT_FLOAT_EQ(two.y, 30 + font.lineSpacing(30));
    EXPECT_GT(font.measure("é", 30).x, 0.0f);
}

TEST(Font, AMissingFileLogsAndStillMeasures) {
    log::Capture cap;
    const Font font("/no/such/font.ttf");
    EXPECT_FALSE(font.loaded());
    EXPECT_TRUE(cap.contains("/no/such/font.ttf"));
    // Text still takes up space without a font, so a layout that depends on measured widths does
    // not collapse.
    EXPECT_GT(font.measure("abc", 20).x, 0.0f);
}

TEST(Font, DecodesUtf8AndReplacesMalformedBytes) {
    const struct {
        std::string text;
        std::vector<char32_t> expected;
    } cases[] = {
        {"aZ", {U'a', U'Z'}},
        {"\xC3\xA9\xE2\x82\xAC", {U'\u00E9', U'\u20AC'}},
        {"\xF0\x9F\x91\x8A", {U'\U0001F44A'}},
        {"\xC3", {0xFFFD}},          // cut short
        {"\xFF" "a", {0xFFFD, U'a'}},  // not a lead byte
    };
    for (const auto& c : cases) {
        std::vector<char32_t> got;
        // nextCodepoint() moves i forward itself. It has to do so for malformed bytes too, or this
        // loop would not end.
        for (std::size_t i = 0; i < c.text.size();) got.push_back(nextCodepoint(c.text, i));
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(NullRenderer, CountsAndRecordsWhatAFrameSubmits) {
    NullRenderer r;
    // Turns on the list behind meshes(), which is compared with the counter and read below.
    r.recordMeshes = true;
    FrameView view;
    view.viewport = {2560, 1440};
    r.beginFrame(view);
    r.drawMesh(Primitive::Sphere, glm::mat4(1), {0, 1, 0, 1});
    // The rig counts as one rig, and its pieces also count as meshes. With the sphere before them,
    // more than 20 meshes means at least 20 pieces.
    r.drawRig(humanoid(), Pose{}, glm::mat4(1), RigColors{});
    r.drawParticle({});
    r.drawBlobShadow({0, 0, 0}, 1);
    r.drawText("", {0, 0}, {});
    r.drawText("hi", {0, 0}, {});
    r.endFrame();
    EXPECT_EQ(r.stats().rigs, 1);
    EXPECT_EQ(r.stats().meshes, int(r.meshes().size()));
    EXPECT_GT(r.stats().meshes, 20);
    // Submission order is kept, so the green sphere drawn before the rig comes first.
    EXPECT_EQ(r.meshes().front().color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(r.stats().particles, 1);
    EXPECT_EQ(r.stats().textRuns, 1) << "empty text is no run";
    // A window height of 1440 over the reference height of 720.
    EXPECT_FLOAT_EQ(r.uiScale(), 2.0f);
    EXPECT_GT(r.measureText("hi", 20).x, 0.0f);
    log::Capture cap;
    EXPECT_FALSE(r.screenshot("/tmp/never.png"));
    EXPECT_TRUE(cap.contains("no drawn frame"));
}

TEST(NullRenderer, UiSpaceKeepsTheReferenceHeightOnWideWindows) {
    NullRenderer r;
    // The results match a scale of min(width / 1280, height / 720). At 1920 × 720 it is 1 and the
    // extra width is kept. At 640 × 720 the width limits it to 0.5, so the UI space grows to 1280
    // × 1440.
    const struct {
        glm::ivec2 window;
        glm::vec2 ui;
    } cases[] = {{{1280, 720}, {1280, 720}}, {{1920, 720}, {1920, 720}}, {{640, 720}, {1280, 1440}},
                 {{2560, 1440}, {1280, 720}}};
    for (const auto& c : cases) {
        FrameView v;
        v.viewport = c.window;
        r.beginFrame(v);
        EXPECT_NEAR(r.uiSize().x, c.ui.x, 0.01f);
        EXPECT_NEAR(r.uiSize().y, c.ui.y, 0.01f);
        r.endFrame();
    }
}

}  // namespace
}  // namespace bb
