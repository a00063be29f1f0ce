/*
 * Stores the player's persistent values as text in one save file and converts them to and from
 * typed values. onCreate picks the file name, Init opens the file, and from then on the typed
 * accessors go through GetData and SetData, which add the key prefix and fall back to an
 * in-process map when the file does not take a value. Commit, also run by the lifecycle events,
 * moves the in-memory file to storage. Counters and currencies are read, changed and written back
 * through the same pair, so key spelling and text encoding are part of the saved format.
 */
#include "app/UserSecureDataManager.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/AppMasterData.h"
#include "app/GameUtils.h"
#include "app/InstantDeviceID.h"
#include "app/NumberFormat.h"
#include "platform/core/Engine.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFiles.h"

namespace duvuzev {

namespace {

// These are stored keys as well as names: changing one leaves the balance saved under the old key
// unread.
constexpr const char* kGold = "Item_ETC_Gold";
constexpr const char* kDiamond = "Item_ETC_Diamond";
constexpr const char* kDefaultCharacter = "Character_0";

// Index 3 gives "UserStatusGrowthLevel_Status_Growth_3".
std::string growthKey(int32_t index) { return fmt::format("UserStatusGrowthLevel_Status_Growth_{}", index); }

// Lowers ASCII letters by hand, so the process locale plays no part. "TRUE" reads as true, while
// "1" or " true" gives nullopt and so the caller's default.
std::optional<bool> parseFlag(std::string_view text) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    };
    std::string l = lower(text);
    if (l == "true") return true;
    if (l == "false") return false;
    return std::nullopt;
}

}  // namespace

// Maps the preference to a usable name: empty gives the default silently, while a name that fails
// the storage check or belongs to the identity file gives the default and a fault line.
std::string UserSecureDataManager::FileNameFor(std::string_view preference) {
    if (preference.empty()) return kDefaultFileName;
    if (auto check = engine::checkStorageName(preference); !check) {
        engine::log().fault("UserSecureDataManager",
                            fmt::format("the preference \"{}\" is not a bare file name ({}); using \"{}\"",
                                        kFileNamePreference, check.error, kDefaultFileName));
        return kDefaultFileName;
    }
    // The identity file is written at every change; sharing it would put the user data on
    // storage outside the lifecycle events.
    if (preference == InstantDeviceID::kFileName) {
        engine::log().fault("UserSecureDataManager",
                            fmt::format("the preference \"{}\" names the identity file; using \"{}\"",
                                        kFileNamePreference, kDefaultFileName));
        return kDefaultFileName;
    }
    return std::string(preference);
}

// Opens nothing yet. It sets the flag that Init needs, so it has to run before Init for the file
// to be opened.
void UserSecureDataManager::onCreate() {
    isAwake = true;
    savePath = FileNameFor(engine::preferences().getString(kFileNamePreference));
}

void UserSecureDataManager::Init() {
    GameUtils::Log("UserSecureDataManager / Init()");
    // The flag makes opening a one-time step: a second Init neither reopens the file nor touches
    // the unsaved values.
    if (isAwake) {
        isAwake = false;
        auto opened = engine::saveFiles().open(savePath);
        fileOpen = opened.ok;
        if (!opened) GameUtils::Error(opened.error);
        unsavedData.clear();
    }
    // Runs on every Init, so the default character is owned even in a new save. If the file did
    // not open, the grant lands in unsavedData and still answers reads in this process.
    SetCharacterPossession(kDefaultCharacter);
}

// The unsaved map is asked first because after a refused save it holds the newer value, while the
// file may still have an older one under the same key. An absent key gives nullopt, which lets
// callers tell it from a stored text.
std::optional<std::string> UserSecureDataManager::GetData(std::string_view key) {
    if (auto it = unsavedData.find(key); it != unsavedData.end()) return it->second;
    if (!fileOpen) return std::nullopt;
    std::string fileKey = std::string(kKeyPrefix) + std::string(key);
    engine::SaveFiles& files = engine::saveFiles();
    if (!files.has(savePath, fileKey)) return std::nullopt;
    return files.loadString(savePath, fileKey);
}

// Leaves the value in one of two places: the save file, or unsavedData when the file is not open
// or refuses it. Nothing is returned to the caller; a refusal shows only in the error log.
void UserSecureDataManager::SetData(std::string_view key, std::string_view data) {
    if (!fileOpen) {
        unsavedData[std::string(key)] = std::string(data);
        GameUtils::Error(fmt::format("UserSecureDataManager / SetData / no open file for {}", key));
        return;
    }
    auto saved = engine::saveFiles().saveString(savePath, std::string(kKeyPrefix) + std::string(key), data);
    if (saved) {
        // A copy left from an earlier refusal must go, since GetData looks there first and would
        // keep returning the old value.
        unsavedData.erase(std::string(key));
        return;
    }
    unsavedData[std::string(key)] = std::string(data);
    GameUtils::Error(saved.error);
}

