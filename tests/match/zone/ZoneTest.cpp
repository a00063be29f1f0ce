/*
 * Checks the shrinking zone without a match: how its circles are laid out, how a run goes from
 * waiting to shrinking to the end, and which master data rows may shape it. A run repeats a wait
 * and a shrink per step, raising events as it goes; the fixture records them with frame, step and
 * radius, and the tests read order and timing from that list. Circles must be set up before a run
 * starts, and tests shorten their times in between. The sample health at the end uses just the
 * zone's current circle and step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "masterdata/MSP_Game_Base.h"
#include "match/zone/BattleRoyaleZone.h"
#include "match/zone/SimpleHealth.h"
#include "match/zone/Zone.h"
#include "match/zone/ZoneCircle.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace duvuzev {
namespace {

// A zone on its own object with a first marker (radius 150 at the origin) and a last one
// (radius 12 at (20, 0, 10)), a linear size curve, and every event recorded with its frame.
class ZoneTest : public engine::testing::EngineTest {
protected:
    struct Event {
        std::string name;
        int64_t frame;
        int step;
        float radius;
    };

    Zone& makeZone(int steps = 6) {
        engine::GameObject* obj = engine().createObject("Zone");
        Zone& z = obj->addComponent<Zone>();
        // Both flags are cleared before the first frame, so the zone neither starts nor lays out
        // its circles on its own; the test decides when that happens.
        z.StartupTheZoneOnStart = false;
        z.ResetupZoneCirclesOnStart = false;
        z.StepsToEnd = steps;
        auto marker = [&](const char* name, engine::Vec3 pos, float r) {
            engine::GameObject* m = engine().createObject(name, obj);
            m->transform().setLocalPosition(pos);
            auto& c = m->addComponent<ZoneCircle>();
            c.Radius = r;
            return engine::Ref<ZoneCircle>(&c);
        };
        z.FirstZoneCircle = {marker("First", {0.f, 0.f, 0.f}, 150.f)};
        z.LastZoneCircle = {marker("Last", {20.f, 0.f, 10.f}, 12.f)};
        // Listeners are attached before anything can run, so the list misses no event.
        record(z, z.Events.StartWaitingForShrinking, "StartWaiting");
        record(z, z.Events.WaitingForShrinking, "Waiting");
        record(z, z.Events.AreaStartShrinking, "AreaStart");
        record(z, z.Events.AreaIsShrinking, "AreaIs");
        record(z, z.Events.EndOfLastStep, "End");
        step();
        z.SetupCircles();
        return z;
    }
    void record(Zone& z, engine::Event<const Zone::Timer&>& ev, const char* name) {
        // The handler holds a Ref to the zone and reads step and radius at the moment of the
        // event, not when the test looks at the list.
        engine::Ref<Zone> ref(&z);
        ev.add([this, ref, name](const Zone::Timer&) {
            events.push_back({name, engine().time().frameCount, ref->CurStep(), ref->CurrentSafeZone.Radius});
        });
    }
    // The event names with repeats of the same name folded into one.
    std::vector<std::string> folded() const {
        std::vector<std::string> out;
        // Just neighbours are folded: a name that comes back after another one is listed again, so
        // a second step would show up.
        for (const Event& e : events)
            if (out.empty() || out.back() != e.name) out.push_back(e.name);
        return out;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const Event& e : events) n += e.name == name;
        return n;
    }

    // The test framework builds a new fixture for each test, so the list starts empty.
    std::vector<Event> events;
};

TEST_F(ZoneTest, CirclesAndTheirDefaultTimes) {
    Zone& z = makeZone();
    ASSERT_EQ(z.ZoneCircles.size(), 6u);
    // In-between circles sit at i / StepsToEnd of the line, the last at its end.
    for (int i = 1; i <= 4; ++i) {
        // Circle 1 sits at 1/6 of the line: 150 - 138 / 6 = 127. Circle 4 has radius 58, so the
        // final drop to 12 is 46, twice the usual 23.
        float k = static_cast<float>(i) * (1.f / 6.f);
        EXPECT_FLOAT_EQ(z.ZoneCircles[i].PositionAndRadius.Radius, 150.f + (12.f - 150.f) * k);
        EXPECT_FLOAT_EQ(z.ZoneCircles[i].PositionAndRadius.Position.x, 20.f * k);
    }
    EXPECT_EQ(z.ZoneCircles[5].PositionAndRadius.Radius, 12.f);
    for (size_t j = 0; j < 6; ++j) {
        EXPECT_EQ(z.ZoneCircles[j].StartDelay, 5.f);
        // The last circle is paired with itself, which gives it a radius difference and a shrink
        // time of 0.
        size_t next = std::min<size_t>(j + 1, 5);
        // The default is 1.5 s per unit of radius lost: circle 0 goes from 150 to 127 and takes
        // 34.5 s.
        EXPECT_EQ(z.ZoneCircles[j].ShrinkingTime,
                  (z.ZoneCircles[j].PositionAndRadius.Radius - z.ZoneCircles[next].PositionAndRadius.Radius) * 1.5f);
    }
    EXPECT_EQ(z.ZoneCircles[5].ShrinkingTime, 0.f);
    EXPECT_EQ(z.CurrentSafeZone.Radius, 150.f);
    EXPECT_FLOAT_EQ(z.NextSafeZone.Radius, z.ZoneCircles[1].PositionAndRadius.Radius);
}

TEST_F(ZoneTest, SixRadiiGiveFiveShrinksEndingOnTheLastCircle) {
    Zone& z = makeZone();
    // Five steps of 1.5 s take about 7.5 s, well within the limit of the wait below.
    for (auto& c : z.ZoneCircles) {
        c.StartDelay = 0.5f;
        c.ShrinkingTime = 1.f;
    }
    // Starts from a radius that belongs to no circle, to show that the first wait does not keep
    // it.
    z.CurrentSafeZone.Radius = BattleRoyaleZone::kEnlargedRadius;
    z.StartWaitingForNewSafeZone();
    // The first wait takes the current circle back from 1000 to circle 0 at once.
    EXPECT_EQ(z.CurrentSafeZone.Radius, 150.f);
    ASSERT_TRUE(runUntil([&] { return count("End") > 0; }, 60 * 20));
    EXPECT_EQ(count("AreaStart"), 5);
    EXPECT_EQ(count("StartWaiting"), 5);
    EXPECT_EQ(count("End"), 1);
    // The index of the last of six circles, reached after five shrinks.
    EXPECT_EQ(z.CurStep(), 5);
    EXPECT_EQ(z.CurrentSafeZone.Radius, 12.f);
    EXPECT_EQ(z.CurrentSafeZone.Position, z.ZoneCircles[5].PositionAndRadius.Position);
    EXPECT_TRUE(z.IsShrinking()) << "stays true after the last step";
    // More frames after the end must not raise the end event again.
    step(30);
    EXPECT_EQ(count("End"), 1);
    EXPECT_FALSE(z.running());
}

TEST_F(ZoneTest, OneStepInOrderWithTheShrinkAFrameAfterTheWaitAndLandingOnTarget) {
    Zone& z = makeZone(2);
    // Two circles leave a single step, so the event list covers one wait and one shrink.
    ASSERT_EQ(z.ZoneCircles.size(), 2u);
    z.ZoneCircles[0].StartDelay = 0.25f;
    z.ZoneCircles[0].ShrinkingTime = 0.5f;
    z.StartWaitingForNewSafeZone();
    ASSERT_TRUE(runUntil([&] { return count("End") > 0; }, 600));
    EXPECT_EQ(folded(), (std::vector<std::string>{"StartWaiting", "Waiting", "AreaStart", "AreaIs", "End"}));
    int64_t lastWait = 0, shrinkStart = 0;
    // Waiting repeats during the wait, and overwriting keeps the frame of its last call.
    for (const Event& e : events) {
        if (e.name == "Waiting") lastWait = e.frame;
        if (e.name == "AreaStart") shrinkStart = e.frame;
    }
    EXPECT_EQ(shrinkStart, lastWait + 1);
    // The step has already moved on when the end event is raised, so its listeners see 1, not 0.
    EXPECT_EQ(events.back().step, 1);
    // The last shrink update has a >= 1: the circle is exactly the target.
    const Event* lastShrink = nullptr;
    for (const Event& e : events)
        if (e.name == "AreaIs") lastShrink = &e;
    ASSERT_NE(lastShrink, nullptr);
    EXPECT_EQ(lastShrink->radius, 12.f);
}

TEST_F(ZoneTest, AShrinkTimeOfZeroEndsItsStepAtOnceWithoutMoving) {
    Zone& z = makeZone(3);
    ASSERT_EQ(z.ZoneCircles.size(), 3u);
    z.ZoneCircles[0].StartDelay = 0.1f;
    z.ZoneCircles[0].ShrinkingTime = 0.f;
    // A long second wait holds the zone there, so the values checked below belong to the start of
    // step 1.
    z.ZoneCircles[1].StartDelay = 10.f;
    z.StartWaitingForNewSafeZone();
    ASSERT_TRUE(runUntil([&] { return z.CurStep() == 1; }, 120));
    EXPECT_EQ(count("AreaIs"), 0);
    // A skipped shrink does not jump to its target; the radius stays at 150 instead of taking
    // circle 1's value.
    EXPECT_EQ(z.CurrentSafeZone.Radius, 150.f);
    // The next wait aims at the following circle, from the unchanged one.
    EXPECT_EQ(z.NextSafeZone.Radius, 12.f);
    EXPECT_FALSE(z.IsShrinking());
}

TEST_F(ZoneTest, StoppingChangesNoValue) {
    Zone& z = makeZone();
    // The delays alone are shortened. The first shrink keeps its 34.5 s, so the stop falls in the
    // middle of it.
    for (auto& c : z.ZoneCircles) c.StartDelay = 0.1f;
    z.StartWaitingForNewSafeZone();
    step(20);
    float r = z.CurrentSafeZone.Radius;
    int s = z.CurStep();
    z.StopAll();
    step(60);
    EXPECT_FALSE(z.running());
    EXPECT_EQ(z.CurrentSafeZone.Radius, r);
    EXPECT_EQ(z.CurStep(), s);
}

// The sample health: one tick a second while outside the current circle, CurStep + 1 each.
TEST_F(ZoneTest, TheSampleHealthLosesATickASecondOutsideTheCircle) {
    Zone& z = makeZone();
    // The zone is never started, so the circle written here stays put and the step stays 0, which
    // makes a tick cost 1.
    z.CurrentSafeZone.Position = engine::Vec3(0.f);
    z.CurrentSafeZone.Radius = 10.f;
    engine::GameObject* obj = engine().createObject("Sample");
    auto& text = obj->addComponent<engine::Text>();
    auto& h = obj->addComponent<SimpleHealth>();
    h.zone = &z;
    h.healthText = &text;
    // Distance 5 from the centre, against a radius of 10.
    obj->transform().setPosition({3.f, 0.f, 4.f});  // inside
    step();
    EXPECT_EQ(text.text(), "Health: <color=green>");
    advance(2.0);
    EXPECT_EQ(h.health, 100.f);
    obj->transform().setPosition({30.f, 0.f, 0.f});  // outside
    // The first tick falls in the first frame outside, with no second of waiting before it.
    step();
    EXPECT_EQ(h.health, 99.f);
    EXPECT_EQ(text.text(), "Health: <color=green>99</color>");
    advance(0.5);
    EXPECT_EQ(h.health, 99.f);  // the next tick waits its second
    // Together with the 0.5 s before, this makes 1.1 s since the first tick, enough for one more.
    advance(0.6);
    EXPECT_EQ(h.health, 98.f);
    h.health = 26.f;
    advance(1.1);
    EXPECT_EQ(text.text(), "Health: <color=red>25</color>");  // green only above 25
    h.health = 1.f;
    // Taken while the object still lives. After it is destroyed the raw pointer and the references
    // to its components must not be used, but this handle reads as empty.
    engine::ObjectRef ref(obj);
    advance(1.1);
    EXPECT_FALSE(ref.get());  // destroyed at 0
}

TEST(ZoneRow, TheSetUpRefusesRowsThatCannotShapeAZone) {
    auto row = [](std::vector<int32_t> radii, std::vector<float> waits, std::vector<float> shrinks) {
        MSP_Game_Base r;
        r.Key = "Game_Base_MapSizeControl_FreeForAll";
        r.Var_list_int_0 = radii;
        r.Var_list_float_0 = waits;
        r.Var_list_float_1 = shrinks;
        return r;
    };
    struct Case {
        MSP_Game_Base r;
        bool ok;
    } cases[] = {
        {row({150, 110, 80}, {20, 20, 15}, {30, 25}), true},
        {row({150, 110}, {}, {}), true},  // shorter lists keep the defaults
        {row({150}, {}, {}), false},
        {row({}, {}, {}), false},
        {row({150, 110}, {20, 20, 20}, {}), false},
        {row({150, 110}, {}, {1, 2, 3}), false},
    };
    for (const Case& c : cases) {
        if (c.ok) EXPECT_NO_THROW(BattleRoyaleZone::CheckZoneRow(c.r));
        else EXPECT_THROW(BattleRoyaleZone::CheckZoneRow(c.r), std::runtime_error);
    }
}

}  // namespace
}  // namespace duvuzev
