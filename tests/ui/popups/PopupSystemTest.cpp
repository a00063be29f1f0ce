/*
 * Exercises the popup system as a whole: the manager that shows and hides views, the pool that
 * builds and keeps them, and the back-key list that each press works through. A show takes a view
 * from the pool or builds it from its template, puts it on top of the safe area and normally adds
 * a back-key entry; a hide parks the view under the pool again but leaves the entry behind. The
 * fixture wires these parts on one core object and registers a popup that journals its enable,
 * show, disable and hide calls, so the tests can check their order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiDriver.h"
#include "support/EngineTest.h"
#include "ui/popups/BackKeyManager.h"
#include "ui/popups/PopUpPools.h"
#include "ui/popups/PopupHost.h"
#include "ui/popups/PopupShells.h"
#include "ui/popups/UIPopUpManager.h"
#include "ui/popups/UIPopUpVisible.h"

using namespace duvuzev;
using engine::GameObject;
using engine::LogChannel;
using engine::UiActResult;

namespace {

// Writes what happens to a popup into a shared journal.
struct Journal : engine::Component {
    // Points into the fixture's journal map. The template must set it before the view is enabled,
    // because the handlers write through it without a check.
    std::vector<std::string>* out = nullptr;
    std::string enabledUnder;  // where the view was when its enable handlers last ran
    void onEnable() override {
        out->push_back("enable");
        enabledUnder = gameObject().parent() ? gameObject().parent()->name() : "";
    }
    void onDisable() override { out->push_back("disable"); }
    void OnShow() { out->push_back("show"); }
    void OnHide() { out->push_back("hide"); }
};

// A close button's handler, bound in the template.
struct Closer : engine::Component {
    engine::Ref<UIPopUpManager> popups;
    void Hide(std::string name) {
        if (auto* p = popups.get()) p->Hide(name);
    }
};

class PopupTest : public engine::testing::EngineTest {
protected:
    PopupTest() {
        engine::Log::developerLogOn = true;  // the popup system's developer lines are read below
        // The host comes first, since the back-key manager is connected to the popup manager that
        // it creates. The templates must be registered before a test shows a popup by name.
        core = engine().createObject("Core");
        host = buildPopupHost(engine(), core);
        keys = &core->addComponent<BackKeyManager>();
        connectBackKey(*host.manager, *keys);
        registerJournalPopup("PopUp_Status");
        registerPopupShells(engine());
        step();  // the back-key manager starts
    }
    // Shutting down here, not in the base class, keeps the journal alive while views are torn
    // down: their disable handlers may still write to it.
    ~PopupTest() override { shutdown(); }

    void registerJournalPopup(const std::string& name) {
        engine().resources().registerTemplate("PopUpPools/" + name, [this, name](engine::Engine& e) {
            // The template runs once for each view built, so this count tells a reused view from a
            // new one.
            ++builds[name];
            GameObject* root = buildPopupShell(e, name);
            auto& j = root->addComponent<Journal>();
            // References into a std::map stay valid when other entries are added, so the pointer
            // holds for the whole test.
            j.out = &journal[name];
            auto* visible = root->getComponent<UIPopUpVisible>();
            visible->ShowCallback.bind(j, "OnShow", &Journal::OnShow);
            visible->HideCallback.bind(j, "OnHide", &Journal::OnHide);
            GameObject* close = engine::createUiObject(e, "Btn_Close", root);
            close->getComponent<engine::RectTransform>()->setSizeDelta({80, 80});
            close->addComponent<engine::Image>();
            auto& closer = close->addComponent<Closer>();
            closer.popups = host.manager;
            // The popup's own name is bound as the argument, so a click calls Hide with that name.
            close->addComponent<engine::Button>().onClick.bind(closer, "Hide", &Closer::Hide, name);
            return root;
        });
    }

    UIPopUpManager& popups() { return *host.manager; }
    PopUpPools& pool() { return *popups().viewStock.get(); }
    GameObject& safeArea() { return *popups().safeArea.get(); }
    // The last child is drawn last and so lies on top. At least one view must be in the safe area.
    GameObject* topChild() { return safeArea().child(safeArea().childCount() - 1); }

    GameObject* core = nullptr;
    PopupHost host;
    BackKeyManager* keys = nullptr;
    std::map<std::string, std::vector<std::string>> journal;
    std::map<std::string, int> builds;
};

}  // namespace

TEST_F(PopupTest, TwoShowsKeepOneViewOnTopWithTwoBackKeyEntries) {
    // Another popup is shown in between, so the second show of the status popup has to bring a
    // covered view back to the top.
    GameObject* first = popups().Show("PopUp_Status", true);
    popups().Show("PopUp_Setting", true);
    GameObject* second = popups().Show("PopUp_Status", true);

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(builds["PopUp_Status"], 1);
    EXPECT_EQ(first->name(), "PopUp_Status(Clone)");
    EXPECT_EQ(topChild(), first);
    EXPECT_EQ(first->layer(), engine::layers::PopUp);
    // The layer must reach the children too, not just the root of the view.
    EXPECT_EQ(first->child(0)->layer(), engine::layers::PopUp);
    // The second show finds the view already active: the show callback runs again, the enable
    // handler does not.
    EXPECT_EQ(journal["PopUp_Status"], (std::vector<std::string>{"enable", "show", "show"}));
    // Entries are kept per show, not per view: status, setting, status makes three entries for two
    // views.
    ASSERT_EQ(keys->popupList.size(), 3u);
    EXPECT_EQ(keys->popupList[0].popupName, "PopUp_Status");
    EXPECT_EQ(keys->popupList[0].location, "Core");
    EXPECT_EQ(keys->popupList[2].popupName, "PopUp_Status");
    EXPECT_TRUE(logged(LogChannel::Debug, "AddList() / Core / PopUp_Status"));
    EXPECT_TRUE(logged(LogChannel::Debug, "UIPopUpManager / Show () PopUp_Status"));
    EXPECT_TRUE(logged(LogChannel::Debug, "PopUpPools Spawn Success : PopUp_Status"));
    EXPECT_EQ(popups().Get<Journal>("PopUp_Status"), first->getComponent<Journal>());
    // Covers the whole safe area.
    EXPECT_EQ(first->getComponent<engine::RectTransform>()->screenRect(),
              safeArea().getComponent<engine::RectTransform>()->screenRect());
}

TEST_F(PopupTest, ShowHideShowReusesTheViewAndRunsItsHandlersAgain) {
    GameObject* view = popups().Show("PopUp_Status", true);
    popups().Hide("PopUp_Status");
    EXPECT_FALSE(view->activeSelf());
    EXPECT_EQ(view->parent(), &host.manager->gameObject());  // parked under the pool
    // With another popup now on top, the check of the top child proves that a reused view is moved
    // up again.
    popups().Show("PopUp_Setting", true);
    EXPECT_EQ(popups().Show("PopUp_Status", true), view);
    EXPECT_EQ(builds["PopUp_Status"], 1);
    EXPECT_EQ(topChild(), view);
    // On a hide the view is disabled before its hide callback runs; on the next show it is enabled
    // before its show callback.
    EXPECT_EQ(journal["PopUp_Status"],
              (std::vector<std::string>{"enable", "show", "disable", "hide", "enable", "show"}));
}

TEST_F(PopupTest, EnableHandlersRunBeforeOrAfterShowCallbackByIsView) {
    struct Case {
        bool isView;
        std::vector<std::string> want;
        std::string enabledUnder;  // isView true: still parked under the pool, not yet moved
    };
    // With isView true the view is enabled while still under the pool object, then moved, and the
    // callback comes last. With false it is moved first, the callback runs on the inactive view,
    // and enabling comes last.
    for (const Case& c : {Case{true, {"enable", "show"}, "UIPopUpManager"}, Case{false, {"show", "enable"}, "SafeArea"}}) {
        for (int round = 0; round < 2; ++round) {  // the first show creates, the second reuses
            journal["PopUp_Status"].clear();
            GameObject* view = popups().Show("PopUp_Status", c.isView);
            EXPECT_EQ(journal["PopUp_Status"], c.want) << "isView " << c.isView << " round " << round;
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->getComponent<Journal>()->enabledUnder, c.enabledUnder) << "isView " << c.isView;
            // Parks the view, so that the second round takes the reuse path.
            popups().Hide("PopUp_Status");
        }
        // Drops the pooled view, and the step completes its destruction. Without this the first
        // round of the next case would reuse a view instead of creating one.
        popups().Dispose("PopUp_Status");
        step();
    }
}

TEST_F(PopupTest, NamesWithoutResourceOrUnsafeFailAndLeaveNoTrace) {
    // The names cover a missing template, path characters, a space, an empty name and a
    // well-formed name that has no template in this fixture.
    for (const char* name : {"PopUp_Missing", "../PopUp_Status", "PopUp Status", "", "UI_PopUp_GameEnd"}) {
        // Cleared for each name, so an error logged for an earlier one cannot satisfy the check.
        logs().clear();
        EXPECT_EQ(popups().Show(name, true), nullptr) << name;
        EXPECT_TRUE(popups().popUpBufferList.empty()) << name;
        EXPECT_TRUE(keys->popupList.empty()) << name;
        EXPECT_TRUE(logged(LogChannel::Error, "UIPopUpManager / Show / ")) << name;  // not swallowed
    }
    EXPECT_TRUE(pool().spawnPopUpList.empty());
    EXPECT_FALSE(popups().IsViewPopUps());
}

TEST_F(PopupTest, CheckIsViewFollowsShowAndHide) {
    EXPECT_FALSE(popups().CheckIsView("PopUp_Status"));
    popups().Show("PopUp_Status", true);
    EXPECT_TRUE(popups().CheckIsView("PopUp_Status"));
    popups().Hide("PopUp_Status");
    EXPECT_FALSE(popups().CheckIsView("PopUp_Status"));
    // The hidden view still exists in the pool, but Get finds only popups that are shown.
    EXPECT_EQ(popups().Get<Journal>("PopUp_Status"), nullptr);
}

TEST_F(PopupTest, BackPressDropsTheEntryButLeavesAGamePopupOpen) {
    engine::UiDriver ui(engine());
    GameObject* view = popups().Show("PopUp_Setting", true);
    ui.pressBack();
    // A press uses up the entry even when the popup's rule is to stay open, so entries and open
    // popups can differ in number.
    EXPECT_TRUE(keys->popupList.empty());
    EXPECT_TRUE(view->activeInHierarchy());
    EXPECT_TRUE(popups().CheckIsView("PopUp_Setting"));
    EXPECT_TRUE(logged(LogChannel::Debug, "BackKeyProcess() / Core / PopUp_Setting"));
    ui.pressBack();  // nothing left: nothing happens
    EXPECT_TRUE(view->activeInHierarchy());
}

TEST_F(PopupTest, BackKeyPollOutlivesADisabledManagerAndAFailingHandler) {
    engine().resources().registerTemplate("PopUpPools/UI_PlayMenu",
                                          [](engine::Engine& e) { return buildPopupShell(e, "UI_PlayMenu"); });
    engine::UiDriver ui(engine());
    GameObject* menu = popups().Show("UI_PlayMenu", true);
    auto& hide = menu->getComponent<UIPopUpVisible>()->HideCallback;
    // The listener throws in the middle of the back-key handling. The popup must already count as
    // hidden by then, and the exception must end up in the log instead of stopping the poll.
    engine::ListenerId broken = hide.addListener([] { throw std::runtime_error("hide handler failed"); });
    ui.pressBack();  // closable: hidden, then its handler throws
    EXPECT_FALSE(popups().CheckIsView("UI_PlayMenu"));
    EXPECT_TRUE(logged(LogChannel::Fault, "hide handler failed"));
    // Removed so that the second half tests only the disabled manager.
    hide.removeListener(broken);

    keys->setEnabled(false);  // the poll is not tied to the manager's object or state
    popups().Show("UI_PlayMenu", true);
    ui.pressBack();
    EXPECT_FALSE(popups().CheckIsView("UI_PlayMenu"));
    EXPECT_TRUE(keys->popupList.empty());
}

TEST_F(PopupTest, StaleEntriesAreDiscardedAHundredPerPress) {
    // Hiding leaves the entry in the list, so 101 rounds pile up 101 stale entries. One press
    // discards at most 100 of them: 101 - 100 = 1 remains for the second press.
    for (int i = 0; i < 101; ++i) {
        popups().Show("PopUp_Setting", true);
        popups().Hide("PopUp_Setting");
    }
    ASSERT_EQ(keys->popupList.size(), 101u);
    engine::UiDriver ui(engine());
    ui.pressBack();
    EXPECT_EQ(keys->popupList.size(), 1u);
    ui.pressBack();
    EXPECT_TRUE(keys->popupList.empty());
}

TEST_F(PopupTest, CloseRuleShowsGameEndOverTheMainMenuAndClosesIt) {
    // These names get their templates here because the close rule treats each of them differently.
    for (const char* name : {"UI_MainMenu", "UI_PopUp_GameEnd", "UI_Shop_Lock"})
        engine().resources().registerTemplate(std::string("PopUpPools/") + name,
                                              [name](engine::Engine& e) { return buildPopupShell(e, name); });
    popups().Show("UI_Shop_Lock", true);
    EXPECT_TRUE(keys->popupList.empty());  // excluded from the back key

    GameObject* menu = popups().Show("UI_MainMenu", true);
    engine::UiDriver ui(engine());
    ui.pressBack();
    EXPECT_TRUE(menu->activeInHierarchy());
    ASSERT_TRUE(popups().CheckIsView("UI_PopUp_GameEnd"));
    // The press removed the menu's entry and the game-end popup added its own, so the count is one
    // again. The second press uses that entry to close the popup and leaves the menu open.
    ASSERT_EQ(keys->popupList.size(), 1u);
    ui.pressBack();
    EXPECT_FALSE(popups().CheckIsView("UI_PopUp_GameEnd"));
    EXPECT_TRUE(popups().CheckIsView("UI_MainMenu"));
}

TEST_F(PopupTest, DestroyedViewsReadEmptyAndAreMadeAnewAtOnce) {
    GameObject* view = popups().Show("PopUp_Status", true);
    engine().destroy(view);
    // The destruction takes effect with the step; from then on references to the view read empty.
    step();
    EXPECT_FALSE(popups().CheckIsView("PopUp_Status"));
    engine::UiDriver(engine()).pressBack();  // its entry reads empty: skipped, no crash
    EXPECT_TRUE(keys->popupList.empty());

    GameObject* again = popups().Show("PopUp_Status", true);
    ASSERT_NE(again, nullptr);
    // The pool must notice that its view is gone and build a second one, not hand out the dead
    // one.
    EXPECT_EQ(builds["PopUp_Status"], 2);
    EXPECT_TRUE(popups().CheckIsView("PopUp_Status"));

    popups().Hide("PopUp_Status");
    engine().destroy(again);
    step();
    EXPECT_NE(popups().Show("PopUp_Status", true), nullptr);  // a hidden, destroyed view too
    EXPECT_EQ(builds["PopUp_Status"], 3);
}

TEST_F(PopupTest, BulkHidesAndQueries) {
    // The stacking order from bottom to top is status, setting, shop; the steps below depend on
    // it.
    GameObject* status = popups().Show("PopUp_Status", true);
    GameObject* setting = popups().Show("PopUp_Setting", true);
    popups().Show("PopUp_Shop", true);
    // The answer is true only when no popup other than the named one is shown, as the later check
    // after HideOthers confirms.
    EXPECT_FALSE(popups().CheckHideOthers("PopUp_Shop"));
    EXPECT_TRUE(popups().IsViewPopUps());

    popups().Hide();  // the top-most: the shop
    EXPECT_FALSE(popups().CheckIsView("PopUp_Shop"));
    EXPECT_EQ(topChild(), setting);

    popups().HideOthers("PopUp_Status");
    EXPECT_TRUE(popups().CheckIsView("PopUp_Status"));
    EXPECT_FALSE(popups().CheckIsView("PopUp_Setting"));
    EXPECT_TRUE(popups().CheckHideOthers("PopUp_Status"));
    EXPECT_EQ(journal["PopUp_Status"].back(), "show");  // HideOthers runs no hide callback

    popups().Show("PopUp_Setting", true);
    // Switching the object off directly bypasses the manager, which goes on counting the popup as
    // shown until HideAllDisabledPopups clears it out.
    setting->setActive(false);  // a popup that closed its own view
    popups().HideAllDisabledPopups();
    EXPECT_FALSE(popups().CheckIsView("PopUp_Setting"));
    EXPECT_TRUE(popups().CheckIsView("PopUp_Status"));

    popups().Show("PopUp_Shop", true);
    // The list form keeps every popup named in it. Status and shop are shown here, so one entry
    // stays in the buffer.
    popups().HideOthers(std::vector<std::string>{"PopUp_Shop"});
    EXPECT_EQ(popups().popUpBufferList.size(), 1u);
    popups().HideAll();
    EXPECT_TRUE(popups().popUpBufferList.empty());
    EXPECT_FALSE(popups().IsViewPopUps());

    popups().Show("PopUp_Status", true);
    // A tracked reference reads empty once the object is destroyed; the raw pointer could not be
    // tested after that.
    engine::ObjectRef statusRef(status);
    popups().Dispose("PopUp_Status");
    step();
    EXPECT_FALSE(statusRef.get());
    EXPECT_EQ(pool().spawnPopUpList.count("PopUp_Status"), 0u);
    popups().Hide("PopUp_Status");  // not shown: ignored
}

TEST_F(PopupTest, AViewWithoutVisibilityIsReportedAndGetsNoEntry) {
    engine().resources().registerTemplate("PopUpPools/PopUp_Bare",
                                          [](engine::Engine& e) { return engine::createUiObject(e, "PopUp_Bare", nullptr); });
    GameObject* view = popups().Show("PopUp_Bare", true);
    EXPECT_NE(view, nullptr);  // recorded before the failure
    // The failure comes after the view was made and recorded, but before the back-key entry is
    // added. The caller therefore gets a view, and the back key knows nothing of it.
    EXPECT_TRUE(logged(LogChannel::Error, "UIPopUpManager / Show / PopUp_Bare / the view has no UIPopUpVisible"));
    EXPECT_TRUE(keys->popupList.empty());
}

TEST_F(PopupTest, EveryPopupNameShows) {
    for (std::string_view name : kPopupNames) {
        GameObject* view = popups().Show(std::string(name), true);
        ASSERT_NE(view, nullptr) << name;
        EXPECT_EQ(view->name(), std::string(name) + "(Clone)");
        EXPECT_TRUE(view->activeInHierarchy());
    }
    // Equal sizes show that none of these names is excluded from the back key and that each show
    // added exactly one entry.
    EXPECT_EQ(keys->popupList.size(), kPopupNames.size());
    EXPECT_EQ(faultCount(), 0u);
}

TEST_F(PopupTest, APopupAboveBlocksTheMenuBeneath) {
    GameObject* menuCanvas = engine::createCanvas(engine(), "MainMenu", nullptr, {});
    GameObject* play = engine::createUiObject(engine(), "Btn_Status", menuCanvas);
    // The button has no popup view above it at first, so the first click proves that it works
    // before anything covers it.
    play->getComponent<engine::RectTransform>()->setSizeDelta({200, 100});
    play->addComponent<engine::Image>();
    int clicks = 0;
    play->addComponent<engine::Button>().onClick.addListener([&] { ++clicks; });
    engine::UiDriver ui(engine());

    EXPECT_EQ(ui.click("MainMenu/Btn_Status"), UiActResult::Done) << ui.dump();
    popups().Show("PopUp_Status", true);
    EXPECT_EQ(ui.click("MainMenu/Btn_Status"), UiActResult::Blocked) << ui.dump();
    // The blocked click must not reach the handler, so the count still stands at one.
    EXPECT_EQ(clicks, 1);

    // The popup's own close button, bound in its template, hides it; the menu works again.
    EXPECT_EQ(ui.click("Core/PopUpCanvas/SafeArea/PopUp_Status(Clone)/Btn_Close"), UiActResult::Done) << ui.dump();
    EXPECT_FALSE(popups().CheckIsView("PopUp_Status"));
    EXPECT_EQ(ui.click("MainMenu/Btn_Status"), UiActResult::Done);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PopupTest, HideWithoutNameSkipsViewsThatClosedThemselves) {
    GameObject* status = popups().Show("PopUp_Status", true);
    GameObject* setting = popups().Show("PopUp_Setting", true);
    GameObject* shop = popups().Show("PopUp_Shop", true);
    // Both views above the status popup are switched off without telling the manager, so the top
    // child is no longer the top visible one.
    setting->setActive(false);
    shop->setActive(false);
    popups().Hide();  // the top-most visible one is the status popup
    EXPECT_FALSE(popups().CheckIsView("PopUp_Status"));
    EXPECT_EQ(status->parent(), &host.manager->gameObject());
    EXPECT_EQ(journal["PopUp_Status"].back(), "hide");
    // CheckIsView follows the manager's own record, not the active state, so the two switched-off
    // popups still count as shown.
    EXPECT_TRUE(popups().CheckIsView("PopUp_Setting"));
    EXPECT_TRUE(popups().CheckIsView("PopUp_Shop"));
    // The inactive ones went to the front in the order they had.
    ASSERT_EQ(safeArea().childCount(), 2);
    // The front is the low end of the child list, drawn beneath the rest. The status view has left
    // for the pool, so setting and shop remain, in their old order.
    EXPECT_EQ(safeArea().child(0), setting);
    EXPECT_EQ(safeArea().child(1), shop);
}
