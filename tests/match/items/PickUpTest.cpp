/*
 * Exercises pick-ups lying in the arena, the roulette that a random box starts, and the single
 * item slot that the roulette fills. Items come out of their pools into the drop manager's
 * containers, and a character or a plain object is then moved onto them so that stepping the match
 * produces the contact. What happened is read back from the container, the item's active flag, the
 * toucher's counters and the roulette state. Later tests leave the contact out and drive the
 * roulette or the slot directly, including hiding and showing the in-match screen around them.
 */
#include <gtest/gtest.h>

#include <string>

#include "match/MatchRig.h"
#include "match/bot/Player_AIBot.h"
#include "match/items/ActionItemTrigger.h"
#include "match/items/Gem_X.h"
#include "match/items/HealingKit_X.h"
#include "match/items/ItemRoulette.h"
#include "match/items/PickUp.h"
#include "match/items/RandomBox_X.h"
#include "match/items/StarPoint_X.h"
#include "platform/physics/Collider.h"
#include "platform/pool/Pools.h"
#include "platform/ui/RectTransform.h"

namespace duvuzev {
namespace {

using engine::Vec3;
using Kind = ActionItemTrigger::ActionItemType;

enum class Item { Gem2, Star, Kit, Box };
// User, Bot and Dead are characters; NoPlayer is an object with a collider but no Player. Dead is
// the same bot as Bot with its dead flag set.
enum class Taker { User, Bot, Dead, NoPlayer };

const char* name(Item i) {
    switch (i) {
    case Item::Gem2: return "Gem_2";
    case Item::Star: return "StarPoint_0";
    case Item::Kit: return "HealingKit_0";
    default: return "RandomBox_0";
    }
}

class PickUpTest : public testing::MatchRig {
protected:
    void SetUp() override {
        start();
        // With the AI running, a bot could walk onto a test's item and take it before the intended
        // toucher does.
        for (Player* b : bots()) b->playerAIBot->Stop_AI();
        parkBots(2);
        hub->itemDropManager->AllDestroy();  // only the test's own pick-ups
        // The two touchers wait in opposite corners, well away from the spots near the centre
        // where the contact tests spawn their items.
        place(user(), {-40.f, 0.f, -40.f});
        place(*bots()[0], {40.f, 0.f, 40.f});
        step(2);
    }

