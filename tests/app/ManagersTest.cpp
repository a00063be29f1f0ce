/*
 * Drives the currency, sound and localization managers through a Core built on fresh storage. The
 * currency tests replace the screens with a recorder and the ratio row with a lambda; the sound
 * tests read the engine's sound library to see what is audible. The core is created by the first
 * Core::Instance() call, so whatever it reads while starting, such as the device locale, must be
 * set before. The last two tests check the language tables without a core.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/AppFixture.h"
#include "app/AppMasterData.h"
#include "app/Core.h"
#include "app/CoreExtensions.h"
#include "app/EtcItemManager.h"
#include "app/GameSoundManager.h"
#include "app/Localization.h"
#include "app/LocalizationDataManager.h"
#include "app/SetLocalizationFont.h"
#include "app/StaticSet.h"
#include "app/UserSecureDataManager.h"
#include "platform/sound/SoundLibrary.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"

namespace duvuzev {
namespace {

using testing::AppTest;

// Records what the currency manager asked of the screens.
class FakeScreens final : public CurrencyScreens {
public:
    bool mainMenu = false;
    std::vector<std::string> inView;
    std::vector<std::string> calls;

    bool MainMenuShown() override { return mainMenu; }
    // The menu receives raw amounts, recorded here without their fraction, while popups receive
    // text that is already formatted.
    void SetMainMenuGold(double g) override { calls.push_back("menu gold " + std::to_string(int64_t(g))); }
    void SetMainMenuDiamond(double d) override { calls.push_back("menu diamond " + std::to_string(int64_t(d))); }
    bool PopupInView(std::string_view p) override { return std::find(inView.begin(), inView.end(), p) != inView.end(); }
    void SetPopupCounter(std::string_view p, std::string_view c, const std::string& t) override {
        calls.push_back(std::string(p) + " " + std::string(c) + " " + t);
    }
    void ShowGetItem(std::string_view icon, float count) override {
        calls.push_back("get item " + std::string(icon) + " " + std::to_string(int(count)));
    }
};

class CurrencyTest : public AppTest {
protected:
    CurrencyTest() {
        // As a menu module does: its core extension gives the core's manager the screens.
        CoreExtensions::Add({.name = "screens", .build = [](engine::Engine&, engine::GameObject&, Core& core) {
                                 // The manager owns the recorder, so tests reach it through
                                 // Screens() and must not keep a reference past a SetScreens call.
                                 core.etcItemManager->SetScreens(std::make_unique<FakeScreens>());
                             }});
        // The lambda reads ratio on each lookup, so a test can change the row after the core has
        // started. Other keys give null, as for a missing row.
        SetGameBaseSource([this](std::string_view key) -> std::shared_ptr<const MSP_Game_Base> {
            if (key != "Game_Base_GoldRatio") return nullptr;
            auto row = std::make_shared<MSP_Game_Base>();
            row->Key = std::string(key);
            row->Var_float_0 = ratio;
            return row;
        });
    }
    EtcItemManager& etc() { return *Core::Instance()->etcItemManager; }
    UserSecureDataManager& store() { return *Core::Instance()->userSecureDataManager; }
    // Casting to a reference throws if the manager holds some other kind of screens; it must not
    // be called after SetScreens(nullptr).
    FakeScreens& screens() { return dynamic_cast<FakeScreens&>(*etc().Screens()); }
    float ratio = 30.f;
};

TEST_F(CurrencyTest, AvailabilityComparesWithTheStoredBalance) {
    // A price equal to the balance can be paid; half a coin less, 99.5, can not.
    store().AddGold(100);
    EXPECT_TRUE(etc().UseGoldAvailability(100));
    store().AddGold(-0.5);
    EXPECT_FALSE(etc().UseGoldAvailability(100));
    EXPECT_FLOAT_EQ(etc().GetUserGold(), 99.5f);
}

TEST_F(CurrencyTest, SpendingPastTheBalance) {
    store().AddGold(100);
    // The unconditional change stops at zero: 100 - 150 leaves 0, not -50. TrySpendGold below
    // refuses the same amount and leaves the balance as it was.
    etc().IncreaseOrDecreaseGold(-150);
    EXPECT_EQ(store().GetGold(), 0);
    store().AddGold(100);
    EXPECT_FALSE(etc().TrySpendGold(150));
    EXPECT_EQ(store().GetGold(), 100);
    // Negative and NaN prices are refused. Spending -5 would otherwise add gold, and NaN would
    // spoil the stored balance.
    EXPECT_FALSE(etc().TrySpendGold(-5));
    EXPECT_FALSE(etc().TrySpendGold(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(etc().TrySpendGold(100));
    EXPECT_EQ(store().GetGold(), 0);
    store().AddDiamond(3);
    EXPECT_FALSE(etc().TrySpendDiamond(4));
    EXPECT_TRUE(etc().TrySpendDiamond(3));
    // An infinite amount is ignored and the balance stays 0.
    etc().IncreaseOrDecreaseGold(std::numeric_limits<float>::infinity());
    EXPECT_EQ(store().GetGold(), 0);
}

TEST_F(CurrencyTest, RefreshRouting) {
    screens().mainMenu = true;
    screens().inView = {"PopUp_Status"};
    etc().IncreaseOrDecreaseGold(1234);
    // The menu is refreshed first, then the open popup, whose counter gets the new balance in its
    // short form.
    EXPECT_EQ(screens().calls, (std::vector<std::string>{"menu gold 1234", "PopUp_Status textGoldCount 1.23a"}));

    screens().calls.clear();
    etc().IncreaseOrDecreaseDiamond(5);  // only the status popup is open: the menu alone
    EXPECT_EQ(screens().calls, (std::vector<std::string>{"menu diamond 5"}));

    screens().calls.clear();
    screens().mainMenu = false;
    screens().inView = {"PopUp_Character"};
    etc().IncreaseOrDecreaseGold(1);
    etc().IncreaseOrDecreaseDiamond(995);
    // The counters show totals, not the changes: gold is 1234 + 1 = 1235, cut to 1.23a, and
    // diamonds are 5 + 995 = 1000, or 1a.
    EXPECT_EQ(screens().calls, (std::vector<std::string>{"PopUp_Character textGoldCount 1.23a",
                                                       "PopUp_Character textDiamondCount 1a"}));

    screens().calls.clear();
    etc().CheatGold();  // the store only
    EXPECT_TRUE(screens().calls.empty());
    // 1235 from the steps above plus the cheat's 100,000,000.
    EXPECT_EQ(store().GetGold(), 100001235);
}

TEST_F(CurrencyTest, NoScreensNoRefresh) {
    etc().SetScreens(nullptr);
    // The refresh is skipped without screens, but the balance must still change.
    etc().IncreaseOrDecreaseGold(5);
    EXPECT_EQ(store().GetGold(), 5);
}

TEST_F(CurrencyTest, GoldRatioOfTheGrowthLevels) {
    // Levels 1 and 2 add up to 3, and 3 / 30 is a tenth, so 100 becomes 110. With all levels at 0
    // the amount is unchanged.
    store().SetStatusGrowthLevel(0, 1);
    store().SetStatusGrowthLevel(1, 2);
    EXPECT_FLOAT_EQ(etc().GetGoldRatioAllStatus(100), 110.f);
    store().SetStatusGrowthLevel(0, 0);
    store().SetStatusGrowthLevel(1, 0);
    EXPECT_FLOAT_EQ(etc().GetGoldRatioAllStatus(100), 100.f);
    store().SetStatusGrowthLevel(7, 3);
    // A zero ratio cannot be a divisor: the amount comes back unchanged and a fault line names the
    // row.
    ratio = 0;
    EXPECT_FLOAT_EQ(etc().GetGoldRatioAllStatus(100), 100.f);
    EXPECT_TRUE(logged(engine::LogChannel::Fault, "Game_Base_GoldRatio"));
}

class SoundManagerTest : public AppTest {
protected:
    GameSoundManager& sound() { return *Core::Instance()->gameSoundManager; }
    engine::SoundLibrary& lib() { return engine::SoundLibrary::of(engine()); }
};

TEST_F(SoundManagerTest, FreshInstallPlaysBoth) {
    EXPECT_TRUE(sound().GetSound());
    EXPECT_TRUE(sound().GetFx());
    sound().Play_BGM("BGM_MainMenu_Loop");
    sound().Play_Fx("SFX_Button_0");
    EXPECT_TRUE(lib().isPlaying("BGM_MainMenu_Loop"));
    EXPECT_TRUE(lib().isPlaying("SFX_Button_0"));
    sound().Play_BGM("BGM_InGame_Loop");  // stops everything first
    EXPECT_FALSE(lib().isPlaying("BGM_MainMenu_Loop"));
    EXPECT_FALSE(lib().isPlaying("SFX_Button_0"));
    EXPECT_TRUE(lib().isPlaying("BGM_InGame_Loop"));
}

TEST_F(SoundManagerTest, MusicSwitch) {
    sound().Play_BGM("BGM_MainMenu_Loop");
    sound().SetSound(false);
    EXPECT_FALSE(Core::Instance()->staticSet->IsMusic);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs().getInt("Game_Sound", -1), 0);
    // Switching music off pauses the track instead of stopping it, which is what allows the later
    // resume.
    EXPECT_TRUE(lib().isPaused("BGM_MainMenu_Loop"));
    sound().Play_BGM("BGM_InGame_Loop");  // neither stops nor starts
    EXPECT_TRUE(lib().isPaused("BGM_MainMenu_Loop"));
    // The track is known to the library, so its silence comes from the switch and not from a
    // missing sound.
    EXPECT_EQ(lib().find("BGM_InGame_Loop") != nullptr, true);
    EXPECT_FALSE(lib().isPlaying("BGM_InGame_Loop"));
    sound().SetSound(true);
    EXPECT_TRUE(lib().isPlaying("BGM_MainMenu_Loop"));  // resumed where it stopped
    EXPECT_FALSE(sound().GetSound() == false);
    // The switch is saved as on before this launch, turned off in the second and read in the
    // third. sound() asks for the core each time, because a relaunch ends the previous one.
    relaunch();
    sound().SetSound(false);
    relaunch();
    EXPECT_FALSE(sound().GetSound());
}

TEST_F(SoundManagerTest, EffectsSwitch) {
    sound().Play_Fx("SFX_Hit_0");
    sound().SetFx(false);
    EXPECT_FALSE(lib().isPlaying("SFX_Hit_0"));
    sound().Play_Fx("SFX_Hit_0");
    // Effects are ended, not paused: no voice is left, and a play request while the switch is off
    // creates none.
    EXPECT_EQ(lib().voiceCount(), 0u);
    EXPECT_FALSE(sound().GetFx());
    sound().Stop("BGM_MainMenu_Loop");  // not playing: nothing
    sound().SetFx(true);
    sound().Play_Fx("SFX_Hit_0");
    EXPECT_TRUE(lib().isPlaying("SFX_Hit_0"));
    sound().Stop("SFX_Hit_0");
    EXPECT_FALSE(lib().isPlaying("SFX_Hit_0"));
}

// A switch is saved at once; a save that fails (a full disk) says so on the fault channel.
TEST_F(SoundManagerTest, AFailedSaveOfASwitchIsOneFaultLine) {
    // A hook that answers false makes the write fail, which stands in for the full disk.
    prefs().setFaultHook([](engine::AtomicStage) { return false; });
    sound().SetSound(false);
    sound().SetFx(false);
    EXPECT_EQ(logs().count(engine::LogChannel::Fault, "GameSoundManager / SetSound"), 1u);
    EXPECT_EQ(logs().count(engine::LogChannel::Fault, "GameSoundManager / SetFx"), 1u);
    prefs().setFaultHook({});
    sound().SetSound(true);
    // The total is still two, so the successful save after the hook was removed adds no line.
    EXPECT_EQ(faultCount(), 2u);
}

class LocalizationTest : public AppTest {};

TEST_F(LocalizationTest, EnglishDeviceKoreanTexts) {
    // Must come before the first Core::Instance(), since the core picks the font key from the
    // locale as it starts.
    engine().screen().locale = "en-US";
    Core* core = Core::Instance();
    EXPECT_EQ(core->localizationDataManager->fontKey, "font_en");
    // Font and language are chosen separately: an English device gets the English font while the
    // texts stay Korean.
    EXPECT_EQ(Localization::of(engine()).currentLanguage(), "Korean");
    EXPECT_EQ(core->localizationDataManager->GetCurrentFont(), "Fonts/Font_EN");
}

TEST_F(LocalizationTest, KoreanDeviceAndTheFontFallback) {
    engine().screen().locale = "ko-KR";
    auto* mgr = Core::Instance()->localizationDataManager.get();
    EXPECT_EQ(mgr->fontKey, "font_kr");
    EXPECT_EQ(mgr->language, LocalizationDataManager::SystemLanguage::Korean);
    EXPECT_EQ(mgr->GetCurrentFont(), "Fonts/Font_KR");
    // With the Korean entry gone, the lookup falls back to the English font instead of returning
    // nothing.
    mgr->fontAssets.erase("font_kr");
    EXPECT_EQ(mgr->GetCurrentFont(), "Fonts/Font_EN");
}

TEST_F(LocalizationTest, TextElementsTakeTheFontAndTheTerms) {
    engine().screen().locale = "ko-KR";
    Core::Instance();
    auto* label = engine().createObject("Label");
    // Kept inactive until the three components and the term are in place, so the checks see what
    // activation applies.
    label->setActive(false);
    auto& text = label->addComponent<engine::Text>();
    label->addComponent<SetLocalizationFont>();
    auto& bound = label->addComponent<engine::LocalizedText>();
    bound.setTerm("Text_PopUp_UserSurvey_Text_Survey_1");
    label->setActive(true);
    EXPECT_EQ(text.fontId(), "Fonts/Font_KR");
    EXPECT_EQ(text.text(), "게임이 재미있으신가요?");
    // A term changed on an active label shows at once, and an unknown term shows its own key.
    bound.setTerm("Text_Missing");
    EXPECT_EQ(text.text(), "Text_Missing");
}

TEST(LocalizationTables, BothLanguagesHoldTheSameKeys) {
    engine::Engine e(engine::Engine::Options{1, 1.0 / 60, false});
    Localization& loc = Localization::of(e);
    ASSERT_TRUE(loc.setCurrentLanguage("Korean"));
    // Taken while Korean is current, because termCount follows the current language.
    size_t korean = loc.termCount();
    ASSERT_TRUE(loc.setCurrentLanguage("English"));
    EXPECT_EQ(loc.termCount(), korean);
    for (const char* key : {"Text_None", "Text_PopUp_Status_Status_Lv", "Text_PopUp_Status_Description_Status_0",
                            "Text_PopUp_Status_Description_Status_6", "Text_PopUp_UserSurvey_Text_Survey_1",
                            "Text_PopUp_UserSurvey_Text_Survey_3"})
        EXPECT_TRUE(loc.hasTerm(key)) << key;
    // This key exists with an empty text, unlike a missing key, which would come back as its own
    // name.
    EXPECT_EQ(loc.translate("Text_None"), "");
    // A failed switch returns false and leaves the previous language current.
    EXPECT_FALSE(loc.setCurrentLanguage("Klingon"));
    EXPECT_EQ(loc.currentLanguage(), "English");
}

// The short status labels of the character list come from the status sheet's SimpleText_Key
// column and are filled with one value: each needs a text with "{[0]}" in both languages.
TEST(LocalizationTables, EveryStatusLabelOfTheBalanceSheetHasItsTexts) {
    // The folder comes from the build, so the test reads the balance sheet itself.
    std::ifstream in(std::string(DUVUZEV_BALANCE_DIR) + "/Status_Type.csv");
    ASSERT_TRUE(in) << "Status_Type.csv";
    // Splits one CSV line. It starts with one empty cell; quotes toggle a state and are dropped,
    // and a comma inside them is kept, so a,"b,c" gives a and b,c. Carriage returns are dropped,
    // or a last header cell could fail to match its name.
    auto cells = [](const std::string& line) {
        std::vector<std::string> out(1);
        bool quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            else if (c == ',' && !quoted) out.emplace_back();
            else if (c != '\r') out.back().push_back(c);
        }
        return out;
    };
    std::string line;
    std::getline(in, line);
    auto header = cells(line);
    // Finding the column by name keeps the test valid when columns are moved.
    auto column = std::find(header.begin(), header.end(), "SimpleText_Key");
    ASSERT_NE(column, header.end());
    size_t at = static_cast<size_t>(column - header.begin());
    std::vector<std::string> keys;
    while (std::getline(in, line)) {
        auto row = cells(line);
        // The size check comes first because a short row has no cell at that index. Empty cells
        // and Text_None mean there is no label to check.
        if (row.size() > at && !row[at].empty() && row[at] != "Text_None") keys.push_back(row[at]);
    }
    // Without this an empty key list would let the loops below pass without checking anything.
    ASSERT_FALSE(keys.empty());

    engine::Engine e(engine::Engine::Options{1, 1.0 / 60, false});
    Localization& loc = Localization::of(e);
    for (const char* language : {"Korean", "English"}) {
        ASSERT_TRUE(loc.setCurrentLanguage(language));
        for (const auto& key : keys) {
            EXPECT_TRUE(loc.hasTerm(key)) << language << " " << key;
            // Having the term is not enough: a text without the placeholder would silently drop
            // the value it is filled with.
            EXPECT_NE(loc.translate(key).find("{[0]}"), std::string::npos) << language << " " << key;
        }
    }
}

}  // namespace
}  // namespace duvuzev
