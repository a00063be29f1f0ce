#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct GameRun {
    int status = -1;
    std::string output;
};

// Runs the game's executable with `args`; both output streams together.
GameRun runGame(const std::string& args) {
    GameRun run;
    std::string command = std::string(DUVUZEV_GAME_EXE) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
    run.status = ::pclose(pipe);
    return run;
}

// A bad number on the command line is refused, before anything starts, with a message that says
// what is wanted (not a range of the largest double written out in full).
TEST(GameCommandLine, BadNumbersAreRefusedWithAShortMessage) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--frames 0", "--frames: needs a whole number of frames above 0, not '0'"},
        {"--frames abc", "--frames: needs a whole number of frames above 0, not 'abc'"},
        {"--frames 2.5", "--frames: needs a whole number of frames above 0, not '2.5'"},
        {"--seconds 0", "--seconds: needs a number of seconds above 0, not '0'"},
        {"--seconds inf", "--seconds: needs a number of seconds above 0, not 'inf'"},
        {"--seed x7", "--seed: needs a whole number from 0 to 4294967295, not 'x7'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        GameRun run = runGame(c.args);
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_NE(WEXITSTATUS(run.status), 0);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_LT(run.output.size(), 200u) << run.output;
    }
}

// A headless run that plays matches has no frame limit of its own: it lasts until the match
// has been played and the next one prepared, and ends well.
TEST(GameCommandLine, AHeadlessPlayRunLastsUntilItsMatchesAreDone) {
    // Its own save folder: runs of this test on one machine must not share one.
    const std::string dir = ::testing::TempDir() + "duvuzev-play-run-" + std::to_string(::getpid());
    GameRun run = runGame("--headless --seed 7 --play 1 --log --data-dir " + dir);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
    EXPECT_NE(run.output.find("MatchAutoPlay / result shown / match 1"), std::string::npos);
    EXPECT_NE(run.output.find("MatchAutoPlay / next match prepared"), std::string::npos);
    EXPECT_EQ(run.output.find("the run was cut"), std::string::npos);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
