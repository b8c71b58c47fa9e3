// The cached glyph atlas: a good file gives back exactly what was baked; any file that is not
// a whole, matching bake is refused, so the renderer bakes anew.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "render/Font.h"
#include "render/FontAtlasCache.h"
#include "store/AppName.h"

using namespace bb;

namespace {
// The tests read these two font files from the system, so on a machine without them the first
// ASSERT in SetUp stops every test here before anything is baked.
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Side of the square atlas in pixels at one byte each, so the buffer holds 1024 * 1024 bytes.
// Halving it gives the 512 at which the bold font's share begins.
constexpr int kSize = 1024;

// Each test starts from a fresh bake that has already been saved to its own file, and keeps the
// fonts and pixels that went into it as the truth to compare with.
struct FontAtlasCacheTest : ::testing::Test {
    Font regular{kRegular}, bold{kBold};
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(std::size_t(kSize) * kSize, 0);
    // One file per test and process: ctest runs this file's tests side by side.
    std::string path = ::testing::TempDir() + "bb-font-atlas-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                       std::to_string(::getpid()) + ".bin";

    void SetUp() override {
        ASSERT_TRUE(regular.loaded() && bold.loaded());
        // Both fonts are baked into one buffer, the regular from 0 and the bold from 512, so
        // neither overwrites the other. Saving comes last because the file takes the glyphs of
        // both fonts and the finished pixels.
        ASSERT_TRUE(regular.bake(pixels.data(), kSize, kSize, 0, kSize / 2));
        ASSERT_TRUE(bold.bake(pixels.data(), kSize, kSize, kSize / 2, kSize / 2));
        ASSERT_TRUE(FontAtlasCache::save(path, regular, bold, kSize, pixels));
    }
    void TearDown() override { std::remove(path.c_str()); }

    std::string bytes() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Truncating matters between cases: a short case written over a long one would otherwise keep
    // the old tail. The stream closes when the method returns, so the bytes are on file before
    // load opens it.
    void write(const std::string& data) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << data;
    }
};
}  // namespace

TEST_F(FontAtlasCacheTest, AGoodFileGivesBackThePixelsAndGlyphs) {
    // These fonts are loaded but never baked, so the glyphs found in them below can only have come
    // from the file.
    Font freshRegular{kRegular}, freshBold{kBold};
    std::vector<std::uint8_t> read;
    std::string why;
    ASSERT_TRUE(FontAtlasCache::load(path, freshRegular, freshBold, kSize, read, &why)) << why;
    EXPECT_TRUE(read == pixels);
    ASSERT_EQ(freshRegular.glyphs().size(), regular.glyphs().size());
    for (char32_t c : {U'A', U'g', U'\u2605'}) {
        ASSERT_NE(freshBold.glyph(c), nullptr);
        EXPECT_EQ(freshBold.glyph(c)->uv0, bold.glyph(c)->uv0);
        EXPECT_EQ(freshBold.glyph(c)->size, bold.glyph(c)->size);
        EXPECT_EQ(freshRegular.glyph(c)->offset, regular.glyph(c)->offset);
    }
}

TEST_F(FontAtlasCacheTest, AnyFileThatIsNotAWholeMatchingBakeIsRefused) {
    const std::string good = bytes();
    // A case spoils one of three things: the bytes of the file, the atlas size asked for, or the
    // fonts handed to load. Empty data means that there is no file at all.
    struct Case {
        const char* what;
        std::string data;
        int size;
        bool swapFonts;
    };
    std::string flipped = good;
    // One bit changes and the length does not, so a check of the file's size alone would let this
    // case through.
    flipped[good.size() / 2] ^= 0x40;
    std::string otherVersion = good;
    otherVersion[8] ^= 0x01;  // the version follows the 8-byte mark (the checksum then fails too)
    const Case cases[] = {
        {"missing", "", kSize, false},
        {"cut short", good.substr(0, good.size() - 100), kSize, false},
        {"a flipped pixel", flipped, kSize, false},
        {"another version", otherVersion, kSize, false},
        {"another atlas size", good, kSize / 2, false},
        {"baked from other fonts", good, kSize, true},
        {"not an atlas", std::string(4096, 'x'), kSize, false},
    };
    for (const Case& c : cases) {
        if (c.data.empty()) std::remove(path.c_str());
        else write(c.data);
        Font r{c.swapFonts ? kBold : kRegular}, b{c.swapFonts ? kRegular : kBold};
        // The three marker bytes show that a refused load leaves the caller's buffer as it was,
        // neither cleared nor partly filled.
        std::vector<std::uint8_t> read{1, 2, 3};
        std::string why;
        EXPECT_FALSE(FontAtlasCache::load(path, r, b, c.size, read, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(read, (std::vector<std::uint8_t>{1, 2, 3})) << c.what;
        EXPECT_EQ(r.glyph(U'A'), nullptr) << c.what << ": glyphs were taken from a refused file";
    }
}

TEST_F(FontAtlasCacheTest, TheDefaultFileIsInTheProgramsCacheFolder) {
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    // The value is copied at once because setenv may invalidate what getenv returned. From here on
    // oldCache only tells whether the variable was set, so that the end of the test can tell unset
    // from empty.
    const std::string savedCache = oldCache ? oldCache : "", savedName = appName();
    setenv("XDG_CACHE_HOME", "/cache/x", 1);
    setAppName("brawlbelt");
    EXPECT_EQ(FontAtlasCache::defaultPath(), "/cache/x/brawlbelt/font-atlas.bin");
    setAppName("streetfight");
    EXPECT_EQ(FontAtlasCache::defaultPath(), "/cache/x/streetfight/font-atlas.bin");
    // a program that has set no name has no cache folder: the atlas is baked and not kept
    setAppName("");
    EXPECT_EQ(FontAtlasCache::defaultPath(), "");
    // The pixels and fonts are good here, so the empty path alone makes save return false.
    EXPECT_FALSE(FontAtlasCache::save("", regular, bold, kSize, pixels));
    setAppName(savedName);
    if (oldCache) setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
    else unsetenv("XDG_CACHE_HOME");
}
