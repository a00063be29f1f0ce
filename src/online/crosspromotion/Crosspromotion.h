#pragma once
// The main-menu widget of the promoted app: hidden until the cross-promotion record is known,
// then it shows the app's title and plays its video; a tap opens the store page and hides it
// until it is enabled again. While enabled and still waiting it checks once a second.
//
// The template "UI/Crosspromotion" builds it; the main menu places a copy.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Timers.h"
#include "platform/ui/Text.h"
#include "platform/ui/VideoPlayer.h"

namespace engine {
class Engine;
}

namespace duvuzev {

class Crosspromotion : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "UI/Crosspromotion";
    static constexpr double kCheckSeconds = 1.0;

    engine::ObjectRef view;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::ObjectRef videoImage;
    engine::Ref<engine::Text> gameTitle;
    engine::Subscription checkTimer;

    void Click_Button();
    void PrepareCompleted();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static engine::GameObject* BuildTemplate(engine::Engine& engine);

private:
    void Check();

    engine::ListenerId prepareListener_ = 0;
};

}  // namespace duvuzev
