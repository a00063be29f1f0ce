/*
 * Runs a survey in one view: the answer buttons set a score and hand it to Survey, which records
 * it and moves the label on or, after the fourth answer, swaps the questions for the free-text
 * page. Completing that page cleans the text, stores it, sends scores and text as events, pays the
 * reward and hides the popup. `index` carries the progress between presses, and BuildView wires
 * the buttons and references that the handlers use.
 */
#include "ui/popups/PopUp_UserSurvey.h"

#include <cctype>

#include "app/Core.h"
#include "app/EtcItemManager.h"
#include "app/GameUtils.h"
#include "app/UserSecureDataManager.h"
#include "online/analytics/AppEventManager.h"
#include "online/analytics/AppEventManager_BF77.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ElementRefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "ui/popups/PopupScreenUtils.h"
#include "ui/popups/PopupViewBuild.h"

namespace duvuzev {

namespace {


// "<b>", "</color>", "<size=20>": '<', an optional '/', a letter, anything but '<' up to '>'.
size_t tagLength(std::string_view s, size_t at) {
    size_t i = at + 1;
    if (i < s.size() && s[i] == '/') ++i;
    // A letter must follow '<' or '</', so "1 < 2" and "<3" stay as text. The cast keeps bytes
    // above 0x7F from reaching isalpha as negative values, which it does not allow.
    if (i >= s.size() || !std::isalpha(static_cast<unsigned char>(s[i]))) return 0;
    for (; i < s.size(); ++i) {
        // Another '<' before any '>' ends the attempt: in "<a <b>" the first '<' is kept as text
        // and only "<b>" counts as a tag.
        if (s[i] == '<') return 0;
        if (s[i] == '>') return i - at + 1;
    }
    return 0;
}

// Bytes of the UTF-8 character starting with `lead` (1 for a stray byte).
size_t charLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    // Leads of 0xF8 and above fail the first test and give 1 here; continuation bytes, 0x80 to
    // 0xBF, reach the last return.
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

// Walks the input one character at a time. Removed tags and control bytes do not count toward the
// limit, which is tested before each whole character, so reaching it never splits one.
std::string PopUp_UserSurvey::PlainText(std::string_view input) {
    std::string out;
    int chars = 0;
    for (size_t i = 0; i < input.size() && chars < kMaxTextLength;) {
        auto c = static_cast<unsigned char>(input[i]);
        if (c == '<') {
            if (size_t n = tagLength(input, i)) {
                i += n;
                continue;
            }
        }
        if (c < 0x20 || c == 0x7F) {
            ++i;
            continue;
        }
        // A sequence broken off by the end of the input is clamped to the bytes left, so `i`
        // cannot pass the size.
        size_t n = std::min(charLength(c), input.size() - i);
        out.append(input.substr(i, n));
        i += n;
        ++chars;
    }
    return out;
}

// ---- questions ----

void PopUp_UserSurvey::Btn_Yes() {
    currentSurveyScore = 1;
    Survey();
}

void PopUp_UserSurvey::Btn_No() {
    if (index == 0) {
        popupscreen::Hide(kPopupName);
        return;
    }
    currentSurveyScore = 0;
    Survey();
}

void PopUp_UserSurvey::Survey() {
    // By default locKey has four entries and surveyScore five, so this one check covers both.
    if (index < 0 || static_cast<size_t>(index) >= locKey.size()) return;
    // At index 1, for example, the answer goes to surveyScore[1] and the label moves on to
    // locKey[1], the Survey_2 term; the opening question is not in locKey but set by BuildView.
    surveyScore[static_cast<size_t>(index)] = currentSurveyScore;
    if (engine::LocalizedText* t = textSurvey.get()) t->setTerm(locKey[static_cast<size_t>(index)]);
    // The answer at index 3 ends the questions and leaves `index` at 3; the "0" term just set
    // lands on a label that is hidden here.
    if (index > 2) {
        setShown(survey, false);
        setShown(inPutUserSurvey, true);
        if (UserSecureDataManager* store = popupscreen::UserData()) store->SetUserSurveyScore(surveyScore);
        return;
    }
    ++index;
    engine::log().debug(std::to_string(index + 1));
}

// ---- free text ----

void PopUp_UserSurvey::Btn_Complete() { InPutUserSurvey(); }

void PopUp_UserSurvey::InPutUserSurvey() {
    engine::InputField* field = inputField.get();
    // With no input field the text is empty and the remaining steps still run.
    textInPutUserSurvey = PlainText(field ? std::string_view(field->text()) : std::string_view());
    GameUtils::Log(textInPutUserSurvey);
    if (UserSecureDataManager* store = popupscreen::UserData()) store->SetUserSurveyText(textInPutUserSurvey);
    if (AppEventManager_BF77* events = AppEventManager::Sender()) {
        events->LogEvent_Survey_Result("SurveyScore", surveyScore);
        events->LogEvent_Survey_Result("SurveyText", std::string_view(textInPutUserSurvey));
    }
    AddDiamond();
    popupscreen::Hide(kPopupName);
}

void PopUp_UserSurvey::AddDiamond() {
    EtcItemManager* currency = popupscreen::Currency();
    // Without a currency manager neither the diamonds nor the reward popup are given.
    if (!currency) return;
    currency->IncreaseOrDecreaseDiamond(kRewardDiamonds);
    currency->ShowRewardResultPopup("Item_ETC_Diamond", kRewardDiamonds);
}

// ---- template ----

engine::GameObject* PopUp_UserSurvey::BuildView(engine::Engine& e) {
    using namespace popupview;
    PopupRoot r = buildRoot(e, kPopupName, {600.f, 420.f});
    auto& popup = r.root->addComponent<PopUp_UserSurvey>();
    term(e, "Text_Title", r.panel, {0.f, 175.f}, {540.f, 50.f}, "Text_PopUp_UserSurvey_Title");

    engine::GameObject* questions = element(e, "Survey", r.panel, {0.f, -20.f}, {600.f, 340.f});
    engine::Text& question = term(e, "Text_Survey", questions, {0.f, 70.f}, {540.f, 120.f}, kOpeningQuestion);
    popup.textSurvey = question.gameObject().getComponent<engine::LocalizedText>();
    button(e, "Btn_Yes", questions, {-120.f, -80.f}, {200.f, 64.f}, "Text_PopUp_UserSurvey_Yes", kYesColor)
        .onClick.bind(popup, "Btn_Yes", &PopUp_UserSurvey::Btn_Yes);
    button(e, "Btn_No", questions, {120.f, -80.f}, {200.f, 64.f}, "Text_PopUp_UserSurvey_No", kNoColor)
        .onClick.bind(popup, "Btn_No", &PopUp_UserSurvey::Btn_No);
    popup.survey = questions;

    engine::GameObject* freeText = element(e, "InPutUserSurvey", r.panel, {0.f, -20.f}, {600.f, 340.f});
    term(e, "Text_Input", freeText, {0.f, 110.f}, {540.f, 60.f}, "Text_PopUp_UserSurvey_Input");
    engine::GameObject* input = element(e, "InputField", freeText, {0.f, 20.f}, {540.f, 100.f});
    input->addComponent<engine::Image>().color = {0.9f, 0.9f, 0.9f, 1.f};
    auto& field = input->addComponent<engine::InputField>();
    field.setCharacterLimit(kMaxTextLength);
    popup.inputField = &field;
    button(e, "Btn_Complete", freeText, {0.f, -100.f}, {220.f, 64.f}, "Text_PopUp_UserSurvey_Complete", kYesColor)
        .onClick.bind(popup, "Btn_Complete", &PopUp_UserSurvey::Btn_Complete);
    freeText->setActive(false);
    popup.inPutUserSurvey = freeText;
    return r.root;
}

}  // namespace duvuzev
