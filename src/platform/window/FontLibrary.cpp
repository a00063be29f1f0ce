/*
 * Resolves a font id to a file and face, and opens each combination of file, face and pixel size
 * at most once. The handles belong to the cache, so callers must not close them or keep them
 * beyond the library's life.
 */
#include "platform/window/FontLibrary.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <fmt/format.h>

namespace engine {

FontLibrary::FontLibrary() {
    if (!TTF_WasInit() && TTF_Init() != 0) error_ = fmt::format("font library: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, f] : open_)
        if (f) TTF_CloseFont(f);
    open_.clear();
    if (TTF_WasInit()) TTF_Quit();
}

void FontLibrary::map(std::string fontId, FontFile file) { files_[std::move(fontId)] = std::move(file); }

const FontFile& FontLibrary::fileFor(std::string_view fontId) const {
    auto it = files_.find(fontId);
    return it == files_.end() ? default_ : it->second;
}

TTF_Font* FontLibrary::font(std::string_view fontId, int pixelSize) {
    const FontFile& file = fileFor(fontId);
    if (file.path.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 6, 200);
    // Keyed by file and face rather than font id, so ids sharing a file share a handle. Clamping
    // comes first: sizes 3 and 6 use the same entry.
    auto key = std::make_pair(fmt::format("{}#{}", file.path, file.face), pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.face);
    if (!f && !error_) error_ = fmt::format("font '{}' (face {}): {}", file.path, file.face, TTF_GetError());
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    }
    // A failure is stored as nullptr too, so the file is not tried again for every text drawn.
    open_.emplace(std::move(key), f);
    return f;
}

bool FontLibrary::hasGlyph(std::string_view fontId, char32_t codePoint, int pixelSize) {
    TTF_Font* f = font(fontId, pixelSize);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codePoint)) != 0;
}

}  // namespace engine
