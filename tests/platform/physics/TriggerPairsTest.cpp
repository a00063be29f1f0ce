#include "platform/physics/TriggerPairs.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace engine {
namespace {

// Colliders named by small numbers: the id index is the serial too.
ColliderId id(uint32_t n) { return ColliderId{n, 1}; }
TriggerPair pair(uint32_t x, uint32_t y) { return TriggerPair::make({id(x), x, nullptr, 0}, {id(y), y, nullptr, 0}); }

std::string text(const TriggerEvent& e) {
    return std::string(e.kind == TriggerEventKind::Enter ? "enter " : "exit ") + std::to_string(e.pair.a.serial) +
           "-" + std::to_string(e.pair.b.serial);
}

class TriggerPairsTest : public ::testing::Test {
protected:
    std::vector<std::string> step(std::vector<TriggerPair> now) {
        pairs.beginStep(now);
        return flush();
    }
    std::vector<std::string> flush() {
        std::vector<std::string> out;
        pairs.flush([&](const TriggerEvent& e) {
            out.push_back(text(e));
            if (onEvent) onEvent(e);
        });
        return out;
    }
    using V = std::vector<std::string>;
    TriggerPairs pairs;
    std::function<void(const TriggerEvent&)> onEvent;
};

TEST(TriggerPairRules, DiffIsSetDifferenceInCanonicalOrder) {
    std::vector<TriggerPair> prev = {pair(1, 5), pair(2, 3), pair(4, 9)};
    std::vector<TriggerPair> now = {pair(9, 4), pair(3, 1), pair(1, 5), pair(5, 1)};
    canonicalise(prev);
    canonicalise(now);
    ASSERT_EQ(now.size(), 3u);  // the pair listed from both sides counts once
    std::vector<TriggerPair> entered, exited;
    diffPairs(prev, now, entered, exited);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].a.serial, 1u);
    EXPECT_EQ(entered[0].b.serial, 3u);
    ASSERT_EQ(exited.size(), 1u);
    EXPECT_EQ(exited[0].a.serial, 2u);
}

