// Validation of the shipped balance tables (made by the build from data/balance/*.csv):
// every row the game names exists and every list is long enough for the positions and
// indices its readers use. A failure names the row to mend.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <set>

#include "masterdata/MSPManager.h"

using namespace duvuzev;

namespace {

// The tests share one store and only read from it, so their order does not matter. A test must not
// change a table, or the tests after it would see the change.
class ShippedTables : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one, so the store is built a
    // single time.
    static void SetUpTestSuite() { store_ = new MSPManager(); }
    static void TearDownTestSuite() {
        delete store_;
        store_ = nullptr;
    }

    // Looks a row up by key and reports a missing one itself with a non-fatal failure. The test
    // goes on with a null pointer, so callers must check the result before using it, but need not
    // report it again.
    template <class T>
    std::shared_ptr<const T> row(const std::string& key) {
        auto r = store_->table<T>()->find(key);
        if (!r) ADD_FAILURE() << "row " << key << " is missing from table " << T::kTableName;
        return r;
    }
    std::shared_ptr<const MSP_Game_Base> base(const std::string& key) { return row<MSP_Game_Base>(key); }

    static MSPManager* store_;
};

MSPManager* ShippedTables::store_ = nullptr;

// Lists can be null as well as short, so the tests measure a list here before they index into it.
template <class T>
size_t len(const MSPList<T>& l) {
    return MSPSize(l);
}

// The finite check is there for infinity, which would pass the comparison with 0. NaN fails either
// way.
bool finitePositive(float v) { return std::isfinite(v) && v > 0.0f; }

// Rows that must exist in the Status_Type table, whatever the growth lines and characters refer
// to. A key added here is also held to the default, rounding and text rules of
// StatusDefaultsAndDisplayRules.
const char* const kStatusRows[] = {
    "Status_Type_ATK", "Status_Type_DEF", "Status_Type_HP", "Status_Type_MoveSpeed", "Status_Type_ComboATK_Rate",
    "Status_Type_HPRecovery_Rate", "Status_Type_BattleGetGold_Rate", "Status_Type_OfflineRewardGold_Min",
    "Status_Type_ATK_Rate", "Status_Type_DEF_Rate", "Status_Type_HP_Rate", "Status_Type_DashDuration",
    "Status_Type_DashSpeed_Rate", "Status_Type_DashChargeTime", "Status_Type_AttackDelay", "Status_Type_WeaponCount",
    "Status_Type_WeaponCountMax", "Status_Type_WeaponAttackDistance", "Status_Type_WeaponFlightSpeed",
    "Status_Type_WeaponRecoverySpeed", "Status_Type_Current_HP", "Status_Type_Current_HP_Rate", "Status_Type_Push",
    "Status_Type_Push_Resist"};

// The bonus keys a character may name (the status set-up adds only these; "0" is an empty slot).
const std::set<std::string> kBonusKeys = {"0", "Status_Type_ATK_Rate", "Status_Type_DashSpeed", "Status_Type_HP_Rate",
                                          "Status_Type_WeaponAttackDistance", "Status_Type_DEF_Rate",
                                          "Status_Type_WeaponCountMax"};

}  // namespace

// A table that came out empty shows up here by its getter, which tells it apart from a table that
// merely lacks one of the rows the other tests ask for.
TEST_F(ShippedTables, EveryTableLoadsAndIsNotEmpty) {
    EXPECT_FALSE(store_->GetDataList_Status_Type()->empty());
    EXPECT_FALSE(store_->GetDataList_Status_Growth()->empty());
    EXPECT_FALSE(store_->GetDataList_MSP_Character()->empty());
    EXPECT_FALSE(store_->GetDataList_Game_Base()->empty());
    EXPECT_FALSE(store_->GetDataList_AI_Type()->empty());
    EXPECT_FALSE(store_->GetDataList_Item_ETC()->empty());
    EXPECT_FALSE(store_->GetDataList_InGameAction_Type()->empty());
}

