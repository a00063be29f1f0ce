#pragma once
// For testing and benchmarking from the command line: presses the main menu's play button as
// soon as a match is prepared, and once the match has ended and its result is shown, presses
// the result popup's main-menu button (which credits the gold and prepares the next match). After
// `matches` matches it asks the engine to quit, so a headless run ends on a prepared menu.
//
// Lifetime: a frame hook of its engine; it reads the match only through its hub.

#include <cstdint>

namespace engine {
class Engine;
}

namespace duvuzev {

struct MatchAutoPlayResult {
    int matchesPlayed = 0;
    bool nextPrepared = false;  // the preparation after the last match has ended
};

// `matches` >= 1. The returned record is updated as the run goes (it lives with the engine).
const MatchAutoPlayResult& installMatchAutoPlay(engine::Engine& engine, int matches);

// The bound of a headless run that plays `matches` matches with no frame or time limit of its
// own: half an hour of game time per match (a match ends within minutes), so reaching it means
// the run hung rather than that it was slow.
int64_t matchAutoPlayFrameLimit(int matches);

}  // namespace duvuzev
