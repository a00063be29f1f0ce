/*
 * Covers the development helpers on the app fixture: the time logger's lines, the cached lookup of
 * the data maker, change notices of the debug options and the store type carried by the core. The
 * timing tests move the fake clock by hand, so the logged milliseconds are exact. They switch
 * StaticSet::IsLog on where they expect a line.
 */
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/AppSwitch.h"
#include "app/Core.h"
#include "app/DebugOptions.h"
#include "app/GDEDataMaker.h"
#include "app/StaticSet.h"
#include "app/TimeLogger.h"
#include "masterdata/MSPManager.h"

namespace duvuzev {
namespace {

using testing::AppTest;

class DeveloperToolsTest : public AppTest {
protected:
    std::vector<std::string> debugLines() { return logs().lines(engine::LogChannel::Debug); }
};

TEST_F(DeveloperToolsTest, TimeLoggerCheckLines) {
    StaticSet::IsLog = true;
    TimeLogger titled("Load");
    clock.advance(1.5);
    titled.Check("tables");
    clock.advance(0.25);
    titled.Check("scenes");
    TimeLogger plain;
    plain.Check("x");
    // The fields are the check's number, the time since the previous check, the time since
    // construction and the label: 1.5 s, then 0.25 s, gives 250ms / 1750ms. Without a title the
    // bracket is left out.
    EXPECT_EQ(debugLines(), (std::vector<std::string>{"[Load] #0 / 1500ms / 1500ms / tables",
                                                      "[Load] #1 / 250ms / 1750ms / scenes", "#0 / 0ms / 0ms / x"}));
    EXPECT_EQ(titled.checkCount, 2);
    // A tick is 100 ns, so 1.75 s is 17,500,000 ticks; check holds the moment of the latest Check.
    EXPECT_EQ(titled.check.ticks() - titled.start.ticks(), 17'500'000);
}

TEST_F(DeveloperToolsTest, TimeLoggerStoppedOrSilenced) {
    StaticSet::IsLog = true;
    TimeLogger stopped("T");
    // Unlike the log switch, this flag freezes the logger: neither the count nor the check time
    // moves, although 2 s pass.
    stopped.nowLogging = false;
    clock.advance(2.0);
    stopped.Check("no");
    EXPECT_EQ(stopped.checkCount, 0);
    EXPECT_EQ(stopped.check.ticks(), stopped.start.ticks());

    // With the log switch off the check still counts and moves on; only the line is gone.
    StaticSet::IsLog = false;
    TimeLogger silent;
    clock.advance(1.0);
    silent.Check("quiet");
    EXPECT_EQ(silent.checkCount, 1);
    EXPECT_TRUE(debugLines().empty());
    StaticSet::IsLog = true;
    clock.advance(1.0);
    silent.Check("heard");
    // Number 1 and 1000ms / 2000ms show that the unlogged check used up number 0 and the first
    // second.
    EXPECT_EQ(debugLines(), std::vector<std::string>{"#1 / 1000ms / 2000ms / heard"});
}

TEST_F(DeveloperToolsTest, DataMakerIsLookedUpOnce) {
    // This early lookup matters: it makes the empty answer the cached one.
    EXPECT_EQ(GDEDataMaker::Instance(), nullptr);
    auto& maker = engine().createObject(GDEDataMaker::kObjectName)->addComponent<GDEDataMaker>();
    EXPECT_EQ(GDEDataMaker::Instance(), nullptr);  // the first answer is kept
    // Drops the cached null, so the next call searches again and finds the component.
    GDEDataMaker::ResetForTests();
    EXPECT_EQ(GDEDataMaker::Instance(), &maker);
    // Clears any earlier registration, so the check below can pass only through InitMSP.
    MSPManager::ResetStatics();
    maker.InitMSP();
    EXPECT_TRUE(MSPManager::serializerRegistered());
}

// A listener added through the notification interface hears the options' changes until it is
// removed.
TEST_F(DeveloperToolsTest, OptionsNotifyThroughTheInterface) {
    engine::NotifyPropertyChanged& notifier = DebugOptions::Current();
    std::vector<std::string> heard;
    engine::ListenerId id = notifier.addPropertyChanged(
        [&](engine::NotifyPropertyChanged& sender, const engine::PropertyChangedEventArgs& args) {
            EXPECT_EQ(&sender, &notifier);
            heard.push_back(args.propertyName);
        });
    DebugOptions::Current().OnPropertyChanged("IsLog");
    EXPECT_TRUE(notifier.removePropertyChanged(id));
    // The id is already gone, so a second removal reports false.
    EXPECT_FALSE(notifier.removePropertyChanged(id));
    DebugOptions::Current().OnPropertyChanged("Gold");
    EXPECT_EQ(heard, std::vector<std::string>{"IsLog"});
}

// The core the game builds carries the store type the build was configured for, and the
// version it reports follows that store.
TEST_F(DeveloperToolsTest, CoreCarriesTheBuildsStoreType) {
    Core* core = Core::Instance();
    ASSERT_TRUE(core && core->appSwitch && core->staticSet);
    EXPECT_EQ(core->appSwitch->AppID(), AppSwitch::BuildAppID());
    // The expected values follow the build's own store type, so the test holds in either
    // configuration.
    const bool otherStore = AppSwitch::BuildAppID() == static_cast<int32_t>(AppSwitch::AppIDType::VEMO_005_iOS);
    EXPECT_EQ(core->staticSet->AppVersion, otherStore ? "0.0.2" : "0.0.3");
    EXPECT_EQ(core->staticSet->AppVersionCode, otherStore ? 20 : 30);
}

}  // namespace
}  // namespace duvuzev
