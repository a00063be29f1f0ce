#pragma once
// A private folder under the system's temporary folder, removed with everything in it when
// the owner ends. Used for throw-away certificates.

#include <string>

namespace duvuzev {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "duvuzev");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace duvuzev
