// A sprite sheet's shapes and details drawn into the atlas, its names, and its problems told
// with the file, the JSON path and what is wrong.
#include <gtest/gtest.h>

#include <filesystem>

#include "render/SpriteAtlas.h"
#include "render/SpriteSheet.h"

namespace bb {
namespace {

using nlohmann::json;

// The loaded sheet is shared by the whole process, so clearing it after each test leaves the next
// one with the engine's own sprites only.
struct SheetTest : ::testing::Test {
    void TearDown() override { SpriteSheet::clear(); }

    // The text must be well-formed JSON, since parse throws otherwise. Whatever is wrong inside it
    // arrives in errors, under the name sheet.json.
    bool load(const std::string& text, std::vector<std::string>& errors) {
        return SpriteSheet::load(json::parse(text), "sheet.json", errors);
    }
    void loadOk(const std::string& text) {
        std::vector<std::string> errors;
        ASSERT_TRUE(load(text, errors)) << (errors.empty() ? "" : errors[0]);
    }
    // The atlas pixel under a point of a sprite's cell space (-1..1, y up).
    static glm::u8vec4 pixel(const RgbaImage& atlas, std::string_view sprite, glm::vec2 p) {
        // The lookup is dereferenced unchecked, so the sprite's name must be known.
        const SpriteUv uv = spriteUv(*spriteFromName(sprite));
        // The drawn area keeps 4 pixels free on each side of its cell, given here as a fraction of
        // the cell.
        const float margin = 4.0f / kSpriteCell;
        // Maps -1..1 to the cell between its margins: x = -1 gives (-(1 - 2m) + 1) / 2 = m, and x
        // = 1 gives 1 - m. The sign of y is turned because image rows run downwards.
        const glm::vec2 f((p.x * (1 - 2 * margin) + 1) / 2, (1 - p.y * (1 - 2 * margin)) / 2);
        const glm::vec2 at = (uv.uv0 + (uv.uv1 - uv.uv0) * f) * glm::vec2(atlas.width, atlas.height);
        return atlas.at(int(at.x), int(at.y));
    }
};

TEST_F(SheetTest, EachKindOfShapeCoversWhatItSays) {
    // Each shape is tested by two points, one that it must cover fully and one that it must leave
    // clear. Both lie well away from the outline, where softened edges could give values in
    // between.
    struct Case {
        const char* name;
        const char* shape;
        glm::vec2 inside, outside;
    };
    // The points also check how the fields are read. The circle reaches from -0.3 to 0.7, so 0.6
    // would lie outside if its centre were ignored. The half plane covers the side its normal
    // points away from, and its normal need not have length 1. The star has a notch straight below
    // its middle, 0.3 deep, so -0.6 is clear. The offset circle grows to 0.3 + 0.3 = 0.6, between
    // its two points.
    const Case cases[] = {
        {"circle", R"({"kind": "circle", "centre": [0.2, 0], "radius": 0.5})", {0.6f, 0}, {-0.5f, 0}},
        {"box", R"({"kind": "box", "half": [0.6, 0.2], "corner": 0.1})", {0.5f, 0.1f}, {0, 0.5f}},
        {"segment", R"({"kind": "segment", "from": [-0.8, -0.8], "to": [0.8, 0.8], "radius": 0.1})", {0.5f, 0.5f}, {0.5f, -0.5f}},
        {"ellipse", R"({"kind": "ellipse", "radii": [0.8, 0.3]})", {0.7f, 0}, {0, 0.5f}},
        {"polygon", R"({"kind": "polygon", "points": [[-0.8, -0.8], [0.8, -0.8], [0, 0.8]]})", {0, -0.5f}, {-0.7f, 0.7f}},
        {"star", R"({"kind": "star", "tips": 5, "outer": 0.9, "inner": 0.3})", {0, 0.75f}, {0, -0.6f}},
        {"halfPlane", R"({"kind": "halfPlane", "normal": [0, 2], "offset": 0})", {0, -0.5f}, {0, 0.5f}},
        {"union", R"({"kind": "union", "parts": [{"kind": "circle", "centre": [-0.6, 0], "radius": 0.3},
                                                 {"kind": "circle", "centre": [0.6, 0], "radius": 0.3}]})", {0.6f, 0}, {0, 0}},
        {"intersection", R"({"kind": "intersection", "parts": [{"kind": "circle", "centre": [-0.3, 0], "radius": 0.5},
                                                               {"kind": "circle", "centre": [0.3, 0], "radius": 0.5}]})", {0, 0}, {-0.7f, 0}},
        {"offset", R"({"kind": "offset", "by": 0.3, "shape": {"kind": "circle", "radius": 0.3}})", {0.5f, 0}, {0.7f, 0}},
    };
    std::string sheet = R"({"version": 1, "sprites": [)";
    // The prefix keeps the sheet's "my circle" apart from the engine's "circle", which is looked
    // up under its own name at the end.
    const auto name = [](const Case& c) { return std::string("my ") + c.name; };
    // The address test is true only for the first element, so a comma goes before each of the
    // others. It needs c to be a reference into the array; a copy would have another address.
    for (const Case& c : cases) sheet += std::string(&c == cases ? "" : ",") + R"({"name": ")" + name(c) + R"(", "shape": )" + c.shape + "}";
    loadOk(sheet + "]}");
    ASSERT_EQ(SpriteSheet::count(), kBuiltInSpriteCount + std::size(cases));
    const RgbaImage atlas = buildSpriteAtlas();
    // Ten cases and the engine's five make 15. In rows of four that fills three rows and leaves
    // three sprites for a fourth.
    EXPECT_EQ(atlas.height, 4 * kSpriteCell) << "15 sprites, four rows";
    for (const Case& c : cases) {
        EXPECT_EQ(pixel(atlas, name(c), c.inside).a, 255) << c.name;
        EXPECT_EQ(pixel(atlas, name(c), c.outside).a, 0) << c.name;
    }
    // the engine's sprites keep the first cells
    EXPECT_EQ(pixel(atlas, "circle", {0, 0}).a, 255);
    // The ring is hollow and the circle is not, so these two checks would also notice if the
    // engine's sprites had changed places.
    EXPECT_EQ(pixel(atlas, "ring", {0, 0}).a, 0);
}

