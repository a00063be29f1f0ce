#pragma once
// The nickname field of the main menu. Each enable makes OnEndEdit the field's only run-time
// listener and shows the stored nickname; each disable removes the listeners.
//
// A nickname is stored as plain text: at most kCharacterLimit characters (Unicode code
// points), without line breaks or other control characters, and only valid UTF-8 (any other
// byte is dropped), so that the identity file stays readable and every screen that shows the
// name (the ranking, the name bar) gets one short line. The empty nickname is accepted.

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/InputField.h"

namespace duvuzev {

class NickNameInput : public engine::Component {
public:
    static constexpr int kCharacterLimit = 12;

    engine::Ref<engine::InputField> nickNameInputField;

    void OnEndEdit(std::string data);

    // The nickname as it is stored.
    static std::string Clean(std::string_view data);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace duvuzev