TEST_F(ShippedTables, StatusDefaultsAndDisplayRules) {
    for (const char* key : kStatusRows) {
        auto r = row<MSP_Status_Type>(key);
        // row() has already recorded the failure, so the loop just moves on and the remaining keys
        // are still checked.
        if (!r) continue;
        EXPECT_TRUE(std::isfinite(r->DefaultStatus)) << key;
        EXPECT_GE(r->RoundingDigit, 0) << key;
        // The null test has to come first, because the text is dereferenced to see whether it is
        // empty.
        EXPECT_TRUE(r->SimpleText_Key && !r->SimpleText_Key->empty()) << key;
    }
    // Values that divide or time things must be positive.
    for (const char* key : {"Status_Type_HP", "Status_Type_MoveSpeed", "Status_Type_AttackDelay", "Status_Type_WeaponCount",
                            "Status_Type_WeaponCountMax", "Status_Type_WeaponRecoverySpeed",
                            "Status_Type_WeaponFlightSpeed", "Status_Type_DashDuration", "Status_Type_DashChargeTime"})
        if (auto r = row<MSP_Status_Type>(key)) {
            // Infinity would pass this comparison, but these keys are also in kStatusRows, so the
            // loop above has already tested that their defaults are finite.
            EXPECT_GT(r->DefaultStatus, 0.0f) << key;
        }
}

TEST_F(ShippedTables, GrowthLinesHaveTargetsAndFinitePrices) {
    for (int i = 0; i < 8; ++i) {
        std::string key = "Status_Growth_" + std::to_string(i);
        auto g = row<MSP_Status_Growth>(key);
        if (!g) continue;
        // Fatal because the next line dereferences the text. It ends the whole test, so growth
        // lines after this one go unchecked until the row is mended.
        ASSERT_TRUE(g->StatusType) << key;
        EXPECT_TRUE(store_->GetDataList_Status_Type(*g->StatusType)) << key << " names no status row " << *g->StatusType;
        EXPECT_GT(g->MaxLV, 0) << key;
        EXPECT_NE(g->LVUpUseGold_Var_1, 0.0f) << key << ": LVUpUseGold_Var_1 divides the level";
        // Prices from level 1 up to one level past the maximum (the popup shows the next price).
        for (int lv = 1; lv <= g->MaxLV + 100; ++lv) {
            // The bound takes in levels 1 to MaxLV + 100, so a MaxLV of 50 tries 150 prices.
            float x = static_cast<float>(lv) / g->LVUpUseGold_Var_1;
            // With x = level / Var_1, the price is x^Var_2 / x^Var_3 + Var_0. For Var_0 5, Var_1
            // 10, Var_2 3 and Var_3 1, level 20 gives x = 2 and a price of 8 / 2 + 5 = 9. The
            // powers are taken separately in float, so either can overflow even where their
            // quotient would be small.
            float cost = std::pow(x, g->LVUpUseGold_Var_2) / std::pow(x, g->LVUpUseGold_Var_3) + g->LVUpUseGold_Var_0;
            // Written as a negated condition so that NaN, which fails every ordered comparison, is
            // caught along with infinity, zero and negative prices. The break keeps a bad line to
            // one message instead of one per level.
            if (!(std::isfinite(cost) && cost > 0.0f)) {
                ADD_FAILURE() << key << ": the price of level " << lv << " is " << cost;
                break;
            }
        }
    }
}

TEST_F(ShippedTables, CharactersAreObtainableAndTheirBonusesUsable) {
    auto table = store_->GetDataList_MSP_Character();
    auto first = row<MSP_Character>("Character_0");
    if (first) {
        EXPECT_EQ(first->GetType, 4) << "Character_0 must be free";
    }
    // Gathers each GetType value met in the table, so that the last check can tell which of the
    // four ways has no character.
    std::set<int> ways;
    for (const auto& [key, c] : *table) {
        // This loop walks the table itself instead of going through row(), so a key that is
        // present with a null record has to be caught here before it is dereferenced.
        if (!c) {
            ADD_FAILURE() << key << " is a null record";
            continue;
        }
        ways.insert(c->GetType);
        // Types 1 to 3 need a positive GetType_Var0. For type 4, and for a value outside 1 to 4,
        // the amount is not looked at.
        if (c->GetType >= 1 && c->GetType <= 3) {
            EXPECT_GT(c->GetType_Var0, 0.0f) << key;
        }
        EXPECT_TRUE(c->ModelKeys && !c->ModelKeys->empty()) << key;
        EXPECT_TRUE(c->DefaultWeapon && !c->DefaultWeapon->empty()) << key;
        // Fatal, and it leaves the whole test: later characters and the check of the four ways are
        // skipped as well.
        ASSERT_GE(len(c->StatusType), 3u) << key << ": the character list shows three bonuses";
        // The two lists are matched by index, so a missing entry in one would leave a bonus
        // without its value or a value without its bonus.
        EXPECT_EQ(len(c->StatusType), len(c->BaseStatus_Var_0)) << key << ": StatusType and BaseStatus_Var_0 pair up";
        for (size_t j = 0; j < len(c->StatusType); ++j) {
            const MSPText& s = (*c->StatusType)[j];
            ASSERT_TRUE(s) << key << " StatusType[" << j << "]";
            EXPECT_TRUE(kBonusKeys.count(*s)) << key << " StatusType[" << j << "] " << *s << " is no bonus key";
            // The first three slots face a stricter rule than the rest: besides being a bonus key,
            // the text must name a Status_Type row. "0" therefore passes there only if the table
            // has a row with that key, while from the fourth slot on it needs no row.
            if (j < 3) {
                EXPECT_TRUE(store_->GetDataList_Status_Type(*s)) << key << " shows " << *s << ", which is no row";
            }
        }
    }
    for (int way : {1, 2, 3, 4}) EXPECT_TRUE(ways.count(way)) << "no character is obtained with GetType " << way;
}