// Writes what the save file holds in memory. Entries in unsavedData are not part of that, and
// without an open file there is nothing to write.
void UserSecureDataManager::Commit() {
    GameUtils::Log("UserSecureDataManager / Commit ()");
    if (!fileOpen) return;
    // A failed write loses what changed since the last one: that is worth an always-on line.
    if (auto written = engine::saveFiles().writeToStorage(savePath); !written)
        engine::log().fault("UserSecureDataManager / Commit", written.error);
}

// The argument is ignored here and in the focus handler, so both directions of each event commit.
void UserSecureDataManager::onApplicationPause(bool) { Commit(); }
void UserSecureDataManager::onApplicationFocus(bool) { Commit(); }
void UserSecureDataManager::onApplicationQuit() { Commit(); }

// ---- typed conveniences ----

int64_t UserSecureDataManager::GetData_Long(std::string_view key, int64_t def) {
    auto t = GetData(key);
    return t ? numfmt::parseInt64(*t).value_or(def) : def;
}

double UserSecureDataManager::GetData_Double(std::string_view key, double def) {
    auto t = GetData(key);
    if (!t) return def;
    auto v = numfmt::parseDouble(*t);
    // Infinity and NaN are rejected after parsing, so a damaged text cannot bring them into later
    // arithmetic such as addCurrency.
    return v && std::isfinite(*v) ? *v : def;
}

float UserSecureDataManager::GetData_Float(std::string_view key, float def) {
    auto t = GetData(key);
    if (!t) return def;
    auto v = numfmt::parseFloat(*t);
    return v && std::isfinite(*v) ? *v : def;
}

int32_t UserSecureDataManager::GetData_Int(std::string_view key, int32_t def) {
    auto t = GetData(key);
    return t ? numfmt::parseInt32(*t).value_or(def) : def;
}

bool UserSecureDataManager::GetData_Bool(std::string_view key, bool def) {
    auto t = GetData(key);
    return t ? parseFlag(*t).value_or(def) : def;
}

void UserSecureDataManager::SetData(std::string_view key, int64_t data) { SetData(key, numfmt::toText(data)); }
void UserSecureDataManager::SetData(std::string_view key, double data) { SetData(key, numfmt::toText(data)); }
// Has its own name because a float passed to SetData would be promoted to double and stored with
// the double's digits: 0.1f would become "0.10000000149011612" instead of "0.1".
void UserSecureDataManager::SetData_Float(std::string_view key, float data) { SetData(key, numfmt::toText(data)); }
// An int32_t passed to SetData directly would be ambiguous between the int64_t and double
// overloads; this name avoids that.
void UserSecureDataManager::SetData_Int(std::string_view key, int32_t data) { SetData(key, numfmt::toText(data)); }
void UserSecureDataManager::SetData_Bool(std::string_view key, bool data) { SetData(key, data ? "True" : "False"); }

// ---- currencies ----

double UserSecureDataManager::addCurrency(std::string_view key, double addCount) {
    double balance = GetData_Double(key, 0);
    if (!std::isfinite(addCount)) {
        engine::log().fault("UserSecureDataManager", fmt::format("refused a non-finite change of {}", key));
        return balance;
    }
    double n = balance + addCount;
    // Two finite numbers can still add up to infinity near the top of the double range, so the sum
    // needs its own test.
    if (!std::isfinite(n)) {
        engine::log().fault("UserSecureDataManager", fmt::format("refused a change of {} past the largest number", key));
        return balance;
    }
    // Spending more than the balance is not refused: 100 with a change of -150 gives -50 and is
    // stored as 0. A caller that needs the full price must compare the balance first.
    if (n < 0) n = 0;
    SetData(key, n);
    return n;
}

double UserSecureDataManager::GetGold() { return GetData_Double(kGold, 0); }
double UserSecureDataManager::AddGold(double addCount) { return addCurrency(kGold, addCount); }
double UserSecureDataManager::GetDiamond() { return GetData_Double(kDiamond, 0); }
double UserSecureDataManager::AddDiamond(double addCount) { return addCurrency(kDiamond, addCount); }

// ---- growth and status ----

float UserSecureDataManager::GetStatusGrowthLevel(int32_t index, int32_t def) {
    return static_cast<float>(GetData_Int(growthKey(index), def));
}

