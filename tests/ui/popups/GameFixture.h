/*
 * Test rows and character tables are put in place first, then start() loads the entry scene and
 * runs frames until the hub reports a prepared match. After that the accessors reach the live game
 * through core and the hub, so those that dereference them must not be used before start() has
 * succeeded. Teardown goes the other way: the row source is removed before the engine shuts down.
 */
#pragma once
// The whole game as the executable builds it, started from its entry scene until the first
// match is prepared behind the menu, with a scripted ad network (ads load at once, every show
// rewards unless scripted otherwise). A test may give its own character table and generic
// parameter rows before the start.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppMasterData.h"
#include "app/Core.h"
#include "app/EtcItemManager.h"
#include "app/UserSecureDataManager.h"
#include "game/GameSetup.h"
#include "masterdata/MSPCipher.h"
#include "masterdata/MSPCodec.h"
#include "masterdata/MSPKeys.h"
#include "masterdata/MSPManager.h"
#include "match/flow/GamePlay.h"
#include "match/flow/GamePlayState.h"
#include "match/player/Player.h"
#include "match/spawn/PlayerManager.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/ScriptedAdBackend.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiDriver.h"
#include "support/EngineTest.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev::testing {

class GameTest : public engine::testing::EngineTest {
protected:
    GameTest() {
        registerGame(engine(), GameOptions{});
        // Installed before any scene loads; ads() later casts the backend back to this type.
        engine::AdSdk::of(engine()).setBackend(std::make_unique<engine::ScriptedAdBackend>());
    }
    ~GameTest() override {
        // The installed source captures this fixture and reads rows_, so it has to be removed
        // while both still exist.
        SetGameBaseSource({});
        shutdown();
    }

    // A character row as the shipped ones are, with the given way of getting it.
    static MSP_Character characterRow(const std::string& key, int getType, float var0) {
        MSP_Character r;
        r.Key = key;
        r.GetType = getType;
        r.GetType_Var0 = var0;
        r.ModelKeys = "3D/Characters/" + key;
        // This list and the two below run in parallel, three entries each: the attack rate goes
        // with 0.1, the health rate with 0.05 and the defence rate with 0.
        r.StatusType = std::vector<MSPText>{"Status_Type_ATK_Rate", "Status_Type_HP_Rate", "Status_Type_DEF_Rate"};
        r.BaseStatus_Var_0 = std::vector<float>{0.1f, 0.05f, 0.f};
        r.BaseStatus_Var_1 = std::vector<float>{0.f, 0.f, 0.f};
        r.NameText_Key = "Text_Character_Name_0";
        r.Icon = "UI/Icons/" + key;
        r.DefaultWeapon = "Weapon_0";
        return r;
    }
    // Replaces the shipped character table (before start()).
    void useCharacters(const std::vector<MSP_Character>& rows) {
        MSPTable<MSP_Character> table;
        // Each row needs its Key, which is also its key in the table.
        for (const auto& r : rows) table.add(*r.Key, std::make_shared<MSP_Character>(r));
        auto keys = *MSPKeys::FromSettings(engine().settings());
        auto key = *mspcipher::DeriveKey(keys.Pass, keys.Salt, mspcipher::kIterations, 32);
        // The table is encoded and encrypted with the keys from the engine's settings and
        // registered under the manager's own resource name, so the game reads it like a shipped
        // one.
        engine().resources().registerBytes(std::string(MSPManager::kResourcePrefix) + "Character",
                                           *mspcipher::Encrypt(key, keys.IV, MSPEncodeTable(&table)));
    }
    // Generic rows of the test, read before the shipped ones.
    MSP_Game_Base& row(const std::string& key) {
        // The map is searched at each lookup and a copy is handed out, so fields set through the
        // returned reference after this call still count for later lookups.
        SetGameBaseSource([this](std::string_view k) -> std::shared_ptr<const MSP_Game_Base> {
                if (auto it = rows_.find(std::string(k)); it != rows_.end()) return std::make_shared<MSP_Game_Base>(it->second);
                // Asks for the instance at lookup time, because the fixture's own core stays null
                // until start() is nearly done and lookups may come earlier.
                Core* core = Core::Instance();
                return core && core->mspManager ? core->mspManager->GetDataList_Game_Base(k) : nullptr;
            });
        // A second call with the same key returns the same row with its earlier changes, and
        // references stay valid as rows are added, since a map does not move its nodes.
        MSP_Game_Base& r = rows_[key];
        r.Key = key;
        return r;
    }

    void start() {
        ASSERT_TRUE(engine().loadScene(entrySceneName()));
        // A failed assertion leaves only start() and not the calling test, and core then remains
        // null.
        ASSERT_TRUE(runUntil([&] { return prepared(); }, 3000));
        core = Core::Instance();
        ASSERT_NE(core, nullptr);
    }
    bool prepared() {
        GamePlay* hub = GamePlay::Instance();
        // Also used after a match to wait for the next one; a missing hub counts as not prepared.
        return hub && hub->InitAsyncComplete && !hub->preparing();
    }

    bool tap(const std::string& path) { return ui.tap(path); }
    // The marker keeps a missing text apart from an empty one.
    std::string text(const std::string& path) { return ui.text(path).value_or("<none>"); }
    static std::string popupPath(const std::string& popup, const std::string& rel = "") {
        std::string p = "Core/PopUpCanvas/SafeArea/" + popup + "(Clone)";
        return rel.empty() ? p : p + "/" + rel;
    }

    engine::ScriptedAdBackend& ads() { return *engine::AdSdk::of(engine()).backendAs<engine::ScriptedAdBackend>(); }
    UserSecureDataManager& store() { return *core->userSecureDataManager; }
    EtcItemManager& currency() { return *core->etcItemManager; }
    UIPopUpManager& popups() { return *core->uiPopUpManager; }
    GamePlay& hub() { return *GamePlay::Instance(); }
    Player& user() { return *hub().playerManager->userPlayer; }
    // Sends the difference through the currency manager, so the counters follow: from 100 to 40 it
    // passes -60.
    void setGold(double gold) { currency().IncreaseOrDecreaseGold(gold - store().GetGold()); }
    void setDiamonds(double d) { currency().IncreaseOrDecreaseDiamond(static_cast<float>(d - store().GetDiamond())); }

    Core* core = nullptr;
    engine::UiDriver ui{engine()};

private:
    std::map<std::string, MSP_Game_Base> rows_;
};

}  // namespace duvuzev::testing