    // The parent that an item of this kind lies under while it is in the arena. Its child count
    // tells whether the item is still there, which works because SetUp has emptied the drops
    // first.
    engine::GameObject* container(Item i) {
        ItemDropManager& m = *hub->itemDropManager;
        switch (i) {
        case Item::Gem2: return m.gemPos[2].get();
        case Item::Star: return m.starPointPos.get();
        case Item::Kit: return m.healingKitPos.get();
        default: return m.randomBoxPos.get();
        }
    }
    const char* pool(Item i) {
        switch (i) {
        case Item::Gem2: return Gem_X::kPool;
        case Item::Star: return StarPoint_X::kPool;
        case Item::Kit: return HealingKit_X::kPool;
        default: return RandomBox_X::kPool;
        }
    }
    // The item is moved after it has been spawned, so the position is set on an object that
    // already sits under its container.
    engine::GameObject* spawn(Item i, Vec3 at) {
        engine::GameObject* o = engine::Pools::of(engine()).get(pool(i))->spawn(name(i), container(i));
        o->transform().setPosition(at);
        return o;
    }
    ItemRoulette& roulette() { return *hub->itemRoulette; }
};

// Every pick-up kind against every kind of toucher.
TEST_F(PickUpTest, WhatEachKindDoesForEachToucher) {
    for (Item item : {Item::Gem2, Item::Star, Item::Kit, Item::Box}) {
        for (Taker taker : {Taker::User, Taker::Bot, Taker::Dead, Taker::NoPlayer}) {
            SCOPED_TRACE(std::string(name(item)) + " taker " + std::to_string(int(taker)));
            Player& u = user();
            Player& b = *bots()[0];
            // A null pointer selects the crate path in the rest of the loop, so each use of p
            // below is guarded by it.
            Player* p = taker == Taker::User ? &u : taker == Taker::Bot || taker == Taker::Dead ? &b : nullptr;
            const Vec3 at{0.f, 0.f, 10.f};
            engine::GameObject* thing = nullptr;
            if (p) {
                p->isDead = taker == Taker::Dead;
                // A low starting value leaves room for healing to show: the kit check further down
                // compares against this same 10.
                p->status->Status_Type_Current_HP = 10;
            } else {
                thing = engine().createObject("Crate");
                thing->addComponent<engine::Collider>(engine::ColliderShape::box({0.5f, 0.5f, 0.5f}), false,
                                                      Vec3(0.f, 0.5f, 0.f));
                // The crate is built 30 units beyond the item's spot and moved in later, so it
                // arrives there just as a character would.
                thing->transform().setPosition({0.f, 0.f, 40.f});
            }
            step();
            // The same characters serve case after case and keep their counters, so results are
            // checked as differences. The dead bot, for example, starts its gem case with the gem
            // it took while alive.
            const int gems = p ? p->getGemCount[2] : 0, stars = p ? p->starPointCount : 0, score = p ? p->currentScore : 0;
            const double gold = p ? p->currentGold : 0;
            engine::GameObject* obj = spawn(item, at);
            if (p) place(*p, at);
            else thing->transform().setPosition(at);
            step(3);
            const bool taken = taker == Taker::User || taker == Taker::Bot;
            // An item that is taken leaves its container as well as going inactive. The exact 0 or
            // 1 holds only if the previous case left nothing behind.
            EXPECT_EQ(container(item)->childCount(), taken ? 0 : 1);
            EXPECT_EQ(obj->activeSelf(), !taken);
            if (item == Item::Gem2 && p) {
                const double rate = p->status->Status_Type_BattleGetGold_Rate;
                EXPECT_EQ(p->getGemCount[2], gems + (taken ? 1 : 0));
                EXPECT_EQ(p->currentScore, score + (taken ? 40 : 0));
                // A gem of this kind is worth 5 gold before the character's bonus rate; a rate of
                // 0.5 would make it 7.5.
                EXPECT_DOUBLE_EQ(p->currentGold, gold + (taken ? 5.0 * (1.0 + rate) : 0.0));
            }
            if (item == Item::Star && p) {
                // A bot removes the star from the arena like the user does, but its star count
                // stays unchanged.
                EXPECT_EQ(p->starPointCount, stars + (taker == Taker::User ? 1 : 0));
            }
            if (item == Item::Kit && p) {
                EXPECT_EQ(p->status->Status_Type_Current_HP > 10, taken);
            }
            if (item == Item::Box) {
                // A bot uses up the box without starting a spin. The one second waited below
                // outlasts the user's spin, so the bot's case that follows does not find the
                // roulette still looping.
                EXPECT_EQ(roulette().itemRouletteState == ItemRoulette::ItemRouletteState::Looping, taker == Taker::User);
            }
            // Clean up for the next case.
            advance(1.0);
            // A taken item has already gone back, so just the untouched ones are returned here;
            // left lying, they would raise the next case's child count to 2.
            if (!taken) PickUp::Return(*obj, pool(item));
            if (p) {
                p->isDead = false;
                // Moved back to its corner, the character is not standing on the spot when the
                // next item spawns there.
                place(*p, p == &u ? Vec3(-40.f, 0.f, -40.f) : Vec3(40.f, 0.f, 40.f));
            }
            if (thing) engine().destroy(thing);
            step(2);
        }
    }
    EXPECT_EQ(faultCount(), 0u);
}

TEST_F(PickUpTest, AGemTouchedByTwoInOneStepIsTakenOnce) {
    Player& u = user();
    Player& b = *bots()[0];
    const Vec3 at{0.f, 0.f, 10.f};
    spawn(Item::Gem2, at);
    step();
    place(u, at);
    place(b, at + Vec3(0.3f, 0.f, 0.f));
    step(3);
    EXPECT_EQ(container(Item::Gem2)->childCount(), 0);
    // The sum is checked because either of the two may win the contact; a gem counted for both
    // would give 2.
    EXPECT_EQ(u.getGemCount[2] + b.getGemCount[2], 1);
    EXPECT_EQ(engine::Pools::of(engine()).get(Gem_X::kPool)->spawnedCount(), 0);
}

TEST_F(PickUpTest, APickUpVanishesOutsideTheCurrentCircleButNotOnItsEdge) {
    zone().CurrentSafeZone.Position = Vec3(0.f);
    zone().CurrentSafeZone.Radius = 20.f;
    // The star lies at distance 20, exactly the radius, and must stay; the kit at 20.5 must go.
    // The different kinds use separate pools and containers.
    engine::GameObject* edge = spawn(Item::Star, {20.f, 0.f, 0.f});
    engine::GameObject* out = spawn(Item::Kit, {0.f, 0.f, 20.5f});
    engine::GameObject* in = spawn(Item::Gem2, {0.f, 0.f, 5.f});
    advance(1.2);
    EXPECT_TRUE(edge->activeSelf());
    EXPECT_FALSE(out->activeSelf());
    EXPECT_EQ(out->parent(), hub->tempPos.get());
    EXPECT_TRUE(in->activeSelf());
}

// ---------------------------------------------------------------- roulette and the held item

TEST_F(PickUpTest, ASeededSpinGrantsItsStartIndexWhenTheLastMoveEnds) {
    // This is a copy of the engine's generator, so drawing from it predicts the spin's draw
    // without advancing the real one. It holds as long as nothing else draws before the roulette
    // does.
    engine::Random predict = engine().random();
    const int expected = predict.range(0, ActionItemTrigger::kKindCount);
    ActionItemTrigger& slot = *user().actionItemTrigger;
    roulette().RunRoulette();
    EXPECT_EQ(roulette().itemRouletteState, ItemRoulette::ItemRouletteState::Looping);
    // The last move ends at 0.5 + 0.2 = 0.7 s, so 0.65 s is just too early for the grant and the
    // next 0.1 s passes it.
    advance(0.65);
    EXPECT_EQ(slot.currentActionItemCount, 0);
    advance(0.1);  // the last 0.2 s move began at 0.5 s
    EXPECT_EQ(slot.currentActionItemCount, 1);
    EXPECT_EQ(static_cast<int>(slot.currentActionItemType), expected);
    EXPECT_EQ(roulette().itemRouletteState, ItemRoulette::ItemRouletteState::Ready);
}

TEST_F(PickUpTest, OneSpinAtATimeAndNoneWhileHidden) {
    ActionItemTrigger& slot = *user().actionItemTrigger;
    roulette().RunRoulette();
    advance(0.3);
    roulette().RunRoulette();  // a second box 0.3 s later
    advance(1.0);
    EXPECT_EQ(slot.currentActionItemCount, 1);
    EXPECT_EQ(roulette().itemRouletteState, ItemRoulette::ItemRouletteState::Ready);

    // Cut by hiding the screen: nothing granted, and Ready again for a later match.
    slot.Clear();
    // The slot was emptied first, so a count of 0 after the cut proves that this spin granted
    // nothing. Hiding at 0.3 s falls well before the grant at 0.7 s.
    roulette().RunRoulette();
    advance(0.3);
    hub->inGame_UI->setActive(false);
    EXPECT_EQ(roulette().itemRouletteState, ItemRoulette::ItemRouletteState::Ready);
    roulette().RunRoulette();  // hidden: does nothing
    advance(1.0);
    EXPECT_EQ(slot.currentActionItemCount, 0);
    hub->inGame_UI->setActive(true);
    roulette().RunRoulette();
    advance(1.0);
    EXPECT_EQ(slot.currentActionItemCount, 1);
}

TEST_F(PickUpTest, TheHeldItemFiresOnceAndTheSlotEmpties) {
    ActionItemTrigger& slot = *user().actionItemTrigger;
    slot.SetItem(Kind::Gold);
    const double gold = user().currentGold;
    slot.Action();
    // The amount is random, so the test checks bounds instead of one value.
    EXPECT_GE(user().currentGold, gold + 50);  // the shipped range [50, 151)
    EXPECT_LT(user().currentGold, gold + 151);
    EXPECT_EQ(slot.currentActionItemType, Kind::None);
    const double after = user().currentGold;
    logs().clear();
    slot.Action();  // nothing held: only the log line
    EXPECT_EQ(user().currentGold, after);
    EXPECT_EQ(slot.currentActionItemCount, 0);
}

TEST_F(PickUpTest, EachItemActsOnTheUserOnly) {
    Player& u = user();
    Player& b = *bots()[0];
    // Heal.
    for (Player* p : {&u, &b}) p->status->Status_Type_Current_HP = 10;
    for (Player* p : {&u, &b}) {
        // The bot really holds and fires the item here; what is tested is that firing it has no
        // effect on a character other than the user.
        p->actionItemTrigger->SetItem(Kind::HealKit);
        p->actionItemTrigger->Action();
    }
    EXPECT_GT(u.status->Status_Type_Current_HP, 10);
    EXPECT_EQ(b.status->Status_Type_Current_HP, 10);
    // Dash.
    for (Player* p : {&u, &b}) {
        p->actionItemTrigger->SetItem(Kind::Dash);
        p->actionItemTrigger->Action();
    }
    EXPECT_TRUE(u.isDash);
    EXPECT_FALSE(b.isDash);
    // Giant forms: the form's model for its duration.
    advance(2.0);
    for (Kind k : {Kind::Gorvash, Kind::Drakmor}) {
        u.actionItemTrigger->SetItem(k);
        u.actionItemTrigger->Action();
        step();
        const char* model = k == Kind::Gorvash ? "Gorvash_0" : "Drakmor_0";
        // Drakmor is fired one step after Gorvash, while that form still runs, so a single child
        // shows that the new model replaced the former one instead of joining it.
        ASSERT_EQ(u.modelPos->childCount(), 1);
        EXPECT_EQ(u.modelPos->child(0)->name(), model);
    }
    b.actionItemTrigger->SetItem(Kind::Drakmor);
    b.actionItemTrigger->Action();
    step();
    EXPECT_NE(b.modelPos->child(0)->name(), "Drakmor_0");
    EXPECT_EQ(faultCount(), 0u);
}

TEST_F(PickUpTest, AChargeKeptIntoTheNextMatchIsShownOnTheButton) {
    // No step of the match cycle clears a charge: a new set-up keeps it, and when the in-match
    // screen is shown again its icon rests in the window.
    user().actionItemTrigger->SetItem(Kind::Gorvash);
    // The screen is hidden before the set-up and shown after it, because the icon's place is
    // checked as a result of showing the screen.
    hub->inGame_UI->setActive(false);
    user().Init(GameDefine::PlayerType::Player);
    EXPECT_EQ(user().actionItemTrigger->currentActionItemType, Kind::Gorvash);
    EXPECT_EQ(user().actionItemTrigger->currentActionItemCount, 1);
    hub->inGame_UI->setActive(true);
    auto anchored = [](const engine::ObjectRef& o) {
        return o->getComponent<engine::RectTransform>()->layout().anchoredPosition;
    };
    const auto& icons = roulette().itemIcons;
    for (size_t i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE(i);
        // Icons are indexed by the item type's value. The held kind rests at the window's origin,
        // while the others wait at the start position.
        if (static_cast<int>(i) == static_cast<int>(Kind::Gorvash)) EXPECT_EQ(anchored(icons[i]), engine::Vec2(0.f));
        else EXPECT_EQ(anchored(icons[i]), anchored(roulette().startPos));
    }
    // Without a charge every icon waits at the start.
    user().actionItemTrigger->Clear();
    // Hiding and showing again repeats the placement, this time with an empty slot.
    hub->inGame_UI->setActive(false);
    hub->inGame_UI->setActive(true);
    for (const auto& icon : icons) EXPECT_EQ(anchored(icon), anchored(roulette().startPos));
}

}  // namespace
}  // namespace duvuzev
