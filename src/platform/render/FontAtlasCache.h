#pragma once
// The baked glyph atlas of the UI fonts, kept in the user's cache folder so a start does not
// bake the distance fields again. The file names what it was baked from (the fonts' bytes, the
// bake size, the glyph set) and carries a checksum; a file from another version, for other
// fonts or damaged in any way is never used — the atlas is baked anew and the file rewritten.
#include <cstdint>
#include <string>
#include <vector>

namespace bb {

class Font;

class FontAtlasCache {
public:
    /// $XDG_CACHE_HOME/<app>/font-atlas.bin, else ~/.cache/<app>/font-atlas.bin, <app> the
    /// program's name (store/AppName.h); empty when the program has set no name.
    static std::string defaultPath();

    /// Reads an atlas of size × size R8 pixels baked from these two fonts into `pixels` and
    /// hands each font its glyphs. False, with the fonts and pixels untouched and the reason
    /// in `why`, when the file is missing or unusable.
    static bool load(const std::string& path, Font& regular, Font& bold, int size, std::vector<std::uint8_t>& pixels,
                     std::string* why = nullptr);
    /// Writes the atlas (to a temporary file first, then renamed, so a reader never sees half
    /// a file). False when the folder or file cannot be written.
    static bool save(const std::string& path, const Font& regular, const Font& bold, int size,
                     const std::vector<std::uint8_t>& pixels);

    /// Raised when the file layout changes.
    static constexpr std::uint32_t kVersion = 1;
};

}  // namespace bb
