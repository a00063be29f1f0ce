#pragma once
// A fresh install with the app's core and the popup screens registered, balance rows given by
// the test (the others from the shipped tables), and the reward display of the currency manager
// routed to "PopUp_GetItem".

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/AppMasterData.h"
#include "app/Core.h"
#include "app/CoreExtensions.h"
#include "app/EtcItemManager.h"
#include "app/UserSecureDataManager.h"
#include "masterdata/MSPManager.h"
#include "platform/ui/UiDriver.h"
#include "support/modules/CoreModules.h"
#include "ui/popups/PopUp_GetItem.h"
#include "ui/popups/PopupScreens.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev::testing {

// The currency manager's screens: only the reward display is wired (to the real popup).
class RewardDisplay final : public CurrencyScreens {
public:
    std::vector<std::string> shown;  // "icon count" of every reward display
    bool MainMenuShown() override { return false; }
    void SetMainMenuGold(double) override {}
    void SetMainMenuDiamond(double) override {}
    bool PopupInView(std::string_view) override { return false; }
    void SetPopupCounter(std::string_view, std::string_view, const std::string&) override {}
    void ShowGetItem(std::string_view icon, float count) override {
        shown.push_back(std::string(icon) + " " + std::to_string(static_cast<int64_t>(count)));
        if (Core* core = Core::Instance(); core && core->uiPopUpManager)
            PopUp_GetItem::ShowReward(*core->uiPopUpManager, icon, count);
    }
};

class PopupScreenTest : public AppTest {
protected:
    using Modules = std::vector<void (*)(engine::Engine&)>;

    // `modules`: the online modules that join the core as well.
    explicit PopupScreenTest(const Modules& modules = {}) {
        registerCoreModules(engine());
        for (auto* registerModule : modules) registerModule(engine());
        registerPopupScreens(engine());
        CoreExtensions::Add({.name = "reward display", .build = [](engine::Engine&, engine::GameObject&, Core& core) {
                                 core.etcItemManager->SetScreens(std::make_unique<RewardDisplay>());
                             }});
        SetGameBaseSource([this](std::string_view key) -> std::shared_ptr<const MSP_Game_Base> {
            auto it = rows.find(std::string(key));
            if (it != rows.end()) return std::make_shared<MSP_Game_Base>(it->second);
            // Rows the test does not give come from the shipped tables.
            Core* core = Core::Instance();
            return core && core->mspManager ? core->mspManager->GetDataList_Game_Base(key) : nullptr;
        });
        row("Game_Base_GoldRatio").Var_float_0 = 30.f;
        Core::Instance();
        step();
    }

    MSP_Game_Base& row(const std::string& key) {
        MSP_Game_Base& r = rows[key];
        r.Key = key;
        return r;
    }

    UIPopUpManager& popups() { return *Core::Instance()->uiPopUpManager; }
    UserSecureDataManager& store() { return *Core::Instance()->userSecureDataManager; }
    EtcItemManager& currency() { return *Core::Instance()->etcItemManager; }

    // The UiDriver path of an element of a shown popup ("" for its root).
    static std::string path(const std::string& popup, const std::string& rel = "") {
        std::string p = "Core/PopUpCanvas/SafeArea/" + popup + "(Clone)";
        return rel.empty() ? p : p + "/" + rel;
    }
    template <class T>
    T* show(const std::string& popup) {
        popups().Show(popup, true);
        return popups().Get<T>(popup);
    }
    bool shown(const std::string& popup) { return popups().CheckIsView(popup); }

    engine::UiDriver ui() { return engine::UiDriver(engine()); }

    std::map<std::string, MSP_Game_Base> rows;
    RewardDisplay& rewards() { return dynamic_cast<RewardDisplay&>(*currency().Screens()); }
};

}  // namespace duvuzev::testing