TEST_F(ShippedTables, BotProfilesCoverEveryBotType) {
    auto table = store_->GetDataList_AI_Type();
    for (const char* type : {"Attacker", "Defender", "Collector"}) {
        int n = 0;
        for (const auto& [key, p] : *table) {
            // A profile belongs to a type when its key contains the type's name anywhere, with the
            // same capitals. A key holding two of the names would count for both.
            if (key.find(type) == std::string::npos) continue;
            ++n;
            ASSERT_TRUE(p) << key;
            for (float f : {p->AI_FinalATK, p->AI_FinalDEF, p->AI_FinalHP, p->AI_FinalATK_Combo, p->AI_FinalHP_Recovery,
                            p->AI_FinalMoveSpeed, p->AI_FinalDashSpeed})
                EXPECT_TRUE(finitePositive(f)) << key;
        }
        // Without this count a type with no matching key would pass, since the checks inside the
        // loop would never run.
        EXPECT_GT(n, 0) << "no AI_Type row contains " << type;
    }
}

TEST_F(ShippedTables, ActionsAndCurrencies) {
    for (const char* key : {"InGameAction_Type_0", "InGameAction_Type_1"})
        if (auto a = row<MSP_InGameAction_Type>(key)) {
            EXPECT_TRUE(finitePositive(a->CharacterSize_Rate)) << key;
        }
    if (auto gold = row<MSP_InGameAction_Type>("InGameAction_Type_3")) {
        // GetItem_ETC may be null. A null text compares unequal to the string, so it fails here
        // without being dereferenced.
        EXPECT_EQ(gold->GetItem_ETC, std::string("Item_ETC_Gold")) << "InGameAction_Type_3";
        ASSERT_GE(len(gold->GetItem_ETC_Count), 2u) << "InGameAction_Type_3 GetItem_ETC_Count";
        // Strictly rising, so equal counts such as 5 and 5 fail too.
        EXPECT_LT((*gold->GetItem_ETC_Count)[0], (*gold->GetItem_ETC_Count)[1]) << "InGameAction_Type_3 GetItem_ETC_Count";
    }
    for (const char* key : {"Item_ETC_Gold", "Item_ETC_Diamond"})
        if (auto item = row<MSP_Item_ETC>(key)) {
            EXPECT_TRUE(item->Icon && !item->Icon->empty()) << key;
        }
}

