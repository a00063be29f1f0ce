// A match's earnings must be on storage once its result is credited: the process is killed
// (SIGKILL, so no quit hook runs) right after the first result, and the gold is read back.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <unistd.h>

#include "platform/storage/SaveFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUserFile = "arbszPsOCg.es";
constexpr const char* kGoldKey = "USD_Item_ETC_Gold";

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "duvuzev-kill-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The game, headless, with its output (both streams) on a pipe the test reads line by line.
class GameProcess {
public:
    explicit GameProcess(const std::vector<std::string>& args) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(DUVUZEV_GAME_EXE));
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(DUVUZEV_GAME_EXE, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");
    }
    ~GameProcess() {
        if (pid_ > 0 && !waited_) kill();
        if (out_) std::fclose(out_);
    }

    bool started() const { return pid_ > 0 && out_; }
    // The next whole line, or nullopt once the game's output ends.
    std::optional<std::string> line() {
        std::string l;
        int c = 0;
        while ((c = std::fgetc(out_)) != EOF && c != '\n') l += static_cast<char>(c);
        if (c == EOF && l.empty()) return std::nullopt;
        return l;
    }
    int kill() {
        ::kill(pid_, SIGKILL);
        return wait();
    }
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    bool waited_ = false;
};

double storedGold(const fs::path& dataDir) {
    engine::SaveFiles files(dataDir);
    const std::string text = files.loadString(kUserFile, kGoldKey, "0");
    return std::strtod(text.c_str(), nullptr);
}

TEST(KillAfterResult, TheCreditedGoldIsOnStorageAndTheNextLaunchHasIt) {
    TempDir data;
    ASSERT_FALSE(data.path().empty());
    double matchGold = -1;
    {
        // Two matches: the kill lands while the second is played, long before the quit.
        GameProcess game({"--headless", "--seed", "7", "--play", "2", "--frames", "200000", "--log", "--data-dir",
                          data.path().string()});
        ASSERT_TRUE(game.started());
        const std::regex resultLine(R"(MatchAutoPlay / result shown / match 1 / .* / gold ([0-9.]+) /)");
        bool prepared = false;
        while (auto l = game.line()) {
            std::smatch m;
            if (std::regex_search(*l, m, resultLine)) matchGold = std::stod(m[1].str());
            // Printed once the result's main-menu button has credited the gold and the next
            // match is ready behind the menu.
            if (matchGold >= 0 && l->find("MatchAutoPlay / next match prepared") != std::string::npos) {
                prepared = true;
                break;
            }
        }
        ASSERT_TRUE(prepared) << "the game ended before its first result was credited";
        const int status = game.kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended on its own first";
    }
    ASSERT_GT(matchGold, 0) << "this seed's first match must earn gold for the test to mean anything";
    const double gold = storedGold(data.path());
    EXPECT_GE(gold, matchGold);  // the match's gold, plus the star bars' bonuses if any

    // The next launch reads it, and its own writes keep it.
    GameProcess again({"--headless", "--frames", "30", "--data-dir", data.path().string()});
    ASSERT_TRUE(again.started());
    while (again.line()) {
    }
    const int status = again.wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(storedGold(data.path()), gold);
}

}  // namespace
