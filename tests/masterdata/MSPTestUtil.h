#pragma once
// Small helpers shared by the master-data tests.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace duvuzev::testing {

inline std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

inline void Append(std::vector<uint8_t>& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }
inline void Append(std::vector<uint8_t>& out, std::initializer_list<int> values) {
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
}

// fixstr of a short text.
inline std::vector<uint8_t> FixStr(const std::string& s) {
    std::vector<uint8_t> out{static_cast<uint8_t>(0xA0 | s.size())};
    Append(out, s);
    return out;
}

inline std::vector<uint8_t> Hex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Attaches a capturing sink to the current log for the life of the object.
class LogCapture {
public:
    // Captures the developer lines too: the switch is on while it lives.
    LogCapture() : sink_(std::make_shared<engine::CapturingSink>()), wasOn_(engine::Log::developerLogOn) {
        engine::log().addSink(sink_);
        engine::Log::developerLogOn = true;
    }
    ~LogCapture() {
        engine::Log::developerLogOn = wasOn_;
        engine::log().removeSink(sink_);
    }
    engine::CapturingSink& operator*() { return *sink_; }
    engine::CapturingSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<engine::CapturingSink> sink_;
    bool wasOn_;
};

}  // namespace duvuzev::testing
