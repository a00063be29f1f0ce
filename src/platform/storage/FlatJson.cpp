#include "platform/storage/FlatJson.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace engine {

namespace {

using json = nlohmann::json;

// Accepts exactly one object; its scalar values are kept, any other value is skipped and listed.
// A syntax error, or anything but one object, stops the parse.
class FlatReader {
public:
    FlatReader(FlatObject& out, std::vector<FlatDrop>& dropped) : out_(out), dropped_(dropped) {}

    bool null() { return drop("a null value"); }
    bool boolean(bool) { return drop("a true/false value"); }
    bool number_integer(json::number_integer_t v) { return put(int64_t{v}); }
    bool number_unsigned(json::number_unsigned_t v) {
        if (v > static_cast<json::number_unsigned_t>(std::numeric_limits<int64_t>::max())) {
            return drop("an integer beyond 64 bits");
        }
        return put(static_cast<int64_t>(v));
    }
    bool number_float(json::number_float_t v, const json::string_t& text) {
        // The parser reads an integer too big for 64 bits as a floating number; it is still an
        // integer that nothing of ours can hold, not a fraction.
        if (text.find_first_of(".eE") == json::string_t::npos) return drop("an integer beyond 64 bits");
        return put(double{v});
    }
    bool string(json::string_t& v) { return put(std::move(v)); }
    bool binary(json::binary_t&) { return drop("binary data"); }
    bool start_object(std::size_t) { return open("a nested object"); }
    bool key(json::string_t& k) {
        if (skipping_ == 0) key_ = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open("an array"); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        return refuse("not JSON (at byte " + std::to_string(position) + ")");
    }

    const std::string& why() const { return why_; }
    bool closed() const { return depth_ == 2; }

private:
    bool put(FlatValue v) {
        if (skipping_ > 0) return true;
        if (depth_ != 1) return refuse("not a JSON object");
        out_.insert_or_assign(std::move(key_), std::move(v));
        return true;
    }
    bool drop(std::string why) {
        if (skipping_ > 0) return true;
        if (depth_ != 1) return refuse("not a JSON object");
        // The last value of a key is the one that counts, so an earlier good one goes too.
        if (const auto it = out_.find(key_); it != out_.end()) out_.erase(it);
        dropped_.push_back(FlatDrop{std::move(key_), std::move(why)});
        return true;
    }
    bool open(const char* what) {
        if (skipping_ > 0) {
            ++skipping_;
            return true;
        }
        if (depth_ == 0) {
            if (std::string_view(what) == "an array") return refuse("not a JSON object");
            depth_ = 1;
            return true;
        }
        if (depth_ != 1) return refuse("not a JSON object");
        drop(what);
        skipping_ = 1;
        return true;
    }
    bool close() {
        if (skipping_ > 0) {
            --skipping_;
            return true;
        }
        depth_ = 2;  // closed; nothing may follow
        return true;
    }
    bool refuse(std::string why) {
        if (why_.empty()) why_ = std::move(why);
        return false;
    }

    FlatObject& out_;
    std::vector<FlatDrop>& dropped_;
    std::string key_;
    std::string why_;
    int depth_ = 0;     // 0 before the object, 1 inside it, 2 after it
    int skipping_ = 0;  // depth inside a value being left out
};

}  // namespace

std::optional<FlatObject> parseFlatObject(std::string_view bytes, std::string& why, std::vector<FlatDrop>& dropped) {
    FlatObject object;
    dropped.clear();
    FlatReader reader(object, dropped);
    const bool ok = json::sax_parse(bytes.begin(), bytes.end(), &reader);
    if (!ok || !reader.closed()) {
        why = reader.why().empty() ? "not a JSON object" : reader.why();
        dropped.clear();
        return std::nullopt;
    }
    return object;
}

std::string describeDrops(const std::vector<FlatDrop>& dropped) {
    // A file made of nothing but bad values must not make one enormous line.
    constexpr size_t kNamed = 10;
    std::string out = "dropped";
    for (size_t i = 0; i < dropped.size() && i < kNamed; ++i)
        out += std::string(i == 0 ? " " : ", ") + json(dropped[i].key).dump(-1, ' ', false, json::error_handler_t::replace) +
               " (" + dropped[i].why + ")";
    if (dropped.size() > kNamed) out += " and " + std::to_string(dropped.size() - kNamed) + " more";
    return out;
}

std::string dumpFlatObject(const FlatObject& object) {
    json doc = json::object();
    for (const auto& entry : object) {
        std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    }
    // `replace` only guards against a caller's slip; valid input is written unchanged.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
