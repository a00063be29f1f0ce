#pragma once
// The fonts texts are drawn with: each font id of the interface model ("Fonts/Font_EN") maps to
// a font file and a face in it (a collection holds several), opened through SDL2_ttf at the
// pixel sizes asked for. A text whose font id is empty or unknown uses the default font.
//
// A font file that cannot be opened is reported once through the returned error and draws
// nothing; the game goes on.
//
// Lifetime: initialises SDL2_ttf on construction and closes every font and the library on
// destruction. Main thread only.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFile {
    std::string path;
    int face = 0;
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    void map(std::string fontId, FontFile file);
    void setDefault(FontFile file) { default_ = std::move(file); }
    const FontFile& fileFor(std::string_view fontId) const;

    // The font at `pixelSize` (clamped to 6..200), nullptr when its file cannot be opened.
    TTF_Font* font(std::string_view fontId, int pixelSize);
    // Whether the font has a glyph for the code point (Hangul, Latin ...).
    bool hasGlyph(std::string_view fontId, char32_t codePoint, int pixelSize = 24);
    // The first file that failed to open and why, if any.
    const std::optional<std::string>& error() const { return error_; }

private:
    std::map<std::string, FontFile, std::less<>> files_;
    FontFile default_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;  // by (path#face, size); nullptr = failed
    std::optional<std::string> error_;
};

}  // namespace engine