TEST_F(SheetTest, DetailsShadeInListOrderAndOnlyWithinTheirLimit) {
    // A box with a round fill in the middle, then a thin band along the line x = 0. The limit's
    // normal points down, so the limit covers the upper half and the band is drawn only there.
    loadOk(R"({"version": 1, "sprites": [{"name": "panel",
        "shape": {"kind": "box", "half": [0.9, 0.9]},
        "details": [
          {"kind": "fill", "shape": {"kind": "circle", "radius": 0.4}, "shade": 0.5},
          {"kind": "band", "shape": {"kind": "halfPlane", "normal": [1, 0]}, "width": 0.05, "shade": 0.2,
           "within": {"kind": "halfPlane", "normal": [0, -1]}}]}]})");
    const RgbaImage atlas = buildSpriteAtlas();
    // One channel is enough to read a grey. The cast to int makes a failure print a number, where
    // a byte would be printed as a character.
    const auto grey = [&](glm::vec2 p) { return int(pixel(atlas, "panel", p).r); };
    EXPECT_EQ(grey({0.6f, -0.6f}), 255) << "no detail: white";
    // This point is about 0.28 from the middle, inside the circle of 0.4. A shade of 0.5 gives
    // 127.5, rounded to 128.
    EXPECT_EQ(grey({-0.2f, -0.2f}), 128) << "the fill";
    EXPECT_EQ(grey({0.0f, 0.6f}), 51) << "the band, in the upper half";
    // Both details cover this point, and the one later in the list wins: 0.2 * 255 = 51, not the
    // fill's 128.
    EXPECT_EQ(grey({0.0f, 0.2f}), 51) << "the band over the fill";
    EXPECT_EQ(grey({0.0f, -0.2f}), 128) << "below its limit the band leaves the fill";
    EXPECT_EQ(grey({0.0f, -0.6f}), 255);
    // No detail reaches this point. It lies 0.03 inside the box's edge at 0.9, so the darker value
    // comes from the rim that the shape itself gets.
    EXPECT_LT(grey({0.87f, 0.0f}), 255) << "the rim darkens the edge";
}