TEST_F(ShippedTables, MatchRows) {
    if (auto r = base("Game_Base_MaxCharacterCount_FreeForAll")) {
        EXPECT_GE(r->Var_int_0, 1) << r->Key.value_or("");
    }
    if (auto gem = base("Game_Base_Gem_FreeForAll")) {
        // The lengths must be exactly six, not at least six: the three lists are read by the same
        // gem index, and an extra entry points to a slip in the row.
        EXPECT_EQ(len(gem->Var_list_int_0), 6u) << "Game_Base_Gem_FreeForAll Var_list_int_0: one count per gem kind";
        EXPECT_EQ(len(gem->Var_list_float_0), 6u) << "Game_Base_Gem_FreeForAll Var_list_float_0: gold per gem kind";
        EXPECT_EQ(len(gem->Var_list_int_1), 6u) << "Game_Base_Gem_FreeForAll Var_list_int_1: score per gem kind";
    }
    for (const char* key : {"Game_Base_RandomBox_FreeForAll", "Game_Base_StarPoint_FreeForAll", "Game_Base_HealingKit_FreeForAll"})
        if (auto r = base(key)) {
            EXPECT_GE(r->Var_int_0, 0) << key;
        }
    if (auto kit = base("Game_Base_HealingKit_FreeForAll")) {
        EXPECT_GT(kit->Var_float_0, 0.0f) << "Game_Base_HealingKit_FreeForAll";
    }

    auto zone = base("Game_Base_MapSizeControl_FreeForAll");
    if (zone) {
        // The number of radii sets the limits for the other zone lists. Radii of 100, 60 and 30
        // allow up to three waits and three shrinks, fewer being accepted, and demand at least
        // three ratios.
        size_t radii = len(zone->Var_list_int_0);
        EXPECT_GE(radii, 2u) << "Game_Base_MapSizeControl_FreeForAll needs at least two radii";
        EXPECT_LE(len(zone->Var_list_float_0), radii) << "Game_Base_MapSizeControl_FreeForAll: more waits than radii";
        EXPECT_LE(len(zone->Var_list_float_1), radii) << "Game_Base_MapSizeControl_FreeForAll: more shrinks than radii";
        for (size_t i = 0; i < radii; ++i) EXPECT_GT((*zone->Var_list_int_0)[i], 0) << "radius " << i;
        // The zone only shrinks: a growing step would get a negative default shrink time.
        for (size_t i = 1; i < radii; ++i)
            EXPECT_LT((*zone->Var_list_int_0)[i], (*zone->Var_list_int_0)[i - 1])
                << "Game_Base_MapSizeControl_FreeForAll radius " << i << " is not smaller than the one before";
        // Nested here because the required length comes from the zone row; if that row is missing,
        // there is nothing to compare with.
        if (auto ratio = base("Game_Base_GetRatio_FreeForAll")) {
            EXPECT_GE(len(ratio->Var_list_float_0), radii) << "Game_Base_GetRatio_FreeForAll: one ratio per zone step";
        }
    }
    if (auto fire = base("Game_Base_FireObjectDamage_FreeForAll")) {
        EXPECT_GT(fire->Var_float_1, 0.0f) << "Game_Base_FireObjectDamage_FreeForAll Var_float_1 is a timer period";
    }
    if (auto delay = base("Game_Base_RedZoneDamageTimeDelay_FreeForAll")) {
        EXPECT_GT(delay->Var_float_0, 0.0f) << "Game_Base_RedZoneDamageTimeDelay_FreeForAll is a timer period";
    }
    if (auto rate = base("Game_Base_RedZoneDamageRate_FreeForAll")) {
        EXPECT_GT(rate->Var_float_0, 0.0f) << "Game_Base_RedZoneDamageRate_FreeForAll";
    }
    if (auto size = base("Game_Base_CharacterSize_FreeForAll")) {
        // Zero is the one value ruled out, because the number is used as a divisor.
        EXPECT_NE(size->Var_int_0, 0) << "Game_Base_CharacterSize_FreeForAll Var_int_0 divides the growth levels";
    }
    if (auto names = base("Game_Base_AI_NickName")) {
        // As the last name is never drawn, a single entry would leave no name to give.
        EXPECT_GE(len(names->Var_list_string_0), 2u) << "Game_Base_AI_NickName (the last name is never drawn)";
        // A null entry fails here, whereas an empty text is accepted.
        for (size_t i = 0; i < len(names->Var_list_string_0); ++i)
            EXPECT_TRUE((*names->Var_list_string_0)[i]) << "Game_Base_AI_NickName entry " << i;
    }
    if (auto drop = base("Game_Base_DeadGemDrop_FreeForAll")) {
        // Both ends are allowed, so 0 and 1 pass. NaN fails both comparisons.
        EXPECT_GE(drop->Var_float_0, 0.0f) << "Game_Base_DeadGemDrop_FreeForAll";
        EXPECT_LE(drop->Var_float_0, 1.0f) << "Game_Base_DeadGemDrop_FreeForAll";
    }
}