void UserSecureDataManager::SetStatusGrowthLevel(int32_t index, int32_t data) { SetData_Int(growthKey(index), data); }

// Builds the key from the enum's name instead of an index, so renaming a value in GameDefine::Name
// would detach the levels already saved. The setter below must build the same key.
int32_t UserSecureDataManager::GetStatusGrowthLevel(GameDefine::StatusGrowth statusGrowthType, int32_t def) {
    return GetData_Int(fmt::format("UserStatusGrowthLevel_{}", GameDefine::Name(statusGrowthType)), def);
}

void UserSecureDataManager::SetStatusGrowthLevel(GameDefine::StatusGrowth statusGrowthType, int32_t data) {
    SetData_Int(fmt::format("UserStatusGrowthLevel_{}", GameDefine::Name(statusGrowthType)), data);
}

// Stored as float text under "UserStatus_", a different prefix from the growth levels, so the two
// sets of records do not overlap.
void UserSecureDataManager::SetStatus(GameDefine::StatusType statusType, float data) {
    SetData_Float(fmt::format("UserStatus_{}", GameDefine::Name(statusType)), data);
}

float UserSecureDataManager::GetStatus(GameDefine::StatusType statusType, float def) {
    return GetData_Float(fmt::format("UserStatus_{}", GameDefine::Name(statusType)), def);
}

// ---- ads, login reward, counters, survey ----

std::optional<UserData_Ads> UserSecureDataManager::GetUserData_Ads(std::string_view adsKey) {
    auto t = GetData(fmt::format("UserData_Ads_{}", adsKey));
    if (!t) return std::nullopt;
    return UserData_Ads::FromJson(*t);
}

void UserSecureDataManager::SetUserData_Ads(std::string_view adsKey, const UserData_Ads& userDataAds) {
    SetData(fmt::format("UserData_Ads_{}", adsKey), userDataAds.ToJson());
}

std::array<bool, 3> UserSecureDataManager::GetCheckRewardTimeLine() {
    std::array<bool, 3> out{false, false, false};
    auto t = GetData("CheckRewardTimeLine");
    if (!t) return out;
    try {
        auto j = nlohmann::json::parse(*t);
        // The three flags are read before out is assigned, and a missing or non-boolean one
        // throws, so a damaged record counts as nothing claimed.
        out = {j.at("Item1").get<bool>(), j.at("Item2").get<bool>(), j.at("Item3").get<bool>()};
    } catch (const std::exception&) {
        return {false, false, false};
    }
    return out;
}

void UserSecureDataManager::SetCheckRewardTimeLine(bool item1, bool item2, bool item3) {
    nlohmann::ordered_json j;
    j["Item1"] = item1;
    j["Item2"] = item2;
    j["Item3"] = item3;
    SetData("CheckRewardTimeLine", j.dump());
}

// Undoes two layers, first the JSON string and then the round-trip date text. A failure in either
// ends at the last line, so the minimum date stands for both "never" and "unreadable".
engine::DateTime UserSecureDataManager::GetCheckTimeLoginRewardDate() {
    auto t = GetData("CheckTimeLoginRewardDate");
    if (!t) return engine::DateTime::minValue();
    try {
        auto j = nlohmann::json::parse(*t);
        if (auto d = engine::DateTime::parseRoundTrip(j.get<std::string>())) return *d;
    } catch (const std::exception&) {
    }
    return engine::DateTime::minValue();
}

void UserSecureDataManager::SetCheckTimeLoginRewardDate(const engine::DateTime& date) {
    // dump() puts the date in JSON quotes, which the parse in the getter relies on.
    SetData("CheckTimeLoginRewardDate", nlohmann::json(date.toRoundTripString()).dump());
}

// Returns the count after the increase. An absent or unreadable counter becomes 1, and 41 becomes
// 42.
int32_t UserSecureDataManager::addOne(std::string_view key) {
    auto t = GetData(key);
    int32_t n = 1;
    if (t) {
        int32_t stored = numfmt::parseInt32(*t).value_or(0);
        // Stops at INT32_MAX, because adding one to it would overflow a signed integer, which is
        // undefined behaviour.
        n = stored == INT32_MAX ? stored : stored + 1;
    }
    SetData_Int(key, n);
    return n;
}

void UserSecureDataManager::AddGamePlayCount() { addOne("GamePlayCount"); }
int32_t UserSecureDataManager::GetGamePlayCount() { return GetData_Int("GamePlayCount", 0); }
void UserSecureDataManager::SetStarPointCount(int32_t count) { SetData_Int("StarPointCount", count); }
int32_t UserSecureDataManager::GetStarPointCount() { return GetData_Int("StarPointCount", 0); }

