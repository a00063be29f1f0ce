#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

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

}  // namespace
