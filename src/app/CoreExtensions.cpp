/*
 * Keeps the registered extensions in one process-wide list, in the order they were added, and
 * walks it while the core object is built and again for each init step. Each call goes through a
 * catch-all that names the extension and the phase in the fault log.
 */
#include "app/CoreExtensions.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace duvuzev {

namespace {
// Built at first use, so a call made during another source file's static initialisation still
// finds a live list.
std::vector<CoreExtension>& registry() {
    static std::vector<CoreExtension> r;
    return r;
}
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::Statics::registerReset([] { CoreExtensions::ResetForTests(); });
    return true;
}();

template <class F>
void guarded(const std::string& name, const char* what, F&& f) {
    try {
        f();
    } catch (...) {
        engine::log().fault(fmt::format("CoreExtensions / {} / {}", name, what), engine::describeCurrentException());
    }
}
}  // namespace

void CoreExtensions::Add(CoreExtension extension) { registry().push_back(std::move(extension)); }

const std::vector<CoreExtension>& CoreExtensions::All() { return registry(); }

void CoreExtensions::ResetForTests() { registry().clear(); }

void CoreExtensions::BuildAll(engine::Engine& e, engine::GameObject& coreObject, Core& core) {
    // A build must not call Add: the loop walks the live vector, and push_back may invalidate its
    // iterators.
    for (const CoreExtension& ext : registry())
        if (ext.build) guarded(ext.name, "build", [&] { ext.build(e, coreObject, core); });
}

void CoreExtensions::InitAll(CoreInitStep step, Core& core) {
    for (const CoreExtension& ext : registry())
        if (ext.init && ext.initStep == step) guarded(ext.name, "init", [&] { ext.init(core); });
}

}  // namespace duvuzev
