#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct GameRun {
    int status = -1;
    std::string output;
};

// Runs the game's executable with `args` (after `prefix`, e.g. an env command); both output
// streams together.
GameRun runGame(const std::string& args, const std::string& prefix = "") {
    GameRun run;
    std::string command = prefix + " " + std::string(DUVUZEV_GAME_EXE) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
    run.status = ::pclose(pipe);
    return run;
}

// A bad command line is refused, before anything starts, with a short message that says what
// is wanted (not a range of the largest double written out in full).
TEST(GameCommandLine, BadCommandLinesAreRefusedWithAShortMessage) {
    struct Case {
        const char* args;
        const char* says;
        int status = 0;  // the exit status, when one is promised; else any but 0
    };
    const Case cases[] = {
        {"--frames 0", "--frames: needs a whole number of frames above 0, not '0'"},
        {"--frames abc", "--frames: needs a whole number of frames above 0, not 'abc'"},
        {"--frames 2.5", "--frames: needs a whole number of frames above 0, not '2.5'"},
        {"--seconds 0", "--seconds: needs a number of seconds above 0, not '0'"},
        {"--seconds inf", "--seconds: needs a number of seconds above 0, not 'inf'"},
        {"--seed x7", "--seed: needs a whole number from 0 to 4294967295, not 'x7'"},
        {"--play 0", "--play: needs a whole number of matches from 1 to 2147483647, not '0'"},
        {"--play x", "--play: needs a whole number of matches from 1 to 2147483647, not 'x'"},
        {"--play 3000000000", "--play: needs a whole number of matches from 1 to 2147483647, not '3000000000'"},
        // A value forgotten: the next option is not taken for a folder or a file.
        {"--data-dir --headless --frames 30", "--data-dir: needs a value, not the option '--headless'"},
        {"--settings --log", "--settings: needs a value, not the option '--log'"},
        {"--screenshot=--frames=3", "--screenshot: needs a value, not the option '--frames=3'"},
        // What needs the window, where no window is asked for, would do nothing.
        {"--headless --stats", "duvuzev: --stats needs the window; it does nothing with --headless", 2},
        {"--no-window --screenshot shot.png", "duvuzev: --screenshot needs the window; it does nothing with --no-window", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        GameRun run = runGame(c.args);
        ASSERT_TRUE(WIFEXITED(run.status));
        if (c.status != 0) EXPECT_EQ(WEXITSTATUS(run.status), c.status);
        else EXPECT_NE(WEXITSTATUS(run.status), 0);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_LT(run.output.size(), 200u) << run.output;
    }
}

// Without a display the game runs without a window, says so in one line and shows its developer
// log, so a run in a terminal is never silent. A display named but dead is the same.
TEST(GameCommandLine, WithoutADisplayItSaysSoOnceAndShowsTheLog) {
    char dir[] = "/tmp/duvuzev-nodisplay-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    for (const char* display : {"-u DISPLAY", "DISPLAY=:987"}) {
        SCOPED_TRACE(display);
        const std::string args = std::string("--frames 5 --data-dir ") + dir + " < /dev/null";
        GameRun run = runGame(args, std::string("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + display);
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
        size_t said = 0;
        for (size_t at = run.output.find("duvuzev: no window"); at != std::string::npos;
             at = run.output.find("duvuzev: no window", at + 1))
            ++said;
        EXPECT_EQ(said, 1u) << run.output;
        EXPECT_NE(run.output.find("DebugConsole / started"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("duvuzev: stopped after 5 frames"), std::string::npos) << run.output;
    }
    std::filesystem::remove_all(dir);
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
