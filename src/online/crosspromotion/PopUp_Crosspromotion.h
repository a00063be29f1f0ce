#pragma once
// The cross-promotion popup: each time it is shown it downloads the promoted app's image and
// shows it; a tap on the image opens the app's store page and closes the popup.
//
// Only http and https images are downloaded, bounded by "server.promotion_image_max_bytes"
// and "server.promotion_image_timeout_s"; until a download succeeds, and after one fails, the
// popup shows no picture. Hiding the popup drops a download still running.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/http/HttpTypes.h"
#include "platform/ui/Picture.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

class PopUp_Crosspromotion : public engine::Component {
public:
    static constexpr const char* kName = "PopUp_Crosspromotion";

    engine::Ref<engine::Picture> image;

    void ClickImage();
    void ClickHide();

    // The download of the current image has ended (either way).
    bool IsDownloading() const { return download_.valid(); }

    void onEnable() override;
    void onDisable() override;

    // "PopUpPools/PopUp_Crosspromotion": the popup shell with the image (a button) and a close
    // button.
    static engine::GameObject* BuildTemplate(engine::Engine& engine);

private:
    void startDownload();

    engine::HttpRequestId download_;
};

}  // namespace duvuzev
