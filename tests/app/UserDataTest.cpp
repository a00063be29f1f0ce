/*
 * Checks what the user-data store and the device identity keep, in which text form, and when it
 * reaches storage. A value goes in through store(), is written to one JSON file at a pause, focus
 * change, quit or Commit(), and is read back after relaunch() or straight from the file by
 * onDisk(). The identity works differently: its setters write to a file of their own at once. A
 * test that expects a value from the store after a relaunch must therefore cause a write first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/AppFixture.h"
#include "app/Core.h"
#include "app/InstantDeviceID.h"
#include "app/UserSecureDataManager.h"

namespace duvuzev {
namespace {

using testing::AppTest;

class UserDataTest : public AppTest {
protected:
    // Both accessors go through Core::Instance() on each call, because relaunch() replaces the
    // core; a reference held across it would point to the old one.
    UserSecureDataManager& store() { return *Core::Instance()->userSecureDataManager; }
    InstantDeviceID& identity() { return *Core::Instance()->instantDeviceID; }
    // The user-data file as it is on storage (empty when never written).
    nlohmann::json onDisk(const std::string& name = UserSecureDataManager::kDefaultFileName) {
        // Reads the file directly, past the store, so only committed values show; broken JSON
        // throws and fails the test.
        std::ifstream in(dataDir() / name);
        if (!in) return nlohmann::json::object();
        return nlohmann::json::parse(in);
    }
};

TEST_F(UserDataTest, FreshInstallDefaults) {
    EXPECT_EQ(store().GetGold(), 0);
    EXPECT_EQ(store().GetDiamond(), 0);
    EXPECT_EQ(store().GetCharacterSelected(), "Character_0");
    EXPECT_TRUE(store().GetCharacterPossession("Character_0"));
    EXPECT_FALSE(store().GetCharacterPossession("Character_1"));
    EXPECT_EQ(store().GetCheckRewardTimeLine(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(store().GetCheckTimeLoginRewardDate(), engine::DateTime::minValue());
    EXPECT_FALSE(store().GetUserData_Ads("Game_Base_AD_Movie_Gold"));
    EXPECT_FALSE(store().GetUserSurveyScore());
    EXPECT_FALSE(store().GetUserSurveyText());
    EXPECT_EQ(store().GetGamePlayCount(), 0);
    // Nothing is stored yet, so the reader hands back the caller's default, 7.
    EXPECT_EQ(store().GetStatusGrowthLevel(3, 7), 7.f);
    EXPECT_EQ(store().GetPlayCount_FreeForAll(), 0);
}

TEST_F(UserDataTest, CurrenciesClampAndRefuseNonFinite) {
    store().AddGold(30);
    // 30 - 50 would be -20, so the balance stops at 0; this is a normal result and not a fault.
    EXPECT_EQ(store().AddGold(-50), 0);
    EXPECT_EQ(store().GetGold(), 0);
    EXPECT_EQ(store().AddGold(10), 10);
    EXPECT_EQ(store().AddGold(std::numeric_limits<double>::quiet_NaN()), 10);
    EXPECT_EQ(store().AddDiamond(std::numeric_limits<double>::infinity()), 0);
    // 10 + 1.5e308 is 1.5e308, as a double has no digits left for the 10. The same amount again
    // would give infinity, above the limit of about 1.8e308, so the old balance stays.
    EXPECT_EQ(store().AddGold(1.5e308), 1.5e308);
    EXPECT_EQ(store().AddGold(1.5e308), 1.5e308);  // past the largest number: refused
    EXPECT_EQ(store().GetGold(), 1.5e308);
    // The three refusals are NaN, infinity and the overflow; the clamp to 0 adds none.
    EXPECT_EQ(faultCount(), 3u);
}

TEST_F(UserDataTest, CountersAndKeys) {
    store().AddGamePlayCount();
    EXPECT_EQ(store().GetGamePlayCount(), 1);
    store().AddGamePlayCount();
    EXPECT_EQ(store().GetGamePlayCount(), 2);
    store().SetStatusGrowthLevel(3, 12);
    EXPECT_EQ(store().GetStatusGrowthLevel(GameDefine::StatusGrowth::Status_Growth_3, 0), 12);
    store().SetStatusGrowthLevel(GameDefine::StatusGrowth::Status_Growth_5, 4);
    EXPECT_EQ(store().GetStatusGrowthLevel(5, 0), 4.f);
    store().AddCharacterAdCount("Character_2");
    store().AddCharacterAdCount("Character_2");
    EXPECT_EQ(store().GetCharacterAdCount("Character_2"), 2);
    EXPECT_EQ(store().AddPlayCount_FreeForAll(), 1);
    store().SetStatus(GameDefine::StatusType::Status_Type_HP, 12.5f);
    EXPECT_EQ(store().GetStatus(GameDefine::StatusType::Status_Type_HP, 0), 12.5f);
    // Pins key and text: data already saved under this key would no longer be found if its
    // spelling changed.
    EXPECT_EQ(store().GetData("UserStatus_Status_Type_HP"), "12.5");
}

TEST_F(UserDataTest, TextForms) {
    store().AddGold(1234.5);
    store().SetCheckRewardTimeLine(true, false, true);
    store().SetUserSurveyScore({1, 0, 1, 0, 0});
    store().SetCharacterSelected("Character_3");
    store().SetData_Bool("Flag", false);
    EXPECT_EQ(store().GetData("Item_ETC_Gold"), "1234.5");
    EXPECT_EQ(store().GetData("CheckRewardTimeLine"), R"({"Item1":true,"Item2":false,"Item3":true})");
    EXPECT_EQ(store().GetData("UserSurveyScore"), "[1,0,1,0,0]");
    EXPECT_EQ(store().GetData("CharacterPossession_Character_0"), "True");
    EXPECT_EQ(store().GetData("Flag"), "False");
    store().SetData("Flag", "tRUe");
    EXPECT_TRUE(store().GetData_Bool("Flag", false));
    // A number must fill the whole text: 12abc isn't read as 12, so the default -1 comes back.
    store().SetData("Broken", "12abc");
    EXPECT_EQ(store().GetData_Int("Broken", -1), -1);
    EXPECT_EQ(store().GetCheckRewardTimeLine(), (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(store().GetUserSurveyScore(), (std::vector<int32_t>{1, 0, 1, 0, 0}));

    UserData_Ads ads;
    ads.tick = 3;
    ads.canViewCountPerTick = 2;
    ads.tickCoolTime = 60;
    ads.lastUpdateTime = clock.utcNow();
    store().SetUserData_Ads("Game_Base_AD_Movie_Gold", ads);
    EXPECT_EQ(store().GetUserData_Ads("Game_Base_AD_Movie_Gold"), ads);
    // Field order, the seven decimals and the Z of a UTC time are part of the stored form, so this
    // compares the raw text.
    EXPECT_EQ(store().GetData("UserData_Ads_Game_Base_AD_Movie_Gold"),
              R"({"tick":3,"canViewCountPerTick":2,"tickCoolTime":60,"lastUpdateTime":"2024-05-01T12:00:00.0000000Z"})");
}

TEST_F(UserDataTest, DatesKeepTheirKindAcrossALaunch) {
    engine::DateTime local = clock.localNow();
    store().SetCheckTimeLoginRewardDate(local);
    UserData_Ads ads;  // 0001-01-01, UTC
    store().SetUserData_Ads("K", ads);
    // The pause writes the file; without it the relaunch would find neither date.
    engine().sendApplicationPause(true);
    relaunch();
    engine::DateTime back = store().GetCheckTimeLoginRewardDate();
    EXPECT_EQ(back, local);
    EXPECT_EQ(back.kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(store().GetUserData_Ads("K")->lastUpdateTime, engine::DateTime::minValue(engine::DateTimeKind::Utc));

    store().SetCheckTimeLoginRewardDate(engine::DateTime::minValue());
    EXPECT_EQ(store().GetCheckTimeLoginRewardDate(), engine::DateTime::minValue());

    // 0001-01-01 of every kind comes back as it went in, across a launch too (a local date
    // east of UTC must not slip before the calendar's start).
    for (auto kind : {engine::DateTimeKind::Unspecified, engine::DateTimeKind::Utc, engine::DateTimeKind::Local}) {
        store().SetCheckTimeLoginRewardDate(engine::DateTime::minValue(kind));
        UserData_Ads first;
        first.lastUpdateTime = engine::DateTime::minValue(kind);
        store().SetUserData_Ads("K", first);
        engine().sendApplicationPause(true);
        relaunch();
        EXPECT_EQ(store().GetCheckTimeLoginRewardDate(), engine::DateTime::minValue(kind)) << int(kind);
        ASSERT_TRUE(store().GetUserData_Ads("K")) << int(kind);
        EXPECT_EQ(store().GetUserData_Ads("K")->lastUpdateTime, engine::DateTime::minValue(kind)) << int(kind);
    }
}

TEST_F(UserDataTest, StorageIsWrittenOnlyAtLifecycleEvents) {
    store().AddGold(10);
    EXPECT_FALSE(onDisk().contains("USD_Item_ETC_Gold"));
    step(5);
    EXPECT_FALSE(onDisk().contains("USD_Item_ETC_Gold"));
    engine().sendApplicationPause(true);
    // Each event gets its own addition first, so the totals 10, 15, 20, 25 and 30 prove that this
    // event did the write. A key that isn't in the file reads as null and fails the comparison
    // rather than throwing.
    EXPECT_EQ(onDisk()["USD_Item_ETC_Gold"], "10");
    store().AddGold(5);
    engine().sendApplicationFocus(false);
    EXPECT_EQ(onDisk()["USD_Item_ETC_Gold"], "15");
    store().AddGold(5);
    engine().sendApplicationPause(false);
    EXPECT_EQ(onDisk()["USD_Item_ETC_Gold"], "20");
    store().AddGold(5);
    engine().sendApplicationFocus(true);
    EXPECT_EQ(onDisk()["USD_Item_ETC_Gold"], "25");
    store().AddGold(5);
    engine().quit();
    EXPECT_EQ(onDisk()["USD_Item_ETC_Gold"], "30");
}

TEST_F(UserDataTest, AValueAfterTheLastWriteIsLostWithTheProcess) {
    store().AddGold(10);
    engine().sendApplicationPause(true);
    store().AddGold(99);  // killed before the next event
    relaunch();
    EXPECT_EQ(store().GetGold(), 10);
}

// The screens commit after a credit or a purchase; a commit that fails (a full disk, say) is one
// fault line, and since every commit writes the whole file the next one stores what it missed.
TEST_F(UserDataTest, AFailedCommitIsReportedAndTheNextOneMakesItGood) {
    // Refusing each stage makes the whole atomic write fail; the 10 stays in memory and is part of
    // the 15 written later.
    files().setFaultHook([](engine::AtomicStage) { return false; });
    store().AddGold(10);
    store().Commit();
    EXPECT_EQ(logs().count(engine::LogChannel::Fault, "UserSecureDataManager / Commit"), 1u);
    EXPECT_FALSE(onDisk().contains("USD_Item_ETC_Gold"));

    files().setFaultHook({});
    store().AddGold(5);
    store().Commit();
    EXPECT_EQ(onDisk()["USD_Item_ETC_Gold"], "15");
    EXPECT_EQ(logs().count(engine::LogChannel::Fault, "UserSecureDataManager / Commit"), 1u);
}

TEST_F(UserDataTest, DefDataKeyPicksAnotherFileButOnlyABareName) {
    store().AddGold(10);
    // Quitting stores the 10 in the default file, where the fallbacks below must find it again.
    engine().quit();
    prefs().setString("DefDataKey", "other.es");
    // The name is read when the store starts, so it has to be saved before the relaunch.
    ASSERT_TRUE(prefs().save());
    relaunch();
    EXPECT_EQ(store().SavePath(), "other.es");
    EXPECT_EQ(store().GetGold(), 0);

    for (const char* bad : {"../escape.es", "/etc/passwd", "sub/dir.es", ".hidden", "wviWxztIio.es"}) {
        prefs().setString("DefDataKey", bad);
        ASSERT_TRUE(prefs().save());
        relaunch();
        EXPECT_EQ(store().SavePath(), UserSecureDataManager::kDefaultFileName) << bad;
        EXPECT_EQ(store().GetGold(), 10) << bad;
        EXPECT_TRUE(logged(engine::LogChannel::Fault, "DefDataKey")) << bad;
    }
}

TEST_F(UserDataTest, BeforeInitWritesReachOnlyTheCache) {
    auto* obj = engine().createObject("Loose");
    auto& loose = obj->addComponent<UserSecureDataManager>();
    // No core has set this manager up, so it isn't available, yet a value set on it can be read
    // back.
    EXPECT_FALSE(loose.IsAvailable());
    EXPECT_FALSE(loose.GetData("Item_ETC_Gold"));
    loose.SetData("Item_ETC_Gold", "5");
    EXPECT_EQ(loose.GetData("Item_ETC_Gold"), "5");
}

// The save file is the one copy: a change made to it is what the store reads next; only a value
// the file refused is kept aside, for this process, until a later write is taken.
TEST_F(UserDataTest, TheSaveFileIsTheOneCopy) {
    const std::string fileKey = std::string(UserSecureDataManager::kKeyPrefix) + "Item_ETC_Gold";
    store().SetData("Item_ETC_Gold", "5");
    // Changes the file behind the store; an own copy in the store would still answer 5.
    ASSERT_TRUE(files().saveString(UserSecureDataManager::kDefaultFileName, fileKey, "7"));
    EXPECT_EQ(store().GetData("Item_ETC_Gold"), "7");

    const std::string refused = "\xff\xfe";  // not UTF-8: the save file refuses it
    store().SetData("Nick", refused);
    EXPECT_EQ(store().GetData("Nick"), refused);
    EXPECT_FALSE(files().has(UserSecureDataManager::kDefaultFileName, std::string(UserSecureDataManager::kKeyPrefix) + "Nick"));
    // An accepted write drops the copy kept aside. If that copy stayed, it would hide the Lee
    // written to the file next.
    store().SetData("Nick", "Kim");
    ASSERT_TRUE(files().saveString(UserSecureDataManager::kDefaultFileName,
                                   std::string(UserSecureDataManager::kKeyPrefix) + "Nick", "Lee"));
    EXPECT_EQ(store().GetData("Nick"), "Lee");
}

TEST_F(UserDataTest, DeviceIdentity) {
    EXPECT_EQ(identity().GetNickName(), "NoName");
    EXPECT_EQ(identity().GetUniqueID(), 0);
    std::string id = identity().GetRealDeviceID();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(identity().GetRealDeviceID(), id);
    // An empty name is a stored value and must not turn back into the default NoName.
    identity().SetNickName("");
    EXPECT_EQ(identity().GetNickName(), "");
    identity().SetUniqueID(42);
    EXPECT_EQ(identity().GetDeviceID(), "");  // nothing calls Init in the game
    // Written at once, to its own file: a killed process keeps them.
    relaunch();
    EXPECT_EQ(identity().GetRealDeviceID(), id);
    EXPECT_EQ(identity().GetNickName(), "");
    EXPECT_EQ(identity().GetUniqueID(), 42);
    std::ifstream in(dataDir() / InstantDeviceID::kFileName);
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["UniqueID"], 42);
    EXPECT_EQ(j["RealDeviceID"], id);
}

TEST_F(UserDataTest, InstantDeviceIdIsThePrefixAndTheTicks) {
    identity().Init();
    std::string real = identity().GetRealDeviceID();
    std::string instant = identity().GetDeviceID();
    // First four characters of the real id, then the clock's ticks. The clock is read again here,
    // so it must not have moved since Init().
    EXPECT_EQ(instant, real.substr(0, 4) + std::to_string(clock.utcNow().ticks()));
    relaunch();
    // The second Init() must keep the id made before the relaunch and not make another.
    identity().Init();
    EXPECT_EQ(identity().GetDeviceID(), instant);
}

}  // namespace
}  // namespace duvuzev