// The scores are saved as a JSON array in the given order, for example [5,3,4]. An empty list is
// saved as [], which the getter returns as an empty vector, distinct from the nullopt of a survey
// never stored.
void UserSecureDataManager::SetUserSurveyScore(const std::vector<int32_t>& scores) {
    SetData("UserSurveyScore", nlohmann::json(scores).dump());
}

std::optional<std::vector<int32_t>> UserSecureDataManager::GetUserSurveyScore() {
    auto t = GetData("UserSurveyScore");
    if (!t) return std::nullopt;
    try {
        return nlohmann::json::parse(*t).get<std::vector<int32_t>>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Kept as raw text without JSON quoting, so the getter hands it back with no parsing.
void UserSecureDataManager::SetUserSurveyText(std::string_view text) { SetData("UserSurveyText", text); }
std::optional<std::string> UserSecureDataManager::GetUserSurveyText() { return GetData("UserSurveyText"); }

int32_t UserSecureDataManager::AddPlayCount_FreeForAll() { return addOne("PlayCount_FreeForAll"); }
int32_t UserSecureDataManager::GetPlayCount_FreeForAll() { return GetData_Int("PlayCount_FreeForAll", 0); }

// ---- characters ----

void UserSecureDataManager::SetCharacterPossession(std::string_view characterKey) {
    SetData(fmt::format("CharacterPossession_{}", characterKey), "True");
}

bool UserSecureDataManager::GetCharacterPossession(std::string_view characterKey) {
    return GetData_Bool(fmt::format("CharacterPossession_{}", characterKey), false);
}

// Stores the key as given; possession is not consulted here or in the getter.
void UserSecureDataManager::SetCharacterSelected(std::string_view characterKey) {
    SetData("CharacterSelected", characterKey);
}

std::string UserSecureDataManager::GetCharacterSelected() {
    // With no stored choice this is the same character that Init grants, so the fallback is one
    // the player owns.
    return GetData("CharacterSelected").value_or(kDefaultCharacter);
}

void UserSecureDataManager::AddCharacterAdCount(std::string_view characterKey) {
    addOne(fmt::format("CharacterAdCount_{}", characterKey));
}

int32_t UserSecureDataManager::GetCharacterAdCount(std::string_view characterKey) {
    return GetData_Int(fmt::format("CharacterAdCount_{}", characterKey), 0);
}

// ---- full-screen ad pacing ----

void UserSecureDataManager::drawInterstitialThreshold(std::string_view rowKey, std::string_view key) {
    auto row = FindGameBaseRow(rowKey);
    // The row is tested before its list, and the size before the list is dereferenced below; the
    // order has to stay.
    if (!row || MSPSize(row->Var_list_int_0) < 2) {
        GameUtils::Error(fmt::format("UserSecureDataManager / {} / no range in {}", key, rowKey));
        return;
    }
    const auto& range = *row->Var_list_int_0;
    SetData_Int(key, engine::random().range(range[0], range[1]));
}

void UserSecureDataManager::SetInterstitial_InGameCount() {
    drawInterstitialThreshold("Game_Base_AD_Interstitial_InGame", "Interstitial_InGameCount");
}
void UserSecureDataManager::SetInterstitial_MainMenuCount() {
    drawInterstitialThreshold("Game_Base_AD_Interstitial_MainMenu", "Interstitial_MainMenuCount");
}
// Gives 0 until a threshold has been drawn for the first time.
int32_t UserSecureDataManager::GetInterstitial_InGameCount() { return GetData_Int("Interstitial_InGameCount", 0); }
int32_t UserSecureDataManager::GetInterstitial_MainMenuCount() { return GetData_Int("Interstitial_MainMenuCount", 0); }
// The running count is kept apart from the drawn threshold. The caller supplies the new value;
// nothing here raises it or compares the two.
void UserSecureDataManager::SetInterstitial_InGameCurrentCount(int32_t count) {
    SetData_Int("Interstitial_InGameCurrentCount", count);
}
void UserSecureDataManager::SetInterstitial_MainMenuCurrentCount(int32_t count) {
    SetData_Int("Interstitial_MainMenuCurrentCount", count);
}
int32_t UserSecureDataManager::GetInterstitial_InGameCurrentCount() {
    return GetData_Int("Interstitial_InGameCurrentCount", 0);
}
int32_t UserSecureDataManager::GetInterstitial_MainMenuCurrentCount() {
    return GetData_Int("Interstitial_MainMenuCurrentCount", 0);
}

}  // namespace duvuzev
