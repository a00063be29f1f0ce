/*
 * Reads three daily hour windows and a gold amount from one master-data row, works out which
 * windows are over, open or claimed, and pays the gold on a claim. onEnable loads the windows into
 * the dataTimeLine fields and validWindows, then Process draws the marks and leaves its verdict in
 * canRewarded, which GetReward checks before paying. The claim flags and their date live in the
 * user data; CheckDate clears them on a new date, so it has to run before the flags are read.
 * BuildView creates the elements and fills the references that the other methods show and hide.
 */
#include "ui/popups/Popup_TimeLoginReward.h"

#include <charconv>
#include <fmt/format.h>

#include "app/AppMasterData.h"
#include "app/CurrencyUtils.h"
#include "app/EtcItemManager.h"
#include "app/GameUtils.h"
#include "app/UserSecureDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ElementRefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/popups/ItemIcons.h"
#include "ui/popups/PopupScreenUtils.h"
#include "ui/popups/PopupViewBuild.h"

namespace duvuzev {

namespace {



// A whole number with nothing else but blanks around it.
std::optional<int> parseHour(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character that is no digit, so the end check is what rejects
    // "18h" or "1 8". A minus sign does parse; the caller's range check turns "-1" down.
    if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// Compares calendar fields instead of ticks, so 00:05 and 23:50 of one day count as the same date.
bool sameDate(const engine::DateTime& a, const engine::DateTime& b) {
    engine::CivilTime x = a.civil(), y = b.civil();
    return x.year == y.year && x.month == y.month && x.day == y.day;
}

}  // namespace

// ---- windows ----

std::optional<std::array<int, 2>> Popup_TimeLoginReward::GetDataTimeLine(int k) const {
    // Every rejection goes through here, so a bad row always leaves a line with the row, the
    // window and the cause, and the caller just gets nullopt.
    auto fail = [&](std::string_view why) -> std::optional<std::array<int, 2>> {
        engine::log().fault("Popup_TimeLoginReward / GetDataTimeLine",
                            fmt::format("\"{}\" window {}: {}; the window is never open", kRewardRow, k, why));
        return std::nullopt;
    };
    auto row = FindGameBaseRow(kRewardRow);
    if (!row) return fail("no row");
    const auto& list = row->Var_list_string_0;
    // The k < 0 test stands before the casts because a negative k would turn into a huge index. An
    // empty list element is refused as well.
    if (!list || k < 0 || static_cast<size_t>(k) >= list->size() || !(*list)[static_cast<size_t>(k)])
        return fail("no text in Var_list_string_0");
    // A view into the row's own string: `row` has to stay in scope as long as `text` and `rest`
    // are used.
    std::string_view text = *(*list)[static_cast<size_t>(k)];
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) return fail(fmt::format("\"{}\" is not \"start,end\"", text));
    std::string_view rest = text.substr(comma + 1);
    auto start = parseHour(text.substr(0, comma));
    // Cuts at a second comma if there is one, so "18,24,x" reads as 18 and 24; without one, find
    // gives npos and the whole rest is taken.
    auto end = parseHour(rest.substr(0, rest.find(',')));
    if (!start || !end) return fail(fmt::format("\"{}\" holds no two whole hours", text));
    // start < end means a window cannot run across midnight: "22,2" is refused and would have to
    // be two windows, "22,24" and "0,2".
    if (!(*start >= 0 && *start < *end && *end <= 24))
        return fail(fmt::format("\"{}\" is not 0 <= start < end <= 24", text));
    return std::array<int, 2>{*start, *end};
}

// Has to run before anything that calls window(). A refused window is stored as 0, 0 with its
// valid flag off; readers must go by the flag, not by the hours.
void Popup_TimeLoginReward::SetDataTimeLineVar() {
    std::array<int*, kWindowCount> starts{&dataTimeLine0Start, &dataTimeLine1Start, &dataTimeLine2Start};
    std::array<int*, kWindowCount> ends{&dataTimeLine0End, &dataTimeLine1End, &dataTimeLine2End};
    for (int k = 0; k < kWindowCount; ++k) {
        auto w = GetDataTimeLine(k);
        validWindows[static_cast<size_t>(k)] = w.has_value();
        *starts[static_cast<size_t>(k)] = w ? (*w)[0] : 0;
        *ends[static_cast<size_t>(k)] = w ? (*w)[1] : 0;
    }
}

// Gathers the separate fields of one window; an index outside 0 to 2 yields a Window whose valid
// is false, which the callers treat as closed.
Popup_TimeLoginReward::Window Popup_TimeLoginReward::window(int k) const {
    switch (k) {
        case 0: return {dataTimeLine0Start, dataTimeLine0End, validWindows[0]};
        case 1: return {dataTimeLine1Start, dataTimeLine1End, validWindows[1]};
        case 2: return {dataTimeLine2Start, dataTimeLine2End, validWindows[2]};
        default: return {};
    }
}

// Does no range check: any k other than 0 or 1 gets the list of window 2.
std::vector<engine::Ref<engine::Text>>& Popup_TimeLoginReward::timeLineTexts(int k) {
    return k == 0 ? listTextTimeLine0 : k == 1 ? listTextTimeLine1 : listTextTimeLine2;
}

void Popup_TimeLoginReward::SetDataTimeLineText() {
    for (int k = 0; k < kWindowCount; ++k) {
        Window w = window(k);
        // An invalid window gets an empty line, which also wipes a text left from an earlier show.
        std::string line = w.valid ? GameUtils::ConvertTimeLine(w.start, w.end) : std::string();
        for (auto& t : timeLineTexts(k))
            if (engine::Text* text = t.get()) text->setText(line);
    }
}

int64_t Popup_TimeLoginReward::boundaryTicks(int hour) { return int64_t{hour} * engine::DateTime::kTicksPerHour; }

bool Popup_TimeLoginReward::CheckTimeLine(int type) const {
    if (type < 0 || type >= kWindowCount) return false;
    Window w = window(type);
    if (!w.valid) return false;
    engine::DateTime now = GetLocalTime();
    // The start is tested by the hour and the end by ticks. For a window 12-14, 11:59:59 is too
    // early, 12:00:00 is open, 14:00:00 exactly is still open and one tick later is closed. With
    // an end of 24 only the start limits, as the time of day stays below 24 hours.
    if (now.civil().hour < w.start) return false;
    return now.timeOfDayTicks() <= boundaryTicks(w.end);
}

engine::DateTime Popup_TimeLoginReward::GetLocalTime() { return GameUtils::GetGameTime(); }

engine::DateTime Popup_TimeLoginReward::ConvertIntToDateTime(int hour) { return engine::DateTime().addHours(hour); }

// ---- show ----

void Popup_TimeLoginReward::onEnable() {
    SetDataTimeLineVar();
    SetDataTimeLineText();
    Process();
}

// The order matters: Initialize clears old claims and canRewarded before the flags are read, and
// OnAllWaitingTime shows the waiting marks that SetTimeLine_TimeOver then takes away from the
// windows that have passed.
void Popup_TimeLoginReward::Process() {
    Initialize();
    SetTextGetReward();
    OnAllWaitingTime();
    SetTimeLine_TimeOver();
    OmOffOnTimeIcons();
    SetTimeLine_GetTime();
}

void Popup_TimeLoginReward::Initialize() {
    CheckDate();
    getReward = GetDataReward();
    // OmOffOnTimeIcons only ever raises this flag, so without the reset a claim from an earlier
    // show would still look possible.
    canRewarded = false;
    setShown(buttonGetReward, false);
    setShown(buttonWaitingTime, true);
}

// The claims belong to a local calendar date, stored as that date (no zone), so a change of
// the device's zone never moves them to another day.
bool Popup_TimeLoginReward::CheckDate() {
    // False means "nothing was cleared", which covers both a missing store and claims that already
    // belong to today.
    UserSecureDataManager* store = popupscreen::UserData();
    if (!store) return false;
    engine::DateTime today = GetLocalTime();
    if (sameDate(store->GetCheckTimeLoginRewardDate(), today)) return false;
    store->SetCheckTimeLoginRewardDate(today.date().withKind(engine::DateTimeKind::Unspecified));
    store->SetCheckRewardTimeLine(false, false, false);
    return true;
}

// A missing row gives a reward of 0. Without the currency manager the row's amount is used as it
// stands, otherwise GetGoldRatioAllStatus turns it into the amount to pay.
float Popup_TimeLoginReward::GetDataReward() const {
    auto row = FindGameBaseRow(kRewardRow);
    if (!row) return 0.f;
    EtcItemManager* currency = popupscreen::Currency();
    return currency ? currency->GetGoldRatioAllStatus(row->Var_float_0) : row->Var_float_0;
}

void Popup_TimeLoginReward::SetTextGetReward() {
    if (engine::Text* t = textGetReward.get()) t->setText(CurrencyUtils::ToCostString(getReward));
}

void Popup_TimeLoginReward::OnAllWaitingTime() {
    for (int k = 0; k < kWindowCount; ++k) setShown(waitingMarks[static_cast<size_t>(k)], window(k).valid);
}

// A window is over once now is past its end. With the windows in rising order of their ends
// (as the row keeps them) this is the cascade "none, then window 0, then 0 and 1, then all";
// an end of 24 is never passed, so such a window is never over.
void Popup_TimeLoginReward::SetTimeLine_TimeOver() {
    for (auto& m : overMarks) setShown(m, false);
    int64_t now = GetLocalTime().timeOfDayTicks();
    for (int k = 0; k < kWindowCount; ++k) {
        Window w = window(k);
        // The strict opposite of the end test in CheckTimeLine, so at exactly 14:00:00 a window
        // 12-14 is open and not yet over.
        if (!w.valid || now <= boundaryTicks(w.end)) continue;
        setShown(waitingMarks[static_cast<size_t>(k)], false);
        setShown(overMarks[static_cast<size_t>(k)], true);
    }
}

// Decides which windows can be claimed and swaps the two buttons accordingly. canRewarded must be
// false on entry, since one claimable window sets it and nothing here clears it.
void Popup_TimeLoginReward::OmOffOnTimeIcons() {
    std::array<bool, 3> flags{false, false, false};
    if (UserSecureDataManager* store = popupscreen::UserData()) flags = store->GetCheckRewardTimeLine();
    for (int k = 0; k < kWindowCount; ++k) {
        bool claimable = CheckTimeLine(k) && !flags[static_cast<size_t>(k)];
        setShown(claimableMarks[static_cast<size_t>(k)], claimable);
        if (claimable) canRewarded = true;
    }
    setShown(buttonWaitingTime, !canRewarded);
    setShown(buttonGetReward, canRewarded);
}

// Hides all claimed marks first, so those of an earlier date do not survive; without a store they
// simply stay hidden.
void Popup_TimeLoginReward::SetTimeLine_GetTime() {
    for (auto& m : claimedMarks) setShown(m, false);
    UserSecureDataManager* store = popupscreen::UserData();
    if (!store) return;
    auto flags = store->GetCheckRewardTimeLine();
    for (int k = 0; k < kWindowCount; ++k)
        if (flags[static_cast<size_t>(k)]) setShown(claimedMarks[static_cast<size_t>(k)], true);
}

// ---- buttons ----

void Popup_TimeLoginReward::SetUserGold(float reward) {
    if (EtcItemManager* currency = popupscreen::Currency()) currency->IncreaseOrDecreaseGold(reward);
}

// Pays the amount worked out when the popup was shown, not a fresh one, so the player gets the
// number on display.
void Popup_TimeLoginReward::GetReward() {
    if (!canRewarded) return;
    // Past midnight since the show: the claims of the old date are cleared first, so this claim
    // is written under today's date.
    bool newDate = CheckDate();
    SetUserGold(getReward);
    UserSecureDataManager* store = popupscreen::UserData();
    // Windows are tested against the time of the press. With windows 12-14 and 14-18, a claim at
    // exactly 14:00:00 finds both open and marks both for the one reward.
    for (int k = 0; k < kWindowCount; ++k) {
        if (!CheckTimeLine(k) || !store) continue;
        // Read again on each pass, so that writing all three flags back keeps the one set by the
        // pass before.
        auto flags = store->GetCheckRewardTimeLine();
        flags[static_cast<size_t>(k)] = true;
        store->SetCheckRewardTimeLine(flags[0], flags[1], flags[2]);
        setShown(claimableMarks[static_cast<size_t>(k)], false);
        setShown(claimedMarks[static_cast<size_t>(k)], true);
    }
    setShown(buttonGetReward, false);
    setShown(buttonWaitingTime, true);
    // Must come before the redraw below, where OmOffOnTimeIcons would otherwise keep the claim
    // button up.
    canRewarded = false;
    if (newDate) {
        // The marks of the old date go; the new day's are drawn as a show would.
        OnAllWaitingTime();
        SetTimeLine_TimeOver();
        OmOffOnTimeIcons();
        SetTimeLine_GetTime();
    }
    if (EtcItemManager* currency = popupscreen::Currency()) currency->ShowRewardResultPopup("Item_ETC_Gold", getReward);
}

void Popup_TimeLoginReward::Hide() { popupscreen::ClickAndHide(kPopupName); }

// ---- template ----

engine::GameObject* Popup_TimeLoginReward::BuildView(engine::Engine& e) {
    using namespace popupview;
    PopupRoot r = buildRoot(e, kPopupName, {620.f, 460.f});
    auto& popup = r.root->addComponent<Popup_TimeLoginReward>();
    term(e, "Text_Title", r.panel, {0.f, 195.f}, {560.f, 50.f}, "Text_PopUp_TimeLoginReward_Title");
    term(e, "Text_Description", r.panel, {0.f, 150.f}, {560.f, 40.f}, "Text_PopUp_TimeLoginReward_Description");
    // One row per window, 70 units apart: y is 85, 15 and -55. The four marks of a row share one
    // spot, and showing or hiding them tells the window's state.
    for (int k = 0; k < kWindowCount; ++k) {
        auto i = static_cast<size_t>(k);
        engine::GameObject* row = element(e, fmt::format("TimeLine_{}", k), r.panel, {0.f, 85.f - 70.f * k}, {560.f, 60.f});
        row->addComponent<engine::Image>().color = kPlainColor;
        popup.timeLineTexts(k).push_back(&text(e, "Text_Time", row, {-160.f, 0.f}, {220.f, 50.f}));
        auto mark = [&](const char* name, const char* label, engine::Vec4 color) {
            engine::Image& img = image(e, name, row, {150.f, 0.f}, {220.f, 50.f}, "", color);
            // The marks are only pictures, so they must not take presses.
            img.raycastTarget = false;
            term(e, "Text", &img.gameObject(), {0.f, 0.f}, {220.f, 50.f}, label);
            return engine::ObjectRef(&img.gameObject());
        };
        popup.waitingMarks[i] = mark("Mark_Waiting", "Text_PopUp_TimeLoginReward_Waiting", kIdleColor);
        popup.claimableMarks[i] = mark("Mark_Claimable", "Text_PopUp_TimeLoginReward_Claimable", kYesColor);
        // Drawn in this order: a claimed window that is over shows that it was claimed.
        popup.overMarks[i] = mark("Mark_Over", "Text_PopUp_TimeLoginReward_Over", {0.25f, 0.25f, 0.25f, 1.f});
        popup.claimedMarks[i] = mark("Mark_Claimed", "Text_PopUp_TimeLoginReward_Claimed", {0.85f, 0.65f, 0.15f, 1.f});
    }
    auto gold = FindItemIcon("UI/Icons/Item_ETC_Gold");
    image(e, "Image_Gold", r.panel, {-60.f, -135.f}, {40.f, 40.f}, "UI/Icons/Item_ETC_Gold", gold->color)
        .raycastTarget = false;
    popup.textGetReward = &text(e, "Text_GetReward", r.panel, {40.f, -135.f}, {160.f, 40.f});
    // The claim button and the waiting button have the same place and size; OmOffOnTimeIcons shows
    // exactly one of them.
    auto& claim = button(e, "Btn_GetReward", r.panel, {0.f, -190.f}, {240.f, 60.f},
                         "Text_PopUp_TimeLoginReward_GetReward", kYesColor);
    claim.onClick.bind(popup, "GetReward", &Popup_TimeLoginReward::GetReward);
    popup.buttonGetReward = &claim;
    // Gets no onClick handler: it only tells the player that there is nothing to claim now.
    auto& wait = button(e, "Btn_WaitingTime", r.panel, {0.f, -190.f}, {240.f, 60.f},
                        "Text_PopUp_TimeLoginReward_WaitingTime", kIdleColor);
    popup.buttonWaitingTime = &wait;
    button(e, "Btn_Close", r.panel, {280.f, 200.f}, {56.f, 56.f}, "Text_PopUp_Common_Close_X", kNoColor)
        .onClick.bind(popup, "Hide", &Popup_TimeLoginReward::Hide);
    return r.root;
}

}  // namespace duvuzev