TEST_F(TriggerPairsTest, EnterStayExitTable) {
    struct Row {
        const char* what;
        std::vector<TriggerPair> touching;
        V events;
    };
    const std::vector<Row> rows = {
        {"nothing touches", {}, {}},
        {"two arrive at once, in pair order", {pair(7, 2), pair(1, 2)}, {"enter 1-2", "enter 2-7"}},
        {"staying raises nothing", {pair(1, 2), pair(2, 7)}, {}},
        {"one leaves, another arrives: exits first", {pair(2, 7), pair(2, 9)}, {"exit 1-2", "enter 2-9"}},
        {"all leave", {}, {"exit 2-7", "exit 2-9"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(step(r.touching), r.events);
    }
}

// A step that lists only the changed colliders' pairs gives the same pairs and the same events,
// in the same order, as a step listing every pair touching now; also with pairs forgotten between
// steps and enters left undelivered (a step whose events were never flushed).
TEST(TriggerPairRules, AStepOfTheChangedPairsAnswersLikeAStepOfAllPairs) {
    std::mt19937 random(5);
    TriggerPairs whole, partial;
    std::vector<TriggerPair> touching;  // canonical
    auto take = [](TriggerPairs& p) {
        std::vector<std::string> out;
        p.flush([&](const TriggerEvent& e) { out.push_back(text(e)); });
        return out;
    };
    for (int round = 0; round < 500; ++round) {
        std::vector<bool> changed(12, false);
        for (int k = 0; k < 3; ++k) changed[random() % 12] = true;
        // The colliders that changed may now touch anything; the others keep their pairs.
        std::vector<TriggerPair> now, fresh;
        for (const TriggerPair& p : touching)
            if (!changed[p.a.id.index] && !changed[p.b.id.index]) now.push_back(p);
        for (uint32_t x = 0; x < 12; ++x) {
            if (!changed[x]) continue;
            for (uint32_t y = 0; y < 12; ++y)
                if (y != x && random() % 4 == 0) {
                    fresh.push_back(pair(x, y));
                    if (random() % 3 == 0) fresh.push_back(pair(y, x));  // listed from both sides
                }
        }
        std::vector<TriggerPair> all = now;
        all.insert(all.end(), fresh.begin(), fresh.end());
        const size_t kept = now.size();
        whole.beginStep(all, kept);
        partial.beginStepChanged(fresh, [&](ColliderId c) { return bool(changed[c.index]); });
        touching = whole.pairs();
        ASSERT_EQ(touching.size(), partial.pairs().size()) << "round " << round;
        for (size_t i = 0; i < touching.size(); ++i) ASSERT_TRUE(touching[i].sameAs(partial.pairs()[i]));
        if (round % 7 == 3) {
            const ColliderId gone = id(static_cast<uint32_t>(random() % 12));
            whole.forget(gone);
            partial.forget(gone);
            touching = whole.pairs();
        }
        if (round % 5 != 4) {
            ASSERT_EQ(take(whole), take(partial)) << "round " << round;
        }
    }
}

TEST_F(TriggerPairsTest, ForgettingRaisesExitOnceAndAComebackEntersAgain) {
    step({pair(1, 2), pair(1, 3)});
    pairs.forget(id(2));  // collider 2 disabled between steps
    EXPECT_EQ(flush(), V{"exit 1-2"});
    // Still overlapping when re-enabled (a pooled object back at the same place): enter again,
    // and no second exit for the forgotten pair.
    EXPECT_EQ(step({pair(1, 2), pair(1, 3)}), V{"enter 1-2"});
    pairs.forget(id(1));
    EXPECT_EQ(flush(), (V{"exit 1-2", "exit 1-3"}));
    EXPECT_TRUE(pairs.pairs().empty());
    EXPECT_EQ(step({}), V{});
    pairs.forget(id(42));  // unknown: nothing
    EXPECT_EQ(flush(), V{});
}

TEST_F(TriggerPairsTest, AReceiverThatDisablesItselfSettlesTheOtherContactsOfTheStep) {
    // One projectile (1) reaching two characters (2, 3) in the same step: the first hit returns it
    // to its pool, so the second character never sees it.
    onEvent = [&](const TriggerEvent& e) {
        if (e.kind == TriggerEventKind::Enter && e.pair.involves(id(1))) pairs.forget(id(1));
    };
    EXPECT_EQ(step({pair(1, 2), pair(1, 3)}), (V{"enter 1-2", "exit 1-2"}));
    onEvent = nullptr;
    EXPECT_EQ(step({}), V{});
}

TEST_F(TriggerPairsTest, TwoReceiversOfOnePickUpInOneStep) {
    // Characters 1 and 2 touch pick-up 5 together; the first taker returns it to the pool.
    onEvent = [&](const TriggerEvent& e) {
        if (e.kind == TriggerEventKind::Enter && e.pair.involves(id(5))) pairs.forget(id(5));
    };
    EXPECT_EQ(step({pair(2, 5), pair(1, 5)}), (V{"enter 1-5", "exit 1-5"}));
}

TEST_F(TriggerPairsTest, ANestedFlushLeavesTheEventsToTheOuterOne) {
    onEvent = [&](const TriggerEvent& e) {
        if (e.kind == TriggerEventKind::Enter) {
            pairs.forget(e.pair.b.id);
            pairs.flush([](const TriggerEvent&) { ADD_FAILURE() << "nested flush delivered"; });
        }
    };
    EXPECT_EQ(step({pair(1, 2)}), (V{"enter 1-2", "exit 1-2"}));
    EXPECT_EQ(pairs.queued(), 0u);
}

TEST_F(TriggerPairsTest, AThrowingReceiverDoesNotJamTheQueue) {
    onEvent = [](const TriggerEvent&) { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(step({pair(1, 2), pair(1, 3)}), std::runtime_error);
    onEvent = nullptr;
    EXPECT_EQ(flush(), V{"enter 1-3"});
    EXPECT_EQ(step({}), (V{"exit 1-2", "exit 1-3"}));
}

}  // namespace
}  // namespace engine
