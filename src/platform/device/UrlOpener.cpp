/*
 * Checks web addresses and passes the accepted ones to the installed opener, or to a process-wide
 * recording one when none is installed. openUrl is the checked way in: it tests the address first,
 * calls open on the current opener, and logs a fault for a refusal or failure. The system backend
 * starts a child process and leaves the wait for it to a detached thread.
 */
#include "platform/device/UrlOpener.h"

#include <cctype>
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <fmt/format.h>

#include "platform/core/Statics.h"
#include "platform/core/Log.h"

extern char** environ;

namespace engine {

const char* toText(OpenUrlStatus status) {
    switch (status) {
    case OpenUrlStatus::Opened: return "Opened";
    case OpenUrlStatus::Refused: return "Refused";
    case OpenUrlStatus::Failed: return "Failed";
    }
    return "?";
}

namespace {
// prefix must be given in lower case, as only text is folded.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The address up to its query or fragment, for fault lines.
std::string_view withoutQuery(std::string_view url) { return url.substr(0, url.find_first_of("?#")); }

RecordingUrlOpener& processDefault() {
    static RecordingUrlOpener opener;
    return opener;
}
UrlOpener* current = nullptr;
// Initialised at static start-up just to register the reset, which empties the recorded addresses
// and leaves current as it is.
[[maybe_unused]] const bool kResetRegistered = [] {
    Statics::registerReset([] { processDefault().opened.clear(); });
    return true;
}();
}  // namespace

bool isWebAddress(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    size_t rest = 0;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // A host must follow the scheme.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

OpenUrlStatus SystemUrlOpener::open(const std::string& url) {
    std::string program = program_;
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // Opened means only that the child was started; its exit status is collected later and not
    // looked at.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return OpenUrlStatus::Failed;
    // The opener returns at once; a waiting thread reaps the child so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child ends, so EINTR tries again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return OpenUrlStatus::Opened;
}

UrlOpener& urlOpener() { return current ? *current : processDefault(); }

void setCurrentUrlOpener(UrlOpener* opener) { current = opener; }

OpenUrlStatus openUrl(std::string_view url) {
    if (!isWebAddress(url)) {
        log().fault("openUrl", fmt::format("refused an address that is not http or https: '{}'",
                                           withoutQuery(url.substr(0, 80))));
        return OpenUrlStatus::Refused;
    }
    OpenUrlStatus status = urlOpener().open(std::string(url));
    if (status != OpenUrlStatus::Opened)
        log().fault("openUrl", fmt::format("{} '{}'", toText(status), withoutQuery(url)));
    return status;
}

}  // namespace engine
