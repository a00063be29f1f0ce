/*
 * Turns the JSON text of a server script into a list of answers. ParseScript starts each entry
 * from the defaults of ScriptedAnswer, overrides the members that are present and lets bodyKind
 * map the body name to its enum value. One bad entry rejects the whole script, with the reason in
 * why; why is left alone on success.
 */
#include "gameserver/GameScript.h"

#include <nlohmann/json.hpp>

namespace duvuzev {

namespace {

// The match is exact and case-sensitive; an empty result lets the caller name the unknown kind.
std::optional<ScriptedAnswer::Body> bodyKind(const std::string& name) {
    if (name == "envelope") return ScriptedAnswer::Body::Envelope;
    if (name == "garbage") return ScriptedAnswer::Body::Garbage;
    if (name == "short") return ScriptedAnswer::Body::ShortFrame;
    if (name == "wrongkey") return ScriptedAnswer::Body::WrongKey;
    if (name == "raw") return ScriptedAnswer::Body::Raw;
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<ScriptedAnswer>> ParseScript(std::string_view json, std::string& why) {
    // With exceptions switched off, broken JSON comes back as a discarded value, so one test
    // covers both bad syntax and a wrong top-level type.
    const auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        why = "the script must be a JSON array";
        return std::nullopt;
    }
    std::vector<ScriptedAnswer> out;
    for (const auto& e : j) {
        if (!e.is_object()) {
            why = "every script entry must be an object";
            return std::nullopt;
        }
        ScriptedAnswer a;
        try {
            // value() returns the current default when the member is missing and throws when its
            // type does not fit, for example a text for "status"; the handler below turns that
            // into why.
            a.httpStatus = e.value("status", a.httpStatus);
            a.rCode = e.value("rCode", a.rCode);
            a.jsonProtocol = e.value("JSONProtocol", a.jsonProtocol);
            a.runTime = e.value("RunTime", a.runTime);
            a.raw = e.value("raw", a.raw);
            a.delayMs = e.value("delay_ms", a.delayMs);
            // Read apart from the others because the name needs mapping; without the member the
            // kind stays Envelope.
            if (e.contains("body")) {
                auto kind = bodyKind(e.at("body").get<std::string>());
                if (!kind) {
                    why = "unknown body kind " + e.at("body").dump();
                    return std::nullopt;
                }
                a.body = *kind;
            }
        } catch (const nlohmann::json::exception& ex) {
            why = ex.what();
            return std::nullopt;
        }
        if (a.httpStatus < 100 || a.httpStatus > 599 || a.delayMs < 0) {
            why = "status must be 100-599 and delay_ms not negative";
            return std::nullopt;
        }
        out.push_back(std::move(a));
    }
    // An empty array gives an empty list, which differs from the empty optional of a bad script.
    return out;
}

}  // namespace duvuzev
