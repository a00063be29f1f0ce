/*
 * Stores template builders and byte blobs by path, and falls back to files for data. Registration
 * and loadBytes refuse invalid paths, and loadText follows the same rules because it reads through
 * loadBytes. Template lookups need no check, as an invalid path was never stored.
 */
#include "platform/core/Resources.h"

#include <fmt/format.h>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace engine {

bool Resources::validPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    for (char c : path) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.' || c == '/';
        if (!ok) return false;
    }
    // No empty, "." or ".." segment.
    size_t start = 0;
    // For "a/../b" the segments are "a" and then "..", which is refused; "a//b" fails on its empty
    // segment. The last segment ends at path.size(), which moves start past the end and stops the
    // loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

void Resources::registerTemplate(std::string path, TemplateBuilder builder) {
    if (!validPath(path)) {
        log().error(fmt::format("Resources: refused template path '{}'", path));
        return;
    }
    // Registering a path again replaces the earlier builder.
    templates_[std::move(path)] = std::move(builder);
}

bool Resources::hasTemplate(std::string_view path) const { return templates_.find(path) != templates_.end(); }

// The pointer stays valid while other templates are added, since std::map does not move its
// entries.
const Resources::TemplateBuilder* Resources::findTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

void Resources::registerBytes(std::string path, std::vector<uint8_t> bytes) {
    if (!validPath(path)) {
        log().error(fmt::format("Resources: refused data path '{}'", path));
        return;
    }
    blobs_[std::move(path)] = std::move(bytes);
}

std::optional<std::vector<uint8_t>> Resources::loadBytes(std::string_view path) const {
    if (!validPath(path)) {
        log().error(fmt::format("Resources: refused data path '{}'", path));
        return std::nullopt;
    }
    // A registered blob hides a file of the same path, and the caller gets a copy of it.
    if (auto it = blobs_.find(path); it != blobs_.end()) return it->second;
    for (const auto& folder : folders_) {
        if (folder.empty()) continue;
        std::ifstream in(folder + "/" + std::string(path), std::ios::binary);
        // A file that does not open passes the search on to the next folder. An empty file ends it
        // with an empty vector, which is not the same as nullopt.
        if (!in) continue;
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    auto bytes = loadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::vector<std::string> Resources::defaultSearchFolders() {
    std::vector<std::string> out;
    // Read when a Resources object is constructed, so a later change of the setting does not alter
    // its folders.
    std::string configured = settings().has("paths.resource_dir") ? settings().getString("paths.resource_dir") : "";
    if (!configured.empty()) out.push_back(configured);
    out.push_back(DUVUZEV_GENERATED_RESOURCE_DIR);
    out.push_back(DUVUZEV_RESOURCE_DIR);
    return out;
}

}  // namespace engine
