#pragma once
// "PopUp_UserSurvey": an opening question, three yes/no questions and a free text, rewarded with
// 100 diamonds. A no at the opening question closes it without storing anything, so it is
// offered again after the next match; the scores are stored when the third question is
// answered, the text (and the diamonds) when the free text is completed. The view is kept, so
// a survey left open continues where it was.
//
// The free text is kept plain: markup tags and control characters are removed and it is cut to
// kMaxTextLength characters, then stored and sent as that text (the save file and the event
// writer escape it as any text).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
class InputField;
class LocalizedText;
}  // namespace engine

namespace duvuzev {

class PopUp_UserSurvey : public engine::Component {
public:
    static constexpr const char* kPopupName = "PopUp_UserSurvey";
    static constexpr const char* kOpeningQuestion = "Text_PopUp_UserSurvey_Text_Survey_0";
    static constexpr int kMaxTextLength = 200;  // characters (code points)
    static constexpr float kRewardDiamonds = 100.f;

    std::vector<int32_t> surveyScore = std::vector<int32_t>(5, 0);
    std::string textInPutUserSurvey;
    std::vector<std::string> locKey{"Text_PopUp_UserSurvey_Text_Survey_1", "Text_PopUp_UserSurvey_Text_Survey_2",
                                    "Text_PopUp_UserSurvey_Text_Survey_3", "0"};
    engine::Ref<engine::LocalizedText> textSurvey;
    engine::ObjectRef survey;
    engine::ObjectRef inPutUserSurvey;
    int32_t currentSurveyScore = 0;
    int32_t index = 0;
    engine::ObjectRef currentTextSurvey;  // kept for the resource; nothing reads it
    engine::Ref<engine::InputField> inputField;

    void Btn_Yes();
    void Btn_No();
    void Btn_Complete();
    void Survey();
    void InPutUserSurvey();
    void AddDiamond();

    // The text as it is stored and sent: tags like "<b>" or "</color>" and control characters
    // removed, then cut to kMaxTextLength characters on a character boundary.
    static std::string PlainText(std::string_view input);

    static engine::GameObject* BuildView(engine::Engine& e);
};

}  // namespace duvuzev
