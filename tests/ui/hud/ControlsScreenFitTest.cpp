/*
 * Loads a prepared match, sets a screen size by hand and has the controller manager size the stick
 * and buttons for it. The test calls SetScaleForScreen after each change of size, since it runs no
 * frame that could do so.
 */
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "match/controls/InGameControllerManager.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "ui/hud/HudModule.h"

namespace duvuzev {
namespace {

// The touch controls size themselves from the ratio of the in-match canvas's fitting, which is
// the in-match screen's.
class ControlsScreenFitTest : public testing::MatchTest {
protected:
    ControlsScreenFitTest() {
        registerHudModule(engine());
        loadMatch();
        prepare();
    }
    ~ControlsScreenFitTest() override { shutdown(); }
    InGameControllerManager& controls() { return *hub()->inGameControllerManager; }
};

TEST_F(ControlsScreenFitTest, SizesTheControlsToTheScreen) {
    engine().screen().width = 1920;
    engine().screen().height = 1080;
    controls().SetScaleForScreen();
    // The offsets shrink with the scale: 26.25 is 30 * 0.875 and 17.5 is 20 * 0.875. Button B's x
    // is negative, the stick's positive.
    EXPECT_NEAR(controls().touchStickControl->transform().localScale().x, 0.875f, 1e-6f);
    EXPECT_NEAR(controls().touchStickControl->offset().x, 26.25f, 1e-5f);
    EXPECT_NEAR(controls().touchStickControl->offset().y, 17.5f, 1e-5f);
    EXPECT_NEAR(controls().touchButtonControl_B->offset().x, -17.5f, 1e-5f);
    engine().screen().width = 1600;
    engine().screen().height = 1200;
    controls().SetScaleForScreen();
    EXPECT_NEAR(controls().touchButtonControl_A->transform().localScale().x, 0.6f, 1e-6f);
}

}  // namespace
}  // namespace duvuzev