TEST_F(SheetTest, SpritesAnswerToTheirNamesAndAliasesAndALoadReplacesTheSheet) {
    EXPECT_EQ(spriteFromName("roundrect"), SpriteId::RoundedRect);
    EXPECT_EQ(spriteFromName("softcircle"), SpriteId::SoftCircle);
    EXPECT_EQ(spriteFromName("coin"), std::nullopt) << "the engine has no game icons";
    const std::uint64_t before = SpriteSheet::generation();
    loadOk(R"({"version": 1, "sprites": [
        {"name": "dot", "shape": {"kind": "circle", "radius": 0.2}},
        {"name": "arrow", "aliases": ["up", "north"], "shape": {"kind": "polygon", "points": [[0, 1], [-1, 0], [1, 0]]}}]})");
    // The number is only compared for being different: a renderer that remembers the one it drew
    // with can tell that its atlas is out of date.
    EXPECT_NE(SpriteSheet::generation(), before) << "a renderer draws its atlas again";
    // A sheet's sprites are numbered in list order after the engine's own, so "dot" gets the first
    // free id and "arrow" the next. An alias leads to the same id as the name it belongs to.
    EXPECT_EQ(spriteFromName("dot"), SpriteId(kBuiltInSpriteCount));
    EXPECT_EQ(spriteFromName("north"), SpriteId(kBuiltInSpriteCount + 1));
    EXPECT_EQ(SpriteSheet::name(SpriteId(kBuiltInSpriteCount + 1)), "arrow");
    // The engine's sprites have ids and names like the others, but no design from a sheet.
    EXPECT_EQ(SpriteSheet::design(SpriteId::Circle), nullptr);
    ASSERT_EQ(SpriteSheet::entries().size(), kBuiltInSpriteCount + 2);
    EXPECT_EQ(SpriteSheet::entries().back().name, "arrow");

    // "up" was an alias of "arrow" in the sheet before. It is free to be a name now, because a
    // load drops the old names and aliases and starts counting ids again.
    loadOk(R"({"version": 1, "sprites": [{"name": "up", "shape": {"kind": "circle", "radius": 0.5}}]})");
    EXPECT_EQ(spriteFromName("dot"), std::nullopt);
    EXPECT_EQ(spriteFromName("up"), SpriteId(kBuiltInSpriteCount));
    SpriteSheet::clear();
    EXPECT_EQ(SpriteSheet::count(), kBuiltInSpriteCount);
}

