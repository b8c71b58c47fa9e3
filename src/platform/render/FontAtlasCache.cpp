/*
 * Stores a baked glyph atlas as one binary file and reads it back only if every check passes. The
 * layout is magic, version, atlas size, two font fingerprints, two glyph tables, the pixels and a
 * checksum over all that precedes it. Writer and Reader copy values as raw memory in that order,
 * so save and load must change together, along with kVersion. Load works on local copies and
 * touches the fonts and the pixel buffer only after the last check.
 */
#include "render/FontAtlasCache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "render/Font.h"
#include "store/AppName.h"

namespace bb {

namespace fs = std::filesystem;

namespace {
constexpr char kMagic[8] = {'B', 'B', 'F', 'A', 'T', 'L', 'A', 'S'};

// Mixes each byte in by xor and then multiplies, so the order of bytes matters as well as their
// values. Unsigned overflow simply wraps. The result is stored in the file, so changing either
// constant makes existing files fail to load.
std::uint64_t checksum(const char* data, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
    return h;
}

// One glyph as stored: the code point, then uv0, uv1, offset and size.
struct StoredGlyph {
    std::uint32_t codepoint;
    float values[8];
};

struct Writer {
    std::string out;
    template <class T>
    void put(const T& v) {
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void glyphs(const Font& font) {
        // The count goes first because the table has no end marker; the reader needs it to find
        // where the next part starts.
        put(std::uint32_t(font.glyphs().size()));
        for (const auto& [c, g] : font.glyphs())
            put(StoredGlyph{std::uint32_t(c), {g.uv0.x, g.uv0.y, g.uv1.x, g.uv1.y, g.offset.x, g.offset.y, g.size.x, g.size.y}});
    }
};

// A cursor over the bytes from at to end. It refers to the string without owning it, so the string
// must outlive the reader.
struct Reader {
    const std::string& in;
    std::size_t at = 0;
    std::size_t end;
    template <class T>
    bool get(T& v) {
        // at never passes end, so this subtraction cannot wrap around.
        if (end - at < sizeof v) return false;
        std::memcpy(&v, in.data() + at, sizeof v);
        at += sizeof v;
        return true;
    }
    bool glyphs(std::unordered_map<char32_t, Font::Glyph>& out) {
        std::uint32_t count = 0;
        // Bounds the count by the bytes left before looping: a stored glyph takes 36 bytes, so
        // with 100 left a count of 3 is refused.
        if (!get(count) || count > (end - at) / sizeof(StoredGlyph)) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            StoredGlyph s{};
            if (!get(s)) return false;
            Font::Glyph g;
            g.uv0 = {s.values[0], s.values[1]};
            g.uv1 = {s.values[2], s.values[3]};
            g.offset = {s.values[4], s.values[5]};
            g.size = {s.values[6], s.values[7]};
            out[char32_t(s.codepoint)] = g;
        }
        return true;
    }
};
}  // namespace

std::string FontAtlasCache::defaultPath() {
    if (appName().empty()) return {};
    fs::path base;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // An empty or relative XDG_CACHE_HOME is ignored and the home folder is used instead.
    if (cache && *cache && fs::path(cache).is_absolute()) {
        base = cache;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : ".") / ".cache";
    }
    return (base / appName() / "font-atlas.bin").string();
}

bool FontAtlasCache::load(const std::string& path, Font& regular, Font& bold, int size,
                          std::vector<std::uint8_t>& pixels, std::string* why) {
    const auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (!regular.loaded() || !bold.loaded()) return fail("the fonts did not load");
    std::ifstream file(path, std::ios::binary);
    if (!file) return fail("no cached atlas");
    const std::string data((std::istreambuf_iterator<char>(file)), {});
    if (data.size() < sizeof kMagic + sizeof(std::uint64_t)) return fail("the file is too short");
    const std::size_t body = data.size() - sizeof(std::uint64_t);
    std::uint64_t stored = 0;
    std::memcpy(&stored, data.data() + body, sizeof stored);
    if (stored != checksum(data.data(), body)) return fail("the checksum does not match");

    // The reader ends at body, which keeps the trailing checksum from being taken for pixels.
    Reader r{data, 0, body};
    char magic[sizeof kMagic];
    std::uint32_t version = 0, storedSize = 0;
    std::uint64_t regularPrint = 0, boldPrint = 0;
    if (!r.get(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return fail("not an atlas file");
    if (!r.get(version) || version != kVersion) return fail("written by another version");
    if (!r.get(storedSize) || int(storedSize) != size) return fail("baked at another size");
    if (!r.get(regularPrint) || !r.get(boldPrint) || regularPrint != regular.bakeFingerprint() ||
        boldPrint != bold.bakeFingerprint())
        return fail("baked from other fonts");
    // Filled apart from the fonts, since the second table or the pixel count can still fail after
    // the first table was read.
    std::unordered_map<char32_t, Font::Glyph> regularGlyphs, boldGlyphs;
    if (!r.glyphs(regularGlyphs) || !r.glyphs(boldGlyphs)) return fail("the glyph tables are cut short");
    const std::size_t count = std::size_t(size) * std::size_t(size);
    // Must match exactly, so extra bytes are refused as well as missing ones; a size of 1024 needs
    // 1048576 bytes.
    if (r.end - r.at != count) return fail("the pixels are not the atlas's size");
    pixels.assign(data.begin() + std::ptrdiff_t(r.at), data.begin() + std::ptrdiff_t(r.end));
    regular.adoptGlyphs(std::move(regularGlyphs));
    bold.adoptGlyphs(std::move(boldGlyphs));
    return true;
}

bool FontAtlasCache::save(const std::string& path, const Font& regular, const Font& bold, int size,
                          const std::vector<std::uint8_t>& pixels) {
    if (path.empty() || pixels.size() != std::size_t(size) * std::size_t(size)) return false;
    Writer w;
    w.out.append(kMagic, sizeof kMagic);
    w.put(kVersion);
    w.put(std::uint32_t(size));
    w.put(regular.bakeFingerprint());
    w.put(bold.bakeFingerprint());
    w.glyphs(regular);
    w.glyphs(bold);
    w.out.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    // The checksum is computed before put appends it, so it covers just the bytes load hashes.
    w.put(checksum(w.out.data(), w.out.size()));

    std::error_code error;
    // The error is not looked at here: if the folder could not be made, opening the temporary file
    // fails below.
    fs::create_directories(fs::path(path).parent_path(), error);
    const std::string temporary = path + ".tmp";
    {
        // The enclosing block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(w.out.data(), std::streamsize(w.out.size()));
        if (!out) return false;
    }
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace bb
