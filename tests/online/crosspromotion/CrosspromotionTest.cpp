// Cross-promotion end to end: the start-up's first request through the enciphered protocol to
// the local server, the popup with the image downloaded from it, and the main-menu widget.
#include "online/OnlineFixture.h"

#include "app/InstantDeviceID.h"
#include "online/crosspromotion/Crosspromotion.h"
#include "online/crosspromotion/CrosspromotionModule.h"
#include "online/crosspromotion/CrosspromotionManager.h"
#include "online/crosspromotion/PopUp_Crosspromotion.h"
#include "online/crosspromotion/Protocol_Crosspromotion.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Picture.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/mainmenu/MainMenuScene.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {
namespace {

using Code = NetworkDefine::ResponseCode;

class CrosspromotionTest : public testing::OnlineTest {
protected:
    CrosspromotionTest() { engine::setCurrentUrlOpener(&opener_); }
    ~CrosspromotionTest() override { engine::setCurrentUrlOpener(nullptr); }

    const Extensions kModule{&registerCrosspromotionModule};

    std::string promotion(const std::string& imageUrl) const {
        nlohmann::ordered_json j;
        j["isFind"] = true;
        j["gameID"] = "OTHER01";
        j["platform"] = "Android";
        j["gameTitle"] = "Other Game";
        j["imageURL"] = imageUrl;
        j["videoURL"] = "https://video.invalid/promo.mp4";
        j["storeURL"] = "https://store.invalid/app?id=other";
        return j.dump();
    }
    void answer(int rCode, std::string json) {
        ScriptedAnswer a;
        a.rCode = rCode;
        a.jsonProtocol = std::move(json);
        server_->pushAnswer(a);
    }
    // The game from its entry scene until the first request has been answered and handled.
    void runStartup() {
        launch(kModule);
        ASSERT_TRUE(engine().loadScene(kEntrySceneName));
        const size_t before = server_->protocolRequests().size();
        ASSERT_TRUE(runUntilReal([&] { return server_->protocolRequests().size() > before; }));
        ASSERT_TRUE(settle());
        step(3);
    }
    CrosspromotionManager* manager() { return CrosspromotionManager::Current(); }
    bool popupShown() {
        Core* core = Core::Instance();
        return core && core->uiPopUpManager->CheckIsView(PopUp_Crosspromotion::kName);
    }
    PopUp_Crosspromotion* popup() {
        return Core::Instance()->uiPopUpManager->Get<PopUp_Crosspromotion>(PopUp_Crosspromotion::kName);
    }

    engine::RecordingUrlOpener opener_;
};

TEST_F(CrosspromotionTest, TheFirstRequestOfALaunchReachesTheServerAndOpensThePopupWithItsPicture) {
    answer(0, promotion(server_->promotionImageUrl()));
    runStartup();

    const auto requests = server_->protocolRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].decoded);
    EXPECT_EQ(requests[0].protocolType, 2);
    const std::string device = Core::Instance()->instantDeviceID->GetRealDeviceID();
    EXPECT_EQ(requests[0].jsonProtocol,
              R"({"gameID":"VEMO005","realDeviceID":")" + device + R"(","platform":"Android"})");

    ASSERT_TRUE(manager()->targetData.has_value());
    EXPECT_EQ(manager()->targetData->gameTitle, "Other Game");
    ASSERT_TRUE(popupShown());
    ASSERT_TRUE(runUntilReal([&] { return popup()->image->hasPicture(); }));
    const std::string served = DefaultPromotionImage();
    EXPECT_EQ(popup()->image->imageBytes(), std::vector<uint8_t>(served.begin(), served.end()));

    // A tap on the picture opens the store page and closes the popup.
    ASSERT_TRUE(popup()->image->gameObject().getComponent<engine::Button>()->press());
    EXPECT_EQ(opener_.opened, (std::vector<std::string>{"https://store.invalid/app?id=other"}));
    EXPECT_FALSE(popupShown());
}

TEST_F(CrosspromotionTest, OnlySuccessNamingAnAppOpensThePopup) {
    struct Case {
        int rCode;
        std::string json;
        bool errorLogged;
    };
    const Case cases[] = {
        {0, R"({"isFind":false,"gameTitle":"X"})", false},
        {11, promotion("https://127.0.0.1/x.png"), false},  // NotFindItem
        {6, promotion("https://127.0.0.1/x.png"), false},   // Pass
        {0, "not json", true},
        {0, R"({"isFind":"yes"})", false},                   // another type keeps the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const size_t before = server_->protocolRequests().size();
        answer(c.rCode, c.json);
        runStartup();
        EXPECT_EQ(server_->protocolRequests().size(), before + 1);
        EXPECT_FALSE(manager()->targetData.has_value());
        EXPECT_FALSE(popupShown());
        EXPECT_EQ(logged(engine::LogChannel::Error, "RES_Crosspromotion / unreadable answer"), c.errorLogged);
    }
}