TEST_F(ShippedTables, GrowthInAMatchListsMatchByLevel) {
    auto size = base("Game_Base_CharacterSizeInGame_FreeForAll");
    auto camera = base("Game_Base_CameraDistanceInGame_FreeForAll");
    auto bar = base("Game_Base_CharacterSizeHpBar_FreeForAll");
    // The lengths are compared across the three rows, so with one of them missing the rest of this
    // test, including the weapon thresholds, is skipped.
    if (!size || !camera || !bar) return;
    // The threshold list decides how many levels there are, and the five float lists must each
    // have one entry per level. When adding a level, extend all six lists together.
    size_t levels = len(size->Var_list_int_0);
    EXPECT_GE(levels, 1u) << "Game_Base_CharacterSizeInGame_FreeForAll has no level";
    EXPECT_EQ(len(size->Var_list_float_0), levels) << "Game_Base_CharacterSizeInGame_FreeForAll Var_list_float_0";
    EXPECT_EQ(len(size->Var_list_float_1), levels) << "Game_Base_CharacterSizeInGame_FreeForAll Var_list_float_1";
    EXPECT_EQ(len(camera->Var_list_float_0), levels) << "Game_Base_CameraDistanceInGame_FreeForAll Var_list_float_0";
    EXPECT_EQ(len(camera->Var_list_float_1), levels) << "Game_Base_CameraDistanceInGame_FreeForAll Var_list_float_1";
    EXPECT_EQ(len(bar->Var_list_float_0), levels) << "Game_Base_CharacterSizeHpBar_FreeForAll Var_list_float_0";
    // The check for at least one level is not fatal, so the first entry needs its own guard.
    if (levels > 0) {
        EXPECT_EQ((*size->Var_list_int_0)[0], 0) << "level 0 starts at score 0";
    }
    // Thresholds must rise strictly: 0, 10, 25 passes, while 0, 10, 10 fails at level 2 because
    // that level would start where level 1 does.
    for (size_t i = 1; i < levels; ++i)
        EXPECT_LT((*size->Var_list_int_0)[i - 1], (*size->Var_list_int_0)[i]) << "size thresholds rise, level " << i;

    if (auto weapons = base("Game_Base_AddWeaponEXP_FreeForAll")) {
        EXPECT_EQ(len(weapons->Var_list_int_0), len(weapons->Var_list_int_1))
            << "Game_Base_AddWeaponEXP_FreeForAll: thresholds and weapon counts pair up";
        // Runs over the threshold list alone, so it stays in range even when the length check
        // above has failed.
        for (size_t i = 1; i < len(weapons->Var_list_int_0); ++i)
            EXPECT_LT((*weapons->Var_list_int_0)[i - 1], (*weapons->Var_list_int_0)[i])
                << "Game_Base_AddWeaponEXP_FreeForAll thresholds rise";
    }
}

TEST_F(ShippedTables, BotRows) {
    if (auto rate = base("Game_Base_AI_Type_Rate")) {
        // Only the first three weights are looked at; further entries are neither checked nor
        // added to the sum.
        ASSERT_GE(len(rate->Var_list_int_0), 3u) << "Game_Base_AI_Type_Rate";
        int sum = 0;
        for (size_t i = 0; i < 3; ++i) {
            // Each weight is tested by itself because the sum can hide a negative one: 5, -5, 10
            // adds up to 10.
            EXPECT_GE((*rate->Var_list_int_0)[i], 0) << "Game_Base_AI_Type_Rate weight " << i;
            sum += (*rate->Var_list_int_0)[i];
        }
        EXPECT_GT(sum, 0) << "Game_Base_AI_Type_Rate: all weights 0";
    }
    if (auto power = base("Game_Base_AI_Power_Rate")) {
        ASSERT_GE(len(power->Var_list_float_0), 2u) << "Game_Base_AI_Power_Rate";
        EXPECT_GT((*power->Var_list_float_0)[0], 0.0f) << "Game_Base_AI_Power_Rate";
        // Lowest and highest may be equal, so 1 and 1 passes, which gives a fixed power.
        EXPECT_LE((*power->Var_list_float_0)[0], (*power->Var_list_float_0)[1]) << "Game_Base_AI_Power_Rate";
    }
    for (const char* key : {"Game_Base_AI_DecisionRate_Attacker", "Game_Base_AI_DecisionRate_Defender",
                            "Game_Base_AI_DecisionRate_Collector"}) {
        auto d = base(key);
        if (!d) continue;
        // Fatal for the whole test, so a short list for one bot type also leaves the types after
        // it unchecked.
        ASSERT_GE(len(d->Var_list_float_0), 3u) << key;
        float sum = 0;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_GE((*d->Var_list_float_0)[i], 0.0f) << key << " weight " << i;
            sum += (*d->Var_list_float_0)[i];
        }
        // All three 0 would leave every bot of that type idle for good.
        EXPECT_GT(sum, 0.0f) << key << ": all weights 0";
    }
}

