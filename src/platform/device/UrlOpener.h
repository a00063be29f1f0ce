#pragma once
// Opening a web address (store pages, legal pages) in the system's browser.
//
// Only absolute http and https addresses are opened (isWebAddress); anything else (another
// scheme, a file path, an option-like text, white space or control characters) is refused
// before any backend sees it. The system backend starts "xdg-open" directly with the address
// as its one argument (posix_spawnp, no shell), so no character of the address can change the
// command; the child is reaped by a waiting thread. The recording backend keeps the addresses
// (tests; the process default, so nothing is opened unless the executable installs the system
// backend).
//
// Lifetime: the current opener is not owned here; whoever installs one keeps it alive.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class OpenUrlStatus { Opened, Refused, Failed };

const char* toText(OpenUrlStatus status);

// An absolute http(s) address with a host, at most kMaxUrlLength bytes, without white space or
// control characters.
bool isWebAddress(std::string_view url);
inline constexpr size_t kMaxUrlLength = 2048;

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Called only with an address that passed isWebAddress.
    virtual OpenUrlStatus open(const std::string& url) = 0;
};

class RecordingUrlOpener final : public UrlOpener {
public:
    OpenUrlStatus open(const std::string& url) override {
        opened.push_back(url);
        return OpenUrlStatus::Opened;
    }
    std::vector<std::string> opened;
};

class SystemUrlOpener final : public UrlOpener {
public:
    explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    OpenUrlStatus open(const std::string& url) override;

private:
    std::string program_;
};

UrlOpener& urlOpener();
void setCurrentUrlOpener(UrlOpener* opener);

// Checks the address, then hands it to the current opener; a refusal or failure is written to
// the always-on fault sink (without the address's query, which may carry personal data).
OpenUrlStatus openUrl(std::string_view url);

}  // namespace engine
