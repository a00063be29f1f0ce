#pragma once
// "PopUp_TimeLoginReward": gold for opening the game during three time windows of the day.
// Each window may be claimed once per local calendar day; one claim pays one reward and marks
// every window open at that moment. The windows and the reward come from the row
// "Game_Base_Reward_DailyTimeLogin"; the day's claims are stored in the user data under the
// local date they belong to, and cleared by the first look on another date.
//
// Window boundaries are whole hours compared as seconds since midnight, so an end of 24 is the
// end of the day (a window 18-24 is open until midnight). Everything is computed at the show;
// nothing changes while the popup stays open except through the claim button.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/storage/DateTime.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace duvuzev {

class Popup_TimeLoginReward : public engine::Component {
public:
    static constexpr const char* kPopupName = "PopUp_TimeLoginReward";
    static constexpr const char* kRewardRow = "Game_Base_Reward_DailyTimeLogin";
    static constexpr int kWindowCount = 3;

    engine::Ref<engine::Button> buttonGetReward;
    engine::Ref<engine::Button> buttonWaitingTime;
    std::array<engine::ObjectRef, kWindowCount> overMarks;
    std::array<engine::ObjectRef, kWindowCount> waitingMarks;
    std::array<engine::ObjectRef, kWindowCount> claimableMarks;
    std::array<engine::ObjectRef, kWindowCount> claimedMarks;
    engine::Ref<engine::Text> textGetReward;
    std::vector<engine::Ref<engine::Text>> listTextTimeLine0;
    std::vector<engine::Ref<engine::Text>> listTextTimeLine1;
    std::vector<engine::Ref<engine::Text>> listTextTimeLine2;
    int dataTimeLine0Start = 0;
    int dataTimeLine0End = 0;
    int dataTimeLine1Start = 0;
    int dataTimeLine1End = 0;
    int dataTimeLine2Start = 0;
    int dataTimeLine2End = 0;
    bool canRewarded = false;
    float getReward = 0.f;

    // The show handler: windows, texts, then the marks and the button.
    void onEnable() override;

    // The claim button.
    void GetReward();
    // The close button.
    void Hide();

    // [start, end] of window k as the row holds it; nullopt when the text is not two whole
    // hours with 0 <= start < end <= 24 (a fault line names the row).
    std::optional<std::array<int, 2>> GetDataTimeLine(int k) const;
    void SetDataTimeLineVar();
    void SetDataTimeLineText();
    void Process();
    void Initialize();
    // Clears the claims when they belong to another local date; true when it did.
    bool CheckDate();
    float GetDataReward() const;
    void SetTextGetReward();
    void OnAllWaitingTime();
    void SetTimeLine_TimeOver();
    void OmOffOnTimeIcons();
    void SetTimeLine_GetTime();
    // Window k is open now: from start:00:00 up to and including its end.
    bool CheckTimeLine(int type) const;
    void SetUserGold(float reward);
    static engine::DateTime GetLocalTime();
    // 0001-01-01 00:00 plus `hour` hours.
    static engine::DateTime ConvertIntToDateTime(int hour);

    static engine::GameObject* BuildView(engine::Engine& e);

private:
    struct Window {
        int start = 0;
        int end = 0;
        bool valid = false;
    };
    Window window(int k) const;
    std::vector<engine::Ref<engine::Text>>& timeLineTexts(int k);
    // The seconds of the day at which an hour boundary lies (24 = the end of the day).
    static int64_t boundaryTicks(int hour);
    std::array<bool, kWindowCount> validWindows{};
};

}  // namespace duvuzev