TEST_F(CrosspromotionTest, AnImageThatCannotBeFetchedShowsNoPicture) {
    struct Case {
        const char* name;
        std::function<std::string()> url;
        std::function<void()> prepare;
        size_t imageRequests;
        // The slow case is bounded by the client's time limit: on a loaded machine the limit
        // can pass before the request even reaches the server.
        bool atMost = false;
    };
    const std::string big(64 * 1024, 'x');
    const Case cases[] = {
        {"not http", [] { return std::string("file:///etc/passwd"); }, [] {}, 0},
        {"missing", [&] { return server_->baseUrl() + "/Crosspromotion/none.png"; }, [] {}, 0},
        {"too large", [&] { return server_->promotionImageUrl(); }, [&] { server_->setPromotionImage(big); }, 1},
        {"too slow", [&] { return server_->promotionImageUrl(); },
         [&] { server_->setPromotionImage(DefaultPromotionImage(), 4000); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const size_t before = server_->promotionImageRequests();
        engine::Settings s = launchSettings();
        s.set("server.promotion_image_max_bytes", int64_t{16 * 1024});
        s.set("server.promotion_image_timeout_s", 0.5);
        launch(kModule, std::move(s));
        startCore();
        manager()->OnCrosspromotionResponse(Code::Success, promotion(c.url()));
        ASSERT_TRUE(popupShown());
        ASSERT_TRUE(settle());
        step();
        EXPECT_FALSE(popup()->image->hasPicture());
        if (c.atMost)
            EXPECT_LE(server_->promotionImageRequests() - before, c.imageRequests);
        else
            EXPECT_EQ(server_->promotionImageRequests() - before, c.imageRequests);
        EXPECT_FALSE(popup()->IsDownloading());
    }
}

TEST_F(CrosspromotionTest, TheMenuWidgetShowsItselfWithinASecondOfTheRecord) {
    launch(kModule);
    startCore();
    engine::GameObject* widgetObj = engine().instantiate(Crosspromotion::kTemplatePath);
    ASSERT_NE(widgetObj, nullptr);
    auto* widget = widgetObj->getComponent<Crosspromotion>();
    step(2);
    EXPECT_FALSE(widget->view->activeSelf());
    EXPECT_FALSE(widget->videoPlayer->gameObject().activeSelf());
    EXPECT_FALSE(widget->videoImage->activeSelf());
    advance(3.0);
    EXPECT_FALSE(widget->view->activeSelf());  // nothing to promote yet

    manager()->OnCrosspromotionResponse(Code::Success, promotion(server_->promotionImageUrl()));
    server_->stop();  // the popup's download is not the widget's business
    Core::Instance()->uiPopUpManager->Hide(PopUp_Crosspromotion::kName);
    ASSERT_TRUE(runUntil([&] { return widget->view->activeSelf(); }, 62));
    EXPECT_EQ(widget->gameTitle->text(), "Other Game");
    EXPECT_EQ(widget->videoPlayer->url, "https://video.invalid/promo.mp4");
    EXPECT_TRUE(widget->videoPlayer->gameObject().activeSelf());
    ASSERT_TRUE(runUntil([&] { return widget->videoImage->activeSelf(); }, 5));

    ASSERT_TRUE(widget->view->getComponent<engine::Button>()->press());
    EXPECT_EQ(opener_.opened, (std::vector<std::string>{"https://store.invalid/app?id=other"}));
    EXPECT_FALSE(widget->view->activeSelf());
    advance(2.0);
    EXPECT_FALSE(widget->view->activeSelf());  // until the widget is enabled again
    widgetObj->setActive(false);
    widgetObj->setActive(true);
    ASSERT_TRUE(runUntil([&] { return widget->view->activeSelf(); }, 62));
}

TEST_F(CrosspromotionTest, TheMainMenuHoldsTheWidget) {
    launch({&registerMainMenu, &registerCrosspromotionModule});
    startCore();
    ASSERT_TRUE(engine().loadScene(MainMenu::kSceneName));
    step();
    ASSERT_NE(MainMenu::Instance(), nullptr);
    engine::GameObject* held = MainMenu::Instance()->crosspromotion.get();
    ASSERT_NE(held, nullptr);
    auto* widget = held->getComponent<Crosspromotion>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(held->parent()->name(), "Crosspromotion");  // inside the menu's place for it
    manager()->OnCrosspromotionResponse(Code::Success, R"({"isFind":true,"gameTitle":"Other Game"})");
    ASSERT_TRUE(runUntil([&] { return widget->view->activeSelf(); }, 62));
    EXPECT_EQ(widget->gameTitle->text(), "Other Game");
}

TEST_F(CrosspromotionTest, OnIosTheRequestCarriesNoDeviceIdentifier) {
    engine::Settings s = launchSettings();
    s.set("platform.kind", std::string("IPhonePlayer"));
    launch(kModule, std::move(s));
    startCore();
    EXPECT_EQ(Protocol_Crosspromotion::MakeRequestRecord().ToJson(),
              R"({"gameID":"VEMO005","realDeviceID":null,"platform":"IPhonePlayer"})");
}

}  // namespace
}  // namespace duvuzev
