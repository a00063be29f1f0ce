#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/InputActions.h"
#include "platform/input/TouchManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// What a reader sees of Action2 in its onUpdate: "P" pressed this frame, "R" released this
// frame, "H" held; "-" for nothing.
struct Reader : Component {
    std::vector<std::string> frames;
    void onUpdate() override {
        const ButtonAction& b = InputActions::of(engine()).action2();
        std::string s;
        if (b.wasPressedThisFrame()) s += 'P';
        if (b.wasReleasedThisFrame()) s += 'R';
        if (b.isPressed()) s += 'H';
        frames.push_back(s.empty() ? "-" : s);
    }
};

class InputActionsTest : public engine::testing::EngineTest {
protected:
    InputActionsTest() : actions(InputActions::of(engine())) {
        reader = &engine().createObject("Reader")->addComponent<Reader>();
    }
    InputActions& actions;
    Reader* reader = nullptr;
};

TEST_F(InputActionsTest, ButtonEdgesAcrossSources) {
    uint32_t a = actions.addSource(), b = actions.addSource();
    struct Op {
        uint32_t source;
        bool held;
    };
    // Each row: the feeds made before one frame, and what the reader sees in it.
    struct Row {
        std::vector<Op> ops;
        std::string seen;
    };
    std::vector<Row> rows = {
        {{{a, true}}, "PH"},
        {{}, "H"},
        {{{b, true}}, "H"},            // a second holder: no new press
        {{{a, false}}, "H"},           // one holder left
        {{{b, false}}, "R"},
        {{}, "-"},
        {{{a, true}, {a, false}}, "PR"},  // a tap between two frames is seen whole
        {{{a, true}, {a, true}}, "PH"},   // holding twice is holding once
        {{{a, false}}, "R"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        for (const Op& op : rows[i].ops) actions.setButton(op.source, ActionButton::Action2, op.held);
        step();
        EXPECT_EQ(reader->frames.back(), rows[i].seen) << "row " << i;
    }
    EXPECT_FALSE(actions.action1().isPressed());  // the other button never moved
}

TEST_F(InputActionsTest, KeyboardDrivesTheSameActions) {
    engine().input().press(Key::Space);
    engine().input().press(Key::W);
    engine().input().press(Key::D);
    step();
    EXPECT_EQ(reader->frames.back(), "PH");
    ASSERT_TRUE(actions.direction().active());
    EXPECT_NEAR(actions.direction().value().x, std::sqrt(0.5f), 1e-5f);  // diagonal: unit length
    EXPECT_NEAR(actions.direction().value().y, std::sqrt(0.5f), 1e-5f);

    engine().input().press(Key::Left);  // left and D cancel out
    engine().input().release(Key::W);
    engine().input().release(Key::Space);
    engine().input().press(Key::E);
    step();
    EXPECT_EQ(reader->frames.back(), "R");
    EXPECT_TRUE(actions.action1().isPressed());
    EXPECT_FALSE(actions.direction().active());
}

TEST_F(InputActionsTest, DirectionFollowsTheLatestActiveSource) {
    uint32_t stick = actions.addSource();
    engine().input().press(Key::Up);
    step();
    actions.setDirection(stick, {0.5f, 0.f});
    EXPECT_EQ(actions.direction().value(), Vec2(0.5f, 0.f));
    step();  // the held key does not take the direction back
    EXPECT_EQ(actions.direction().value(), Vec2(0.5f, 0.f));
    actions.setDirection(stick, {2.f, -3.f});
    EXPECT_EQ(actions.direction().value(), Vec2(1.f, -1.f));  // clamped per axis
    actions.setDirection(stick, {NAN, 0.f});                   // not a direction: inactive
    EXPECT_EQ(actions.direction().value(), Vec2(0.f, 1.f));
    engine().input().release(Key::Up);
    step();
    EXPECT_FALSE(actions.direction().active());
    EXPECT_EQ(actions.direction().value(), Vec2(0.f, 0.f));
}

TEST_F(InputActionsTest, TouchControlsOffReleasesAndDropsFeeds) {
    auto& touch = engine().createObject("TouchKit")->addComponent<TouchManager>();
    uint32_t s = actions.addSource();
    actions.setButton(s, ActionButton::Action2, true);
    actions.setDirection(s, {0.f, 1.f});
    step();
    touch.setControlsEnabled(false);
    touch.setControlsEnabledOnTouch(false);
    EXPECT_FALSE(actions.enabled());
    EXPECT_FALSE(actions.direction().active());
    step();
    EXPECT_EQ(reader->frames.back(), "R");

    actions.setButton(s, ActionButton::Action2, true);  // dropped while off
    actions.setDirection(s, {1.f, 0.f});
    engine().input().press(Key::Space);
    step();
    EXPECT_EQ(reader->frames.back(), "-");
    EXPECT_FALSE(actions.direction().active());

    touch.setControlsEnabled(true);  // one flag is not enough
    EXPECT_FALSE(actions.enabled());
    touch.setControlsEnabledOnTouch(true);
    EXPECT_TRUE(actions.enabled());
    step();  // the key still down is read again
    EXPECT_EQ(reader->frames.back(), "PH");
}

TEST_F(InputActionsTest, RemovedSourceLetsGo) {
    uint32_t s = actions.addSource();
    actions.setButton(s, ActionButton::Action1, true);
    actions.setDirection(s, {0.f, -1.f});
    actions.removeSource(s);
    EXPECT_FALSE(actions.action1().isPressed());
    EXPECT_TRUE(actions.action1().wasReleasedThisFrame());
    EXPECT_FALSE(actions.direction().active());
}

}  // namespace