TEST_F(ShippedTables, MenuAndAdRows) {
    if (auto r = base("Game_Base_RewardResultStartPointGold")) {
        EXPECT_GE(r->Var_int_0, 1) << "Game_Base_RewardResultStartPointGold bar size";
        ASSERT_GE(len(r->Var_list_float_0), 2u) << "Game_Base_RewardResultStartPointGold";
        EXPECT_LE((*r->Var_list_float_0)[0], (*r->Var_list_float_0)[1]) << "Game_Base_RewardResultStartPointGold";
    }
    if (auto login = base("Game_Base_Reward_DailyTimeLogin")) {
        ASSERT_GE(len(login->Var_list_string_0), 3u) << "Game_Base_Reward_DailyTimeLogin needs three windows";
        for (size_t k = 0; k < 3; ++k) {
            const MSPText& w = (*login->Var_list_string_0)[k];
            // The text is dereferenced from here on, so a null window has to end the test.
            ASSERT_TRUE(w) << "Game_Base_Reward_DailyTimeLogin window " << k;
            size_t comma = w->find(',');
            // Must be fatal: without a comma the position is npos, and the pointers built from it
            // below would lie outside the text.
            ASSERT_NE(comma, std::string::npos) << "Game_Base_Reward_DailyTimeLogin window " << k << ": " << *w;
            // from_chars leaves its output untouched when it finds no number, so -1 stays in place
            // and also fails the range checks below.
            int start = -1, end = -1;
            // For "12,14" the comma is at index 2, so the first call reads "12" and the second
            // "14". from_chars skips no leading spaces, so "12, 14" is rejected.
            auto a = std::from_chars(w->data(), w->data() + comma, start);
            auto b = std::from_chars(w->data() + comma + 1, w->data() + w->size(), end);
            // The end pointer must have reached the comma, or "12x" would be accepted as 12. The
            // same test on the second number rejects "1,2,3".
            EXPECT_TRUE(a.ec == std::errc() && a.ptr == w->data() + comma) << "window " << k << ": " << *w;
            EXPECT_TRUE(b.ec == std::errc() && b.ptr == w->data() + w->size()) << "window " << k << ": " << *w;
            EXPECT_GE(start, 0) << "window " << k;
            // A window cannot wrap round: "22,24" passes and "22,2" fails.
            EXPECT_LT(start, end) << "Game_Base_Reward_DailyTimeLogin window " << k << ": start < end";
            EXPECT_LE(end, 24) << "Game_Base_Reward_DailyTimeLogin window " << k << ": end <= 24";
        }
        EXPECT_GT(login->Var_float_0, 0.0f) << "Game_Base_Reward_DailyTimeLogin gold";
    }
    if (auto r = base("Game_Base_Reward_GoldBase")) {
        EXPECT_GT(r->Var_float_0, 0.0f) << "Game_Base_Reward_GoldBase";
    }
    if (auto r = base("Game_Base_GoldRatio")) {
        EXPECT_TRUE(finitePositive(r->Var_float_0)) << "Game_Base_GoldRatio divides";
    }
    if (auto ads = base("Game_Base_AD_Movie_Gold")) {
        ASSERT_GE(len(ads->Var_list_int_0), 3u) << "Game_Base_AD_Movie_Gold";
        EXPECT_GE((*ads->Var_list_int_0)[0], 1) << "Game_Base_AD_Movie_Gold tickets per day";
        EXPECT_GE((*ads->Var_list_int_0)[1], 1) << "Game_Base_AD_Movie_Gold views per ticket";
        // Unlike the two counts before it, the cool-down may be 0.
        EXPECT_GE((*ads->Var_list_int_0)[2], 0) << "Game_Base_AD_Movie_Gold cool-down";
    }
    for (const char* key : {"Game_Base_AD_Interstitial_InGame", "Game_Base_AD_Interstitial_MainMenu"}) {
        auto r = base(key);
        if (!r) continue;
        ASSERT_GE(len(r->Var_list_int_0), 2u) << key;
        // Strict, so two equal bounds such as 2 and 2 fail.
        EXPECT_LT((*r->Var_list_int_0)[0], (*r->Var_list_int_0)[1]) << key << ": the draw needs lowest < highest";
    }
}
