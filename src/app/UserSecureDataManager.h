#pragma once
// Everything of the player's that outlives a launch: gold, diamonds, growth levels, owned and
// selected characters, counters, login-reward and survey state, ad-ticket records.
//
// Every value is a text under "USD_" + its key in one save file of the save-file service, which
// holds the file in memory and answers repeated reads. Changes reach the in-memory file at once
// and storage at the app's pause or resume, focus loss or gain, and quit (Commit), and also once
// after each credit of a match's result and each purchase, so a crash or a kill never takes
// what the player earned or bought. Every Commit writes the whole file, so a failed one is made
// good by the next. A value the file does not take (before Init, or refused) is kept for the
// reads of this process.
//
// Encodings (locale-independent, so a locale change between launches changes nothing):
//   integers  decimal, '-' for negatives, no grouping
//   doubles   the shortest text that reads back to the same number ("1234.5", "1e+20")
//   flags     written "True"; read "True"/"False" in any letter case
//   records and lists  JSON; dates a JSON string of the round-trip text (kind kept)
//   plain texts as they are
// A stored text that does not read as its type gives the accessor's default.
//
// The file name is the preference "DefDataKey" when it is a bare file name inside the data
// folder (and not the identity file), else "arbszPsOCg.es" (a refused preference is reported on
// the always-on sink).

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameDefine.h"
#include "app/UserData_Ads.h"
#include "platform/core/Component.h"
#include "platform/storage/DateTime.h"

namespace duvuzev {

class UserSecureDataManager : public engine::Component {
public:
    static constexpr const char* kDefaultFileName = "arbszPsOCg.es";
    static constexpr const char* kFileNamePreference = "DefDataKey";
    static constexpr const char* kKeyPrefix = "USD_";

    // ---- generic access ----
    void Init();
    bool IsAvailable() const { return fileOpen; }
    const std::string& SavePath() const { return savePath; }
    std::optional<std::string> GetData(std::string_view key);
    void SetData(std::string_view key, std::string_view data);
    // Writes the whole in-memory file to storage; a failure is one line on the fault channel
    // (what it would have written stays in memory for the next Commit).
    void Commit();

    int64_t GetData_Long(std::string_view key, int64_t def);
    double GetData_Double(std::string_view key, double def);
    float GetData_Float(std::string_view key, float def);
    int32_t GetData_Int(std::string_view key, int32_t def);
    bool GetData_Bool(std::string_view key, bool def);
    void SetData(std::string_view key, int64_t data);
    void SetData(std::string_view key, double data);
    void SetData_Float(std::string_view key, float data);
    void SetData_Int(std::string_view key, int32_t data);
    void SetData_Bool(std::string_view key, bool data);

    // ---- currencies: the balance never goes below 0; a non-finite amount changes nothing ----
    double GetGold();
    double AddGold(double addCount);
    double GetDiamond();
    double AddDiamond(double addCount);

    // ---- growth and status ----
    float GetStatusGrowthLevel(int32_t index, int32_t def);
    void SetStatusGrowthLevel(int32_t index, int32_t data);
    int32_t GetStatusGrowthLevel(GameDefine::StatusGrowth statusGrowthType, int32_t def);
    void SetStatusGrowthLevel(GameDefine::StatusGrowth statusGrowthType, int32_t data);
    void SetStatus(GameDefine::StatusType statusType, float data);
    float GetStatus(GameDefine::StatusType statusType, float def);

    // ---- ads, login reward, counters, survey ----
    std::optional<UserData_Ads> GetUserData_Ads(std::string_view adsKey);
    void SetUserData_Ads(std::string_view adsKey, const UserData_Ads& userDataAds);
    std::array<bool, 3> GetCheckRewardTimeLine();
    void SetCheckRewardTimeLine(bool item1, bool item2, bool item3);
    engine::DateTime GetCheckTimeLoginRewardDate();
    void SetCheckTimeLoginRewardDate(const engine::DateTime& date);
    void AddGamePlayCount();
    int32_t GetGamePlayCount();
    void SetStarPointCount(int32_t count);
    int32_t GetStarPointCount();
    void SetUserSurveyScore(const std::vector<int32_t>& scores);
    std::optional<std::vector<int32_t>> GetUserSurveyScore();
    void SetUserSurveyText(std::string_view text);
    std::optional<std::string> GetUserSurveyText();
    int32_t AddPlayCount_FreeForAll();
    int32_t GetPlayCount_FreeForAll();

    // ---- characters ----
    void SetCharacterPossession(std::string_view characterKey);
    bool GetCharacterPossession(std::string_view characterKey);
    void SetCharacterSelected(std::string_view characterKey);
    std::string GetCharacterSelected();
    void AddCharacterAdCount(std::string_view characterKey);
    int32_t GetCharacterAdCount(std::string_view characterKey);

    // ---- full-screen ad pacing (no screen shows such ads; kept for the data's sake) ----
    void SetInterstitial_InGameCount();
    void SetInterstitial_MainMenuCount();
    int32_t GetInterstitial_InGameCount();
    int32_t GetInterstitial_MainMenuCount();
    void SetInterstitial_InGameCurrentCount(int32_t count);
    void SetInterstitial_MainMenuCurrentCount(int32_t count);
    int32_t GetInterstitial_InGameCurrentCount();
    int32_t GetInterstitial_MainMenuCurrentCount();

    // ---- lifecycle: writes to storage (with the commits after a credit or a purchase) ----
    void onCreate() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

    // The file name the store uses for a preference value (empty = absent).
    static std::string FileNameFor(std::string_view preference);

private:
    double addCurrency(std::string_view key, double addCount);
    int32_t addOne(std::string_view key);
    void drawInterstitialThreshold(std::string_view rowKey, std::string_view key);

    std::string savePath = kDefaultFileName;
    bool fileOpen = false;
    // Only what the save file did not take (written before Init, or refused by storage): it
    // serves the reads of this process. Everything else is read from the save file itself,
    // which is held in memory, so there is no second copy to drift from it.
    std::map<std::string, std::string, std::less<>> unsavedData;
    bool isAwake = false;
};

}  // namespace duvuzev
