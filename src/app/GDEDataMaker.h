#pragma once
// Authoring-time holder of the balance spreadsheet's settings, kept on an object named
// "GDEDataMaker" in a developer's scene. The desktop build turns the sheets into tables with
// tools/msp_converter; this component only keeps the settings and can start the store's
// serializer by hand. Nothing in the game's flows uses it.

#include <memory>
#include <string>
#include <vector>

#include "app/TimeLogger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class GDEDataMaker : public engine::Component {
public:
    static constexpr const char* kObjectName = "GDEDataMaker";

    std::string excelPath;
    bool makeSelectSheet = false;
    std::vector<std::string> makeSelectSheetNames;
    // Shared by the developer's authoring steps; reset with the engine's statics.
    static std::unique_ptr<TimeLogger> timeLogger;

    // Looks the object up once; after that the component found then (or nothing) is kept.
    static GDEDataMaker* Instance();
    static void ResetForTests();

    // Registers the master-data serializer (as the core's start-up does).
    void InitMSP();

private:
    static engine::Ref<GDEDataMaker> instance_;
    static bool lookedUp_;
};

}  // namespace duvuzev