TEST_F(SheetTest, ProblemsNameTheFileThePathAndWhatIsWrongAndKeepTheSheetLoaded) {
    // This sheet stays loaded through all the cases. Finding "kept" after each one shows that a
    // refused sheet has not replaced it, not even in part.
    loadOk(R"({"version": 1, "sprites": [{"name": "kept", "shape": {"kind": "circle", "radius": 0.5}}]})");
    const auto sheet = [](const std::string& sprites) { return R"({"version": 1, "sprites": [)" + sprites + "]}"; };
    // Only the shape member, without braces around it, so that it can be placed in a sprite as
    // well as in a detail.
    const std::string circle = R"("shape": {"kind": "circle", "radius": 0.5})";
    struct Case {
        std::string text;
        std::string error;
    };
    // Paths count from zero and follow the nesting: the second part of a union without its half is
    // /shape/parts/1/half. Each expected text is the beginning of a message, such as a list of
    // kinds of which only the first two are written here.
    const Case cases[] = {
        {"[]", "sheet.json: /: expected an object, got []"},
        {R"({"sprites": []})", "sheet.json: /version: missing"},
        {R"({"version": 2, "sprites": []})", "sheet.json: /version: unsupported version 2"},
        {R"({"version": 1})", "sheet.json: /sprites: missing"},
        {R"({"version": 1, "sprites": [], "icons": []})", "sheet.json: /icons: unknown field \"icons\""},
        {sheet("{" + circle + "}"), "sheet.json: /sprites/0/name: missing"},
        {sheet(R"({"name": "a", "shape": {"kind": "blob"}})"), "sheet.json: /sprites/0/shape/kind: expected one of circle, box"},
        {sheet(R"({"name": "a", "shape": {"radius": 0.5}})"), "sheet.json: /sprites/0/shape/kind: missing"},
        {sheet(R"({"name": "a", "shape": {"kind": "circle"}})"), "sheet.json: /sprites/0/shape/radius: missing"},
        {sheet(R"({"name": "a", "shape": {"kind": "circle", "radius": "big"}})"), "sheet.json: /sprites/0/shape/radius: expected a number"},
        {sheet(R"({"name": "a", "shape": {"kind": "circle", "radius": 1, "half": [1, 1]}})"), "sheet.json: /sprites/0/shape/half: unknown field \"half\""},
        {sheet(R"({"name": "a", "shape": {"kind": "polygon", "points": [[0, 0], [1, 1]]}})"), "sheet.json: /sprites/0/shape/points: a polygon needs at least 3 corners"},
        {sheet(R"({"name": "a", "shape": {"kind": "union", "parts": [{"kind": "circle", "radius": 1}, {"kind": "box"}]}})"), "sheet.json: /sprites/0/shape/parts/1/half: missing"},
        {sheet(R"({"name": "a", "shape": {"kind": "offset", "by": 0.1}})"), "sheet.json: /sprites/0/shape/shape: missing"},
        {sheet(R"({"name": "a", "shape": {"kind": "halfPlane", "normal": [0, 0]}})"), "sheet.json: /sprites/0/shape/normal: must not be zero"},
        {sheet(R"({"name": "a", )" + circle + R"(, "details": [{"kind": "fill", )" + circle + R"(, "shade": 2}]})"), "sheet.json: /sprites/0/details/0/shade: must be from 0 to 1"},
        {sheet(R"({"name": "a", )" + circle + R"(, "details": [{"kind": "band", )" + circle + R"(, "shade": 0.5}]})"), "sheet.json: /sprites/0/details/0/width: missing"},
        {sheet(R"({"name": "a", )" + circle + R"(, "details": [{)" + circle + R"(, "width": 0.1, "shade": 0.5}]})"), "sheet.json: /sprites/0/details/0/kind: missing"},
        {sheet(R"({"name": "a", )" + circle + R"(}, {"name": "a", )" + circle + "}"), "sheet.json: /sprites/1/name: \"a\" names two sprites"},
        {sheet(R"({"name": "a", "aliases": ["roundrect"], )" + circle + "}"), "sheet.json: /sprites/0/aliases/0: \"roundrect\" is one of the engine's sprites"},
    };
    for (const Case& c : cases) {
        // The list is new for each case, so an error left by an earlier case cannot be taken for
        // the one wanted.
        std::vector<std::string> errors;
        EXPECT_FALSE(load(c.text, errors)) << c.text;
        bool found = false;
        // The wanted message may stand anywhere in the list, since one fault may bring others with
        // it.
        for (const auto& e : errors) found = found || e.starts_with(c.error);
        EXPECT_TRUE(found) << c.text << "\n  wanted: " << c.error << "\n  got: " << (errors.empty() ? "nothing" : errors[0]);
        EXPECT_TRUE(spriteFromName("kept")) << "a bad sheet changes nothing: " << c.text;
    }
    std::vector<std::string> errors;
    // This overload takes a path and reads the file itself. A file that cannot be opened gives a
    // single error that names the path, with no complaints about missing fields after it.
    EXPECT_FALSE(SpriteSheet::load("/nonexistent/sprites.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/sprites.json"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace bb
