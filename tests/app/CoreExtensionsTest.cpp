/*
 * Checks how registered extensions are built and initialised while the core starts. The first
 * Core::Instance() call runs the callbacks, so each test registers its extensions before that call
 * and reads the recorded results after it. Registrations belong to the running engine and have to
 * be added again after a relaunch.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/Core.h"
#include "app/CoreExtensions.h"
#include "app/LocalizationDataManager.h"
#include "app/Localization.h"
#include "app/UserSecureDataManager.h"
#include "platform/core/Component.h"

namespace duvuzev {
namespace {

using testing::AppTest;

class ExtensionManager : public engine::Component {};

class CoreExtensionsTest : public AppTest {};

// Each extension's init runs at its own step of Core.Init: after the user data is open, at the
// ad-mediation step, and after the language is set; a throwing build or init costs only itself.
TEST_F(CoreExtensionsTest, BuildAndInitRunInTheirPlacesAndAFailureCostsOnlyItself) {
    std::vector<std::string> seen;
    auto userDataOpen = [](Core& core) { return core.userSecureDataManager->IsAvailable(); };
    // Starts from English so that finding Korean later proves the core's own language step has
    // run.
    Localization::of(engine()).setCurrentLanguage("English");
    auto languageSet = [&] { return Localization::of(engine()).currentLanguage() == "Korean"; };
    // Registered first, so the entries of the two later extensions show that its exceptions do not
    // stop the loop. Its init is still called after its build has thrown.
    CoreExtensions::Add({.name = "broken",
                         .build = [](engine::Engine&, engine::GameObject&, Core&) { throw std::runtime_error("no model"); },
                         .initStep = CoreInitStep::AfterUserData,
                         .init = [](Core&) { throw std::runtime_error("no file"); }});
    // Added before "ads" but initialised after it: the init step decides the order, not the order
    // of registration.
    CoreExtensions::Add({.name = "late",
                         .build = [&](engine::Engine&, engine::GameObject& obj, Core&) {
                             obj.addComponent<ExtensionManager>();
                             seen.push_back("build late");
                         },
                         .initStep = CoreInitStep::AfterLanguage,
                         .init = [&](Core&) { seen.push_back(languageSet() ? "late, language set" : "late, too early"); }});
    CoreExtensions::Add({.name = "ads",
                         .initStep = CoreInitStep::AdMediation,
                         .init = [&](Core& core) {
                             seen.push_back(userDataOpen(core) ? "ads, user data open" : "ads, too early");
                             seen.push_back(languageSet() ? "ads, too late" : "ads, before the language");
                         }});
    Core* core = Core::Instance();
    ASSERT_NE(core, nullptr);
    EXPECT_NE(core->gameObject().getComponent<ExtensionManager>(), nullptr);
    // The build entry precedes both inits, and "ads", which has no build callback, simply leaves
    // no build entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"build late", "ads, user data open", "ads, before the language",
                                              "late, language set"}));
    EXPECT_TRUE(logged(engine::LogChannel::Fault, "CoreExtensions / broken / build: no model"));
    EXPECT_TRUE(logged(engine::LogChannel::Fault, "CoreExtensions / broken / init: no file"));
    // Exactly two faults, one from each throwing callback of "broken"; the absent build of "ads"
    // is not counted as a failure.
    EXPECT_EQ(faultCount(), 2u);
}

TEST_F(CoreExtensionsTest, RegistrationsEndWithTheEngine) {
    int builds = 0;
    CoreExtensions::Add({.name = "counted", .build = [&](engine::Engine&, engine::GameObject&, Core&) { ++builds; }});
    ASSERT_NE(Core::Instance(), nullptr);
    EXPECT_EQ(builds, 1);
    // The list must be empty before the next core is created, otherwise the old callback would run
    // again.
    relaunch();
    EXPECT_TRUE(CoreExtensions::All().empty());
    ASSERT_NE(Core::Instance(), nullptr);
    // A second core has started by now, so a count still at 1 means the old build callback was not
    // called.
    EXPECT_EQ(builds, 1);
}

}  // namespace
}  // namespace duvuzev
