#include "platform/storage/FlatJson.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace engine {

namespace {

using json = nlohmann::json;

// Accepts exactly one object of scalar values; any other event stops the parse.
class FlatReader {
public:
    explicit FlatReader(FlatObject& out) : out_(out) {}

    bool null() { return refuse("a null value"); }
    bool boolean(bool) { return refuse("a true/false value"); }
    bool number_integer(json::number_integer_t v) { return put(int64_t{v}); }
    bool number_unsigned(json::number_unsigned_t v) {
        if (v > static_cast<json::number_unsigned_t>(std::numeric_limits<int64_t>::max())) {
            return refuse("an integer beyond 64 bits");
        }
        return put(static_cast<int64_t>(v));
    }
    bool number_float(json::number_float_t v, const json::string_t&) { return put(double{v}); }
    bool string(json::string_t& v) { return put(std::move(v)); }
    bool binary(json::binary_t&) { return refuse("binary data"); }
    bool start_object(std::size_t) {
        if (depth_ != 0) return refuse("a nested object");
        depth_ = 1;
        return true;
    }
    bool key(json::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() {
        depth_ = 2;  // closed; nothing may follow
        return true;
    }
    bool start_array(std::size_t) { return refuse("an array"); }
    bool end_array() { return refuse("an array"); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        return refuse("not JSON (at byte " + std::to_string(position) + ")");
    }

    const std::string& why() const { return why_; }
    bool closed() const { return depth_ == 2; }

private:
    bool put(FlatValue v) {
        if (depth_ != 1) return refuse("not a JSON object");
        out_.insert_or_assign(std::move(key_), std::move(v));
        return true;
    }
    bool refuse(std::string why) {
        if (why_.empty()) why_ = std::move(why);
        return false;
    }

    FlatObject& out_;
    std::string key_;
    std::string why_;
    int depth_ = 0;  // 0 before the object, 1 inside it, 2 after it
};

}  // namespace

std::optional<FlatObject> parseFlatObject(std::string_view bytes, std::string& why) {
    FlatObject object;
    FlatReader reader(object);
    const bool ok = json::sax_parse(bytes.begin(), bytes.end(), &reader);
    if (!ok || !reader.closed()) {
        why = reader.why().empty() ? "not a JSON object" : reader.why();
        return std::nullopt;
    }
    return object;
}

std::string dumpFlatObject(const FlatObject& object) {
    json doc = json::object();
    for (const auto& [key, value] : object) {
        std::visit([&](const auto& v) { doc[key] = v; }, value);
    }
    // `replace` only guards against a caller's slip; valid input is written unchanged.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
