#pragma once
// Resources by path: object templates (C++ builders of an object tree) and data bytes.
// Data bytes come from registered blobs first, then from files under the resource folders
// (the "paths.resource_dir" setting when set, else the build's generated folder, then the
// shipped resources/ folder).
//
// Paths are relative, use '/', contain no "..", and only letters, digits, '_', '-', '.', '/'.
// An invalid path is refused (nothing is read) and reported through the error log.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class Resources {
public:
    // Builds a fresh tree and returns its root. Runs inside a build: no hook runs until the
    // copy is complete.
    using TemplateBuilder = std::function<GameObject*(Engine&)>;

    static bool validPath(std::string_view path);

    void registerTemplate(std::string path, TemplateBuilder builder);
    bool hasTemplate(std::string_view path) const;
    const TemplateBuilder* findTemplate(std::string_view path) const;

    void registerBytes(std::string path, std::vector<uint8_t> bytes);
    // nullopt when missing or invalid.
    std::optional<std::vector<uint8_t>> loadBytes(std::string_view path) const;
    std::optional<std::string> loadText(std::string_view path) const;

    // Folders searched for data files, in order.
    void setSearchFolders(std::vector<std::string> folders) { folders_ = std::move(folders); }
    const std::vector<std::string>& searchFolders() const { return folders_; }
    static std::vector<std::string> defaultSearchFolders();

private:
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::map<std::string, std::vector<uint8_t>, std::less<>> blobs_;
    std::vector<std::string> folders_ = defaultSearchFolders();
};

}  // namespace engine
