/*
 * Converts spreadsheet cells to typed record fields and packs the finished table into MessagePack
 * bytes. MSPConvertTable walks the rows; for each one the record's Fields visitor supplies the
 * members, and the convertCell overload for a member's type picks the cell function to run.
 * Refusals go through fail, whose exception leaves MSPConvertTable before the writer exists, so a
 * bad cell produces no bytes. Lists are held to stricter rules than single cells: their elements
 * are not converted from another kind.
 */
#include "masterdata/MSPConverter.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <string>
#include <type_traits>

#include "masterdata/MSPDictionarySet.h"
#include "masterdata/MSPRecordFormatter.h"

namespace duvuzev {

namespace {

// Being noreturn, it can end the value-returning functions below without a dummy return.
[[noreturn]] void fail(std::string_view row, std::string_view column, const std::string& why) {
    throw MSPConvertError(std::string(row), std::string(column), why);
}

// Strips spaces and tabs only; a line break stays in the text and makes the number parsers refuse
// it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Takes 64 bits so the range is tested before narrowing: 2147483647 passes, 2147483648 is refused
// instead of wrapping.
int32_t checkedInt(int64_t v, std::string_view row, std::string_view column) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        fail(row, column, fmt::format("{} is out of the 32-bit integer range", v));
    return static_cast<int32_t>(v);
}

float checkedFloat(double v, std::string_view row, std::string_view column) {
    float f = static_cast<float>(v);
    if (!std::isfinite(f)) fail(row, column, "the number is not a finite 32-bit float");
    return f;
}

// Rounds to the nearest whole number, halves to the even neighbour.
double roundHalfEven(double v) {
    // std::round moves halves away from zero, so exact halves are redone by rounding v / 2 and
    // doubling: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    double r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
    return r;
}

std::string numberText(double v) { return fmt::format("{}", v); }

}  // namespace

int32_t MSPCellToInt(const MSPCell& cell, std::string_view row, std::string_view column) {
    if (cell.isEmpty()) return 0;
    if (cell.isInt()) return checkedInt(std::get<int64_t>(cell.value), row, column);
    if (cell.isFloat()) {
        double d = std::get<double>(cell.value);
        // Bounds the value before the cast, since converting a double outside the int64_t range is
        // undefined. The limit is coarse: 3.0e9 passes here and is refused by checkedInt after
        // rounding.
        if (!std::isfinite(d) || std::fabs(d) > 4.0e9) fail(row, column, "the number is out of the 32-bit integer range");
        return checkedInt(static_cast<int64_t>(roundHalfEven(d)), row, column);
    }
    if (cell.isText()) {
        std::string_view s = trim(std::get<std::string>(cell.value));
        // std::from_chars accepts a leading minus but not a plus.
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        int64_t v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The parse must consume the whole text, so '12.0' is refused although from_chars reads 12
        // from it; only float cells are rounded. A value too large for int64_t sets ec and gets
        // the same message.
        if (s.empty() || ec != std::errc() || end != s.data() + s.size())
            fail(row, column, fmt::format("the text '{}' is not a whole number", std::get<std::string>(cell.value)));
        return checkedInt(v, row, column);
    }
    fail(row, column, "a list where a whole number is expected");
}

float MSPCellToFloat(const MSPCell& cell, std::string_view row, std::string_view column) {
    if (cell.isEmpty()) return 0.0f;
    // A float holds whole numbers exactly only up to 2^24; 16777217 becomes 16777216 without an
    // error.
    if (cell.isInt()) return static_cast<float>(std::get<int64_t>(cell.value));
    if (cell.isFloat()) return checkedFloat(std::get<double>(cell.value), row, column);
    if (cell.isText()) {
        std::string_view s = trim(std::get<std::string>(cell.value));
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        double v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size())
            fail(row, column, fmt::format("the text '{}' is not a number", std::get<std::string>(cell.value)));
        // std::from_chars also accepts texts such as 'inf' and 'nan'; this check is what refuses
        // them.
        return checkedFloat(v, row, column);
    }
    fail(row, column, "a list where a number is expected");
}

MSPText MSPCellToText(const MSPCell& cell, std::string_view row, std::string_view column) {
    if (cell.isEmpty()) return std::string();
    if (cell.isText()) return std::get<std::string>(cell.value);
    if (cell.isInt()) return std::to_string(std::get<int64_t>(cell.value));
    if (cell.isFloat()) return numberText(std::get<double>(cell.value));
    // A list has no meaningful text form; taking one would ship garbage.
    fail(row, column, "a list where a text is expected");
}

MSPIntList MSPCellToIntList(const MSPCell& cell, std::string_view row, std::string_view column) {
    if (!cell.isList()) fail(row, column, "a list of whole numbers is expected");
    const auto& list = std::get<MSPCell::List>(cell.value);
    std::vector<int32_t> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // Elements skip the rounding and text parsing of MSPCellToInt, so 3.0 or '3' fails here.
        // The index in the message counts from 0.
        if (!list[i].isInt()) fail(row, column, fmt::format("element {} is not a whole number", i));
        out.push_back(checkedInt(std::get<int64_t>(list[i].value), row, column));
    }
    return out;
}

MSPFloatList MSPCellToFloatList(const MSPCell& cell, std::string_view row, std::string_view column) {
    if (!cell.isList()) fail(row, column, "a list of decimal numbers is expected");
    const auto& list = std::get<MSPCell::List>(cell.value);
    std::vector<float> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // A single cell may hold 3 for a float field, but in a list [1.5, 3] fails at element 1.
        if (!list[i].isFloat())
            fail(row, column, fmt::format("element {} is not a decimal number (write 3.0, not 3)", i));
        out.push_back(checkedFloat(std::get<double>(list[i].value), row, column));
    }
    return out;
}

MSPTextList MSPCellToTextList(const MSPCell& cell, std::string_view row, std::string_view column) {
    if (!cell.isList()) fail(row, column, "a list of texts is expected");
    const auto& list = std::get<MSPCell::List>(cell.value);
    std::vector<MSPText> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // An empty element becomes null, whereas an empty single cell becomes an empty text in
        // MSPCellToText.
        if (list[i].isEmpty()) out.emplace_back(std::nullopt);
        else if (list[i].isText()) out.emplace_back(std::get<std::string>(list[i].value));
        else fail(row, column, fmt::format("element {} is not a text", i));
    }
    return out;
}

namespace {

// The overloads map a field's declared type to its cell rule. The output is a non-const reference,
// so a field of another type does not compile until it gets an overload.
void convertCell(const MSPCell& c, int32_t& out, std::string_view r, std::string_view k) { out = MSPCellToInt(c, r, k); }
void convertCell(const MSPCell& c, float& out, std::string_view r, std::string_view k) { out = MSPCellToFloat(c, r, k); }
void convertCell(const MSPCell& c, MSPText& out, std::string_view r, std::string_view k) { out = MSPCellToText(c, r, k); }
void convertCell(const MSPCell& c, MSPIntList& out, std::string_view r, std::string_view k) {
    out = MSPCellToIntList(c, r, k);
}
void convertCell(const MSPCell& c, MSPFloatList& out, std::string_view r, std::string_view k) {
    out = MSPCellToFloatList(c, r, k);
}
void convertCell(const MSPCell& c, MSPTextList& out, std::string_view r, std::string_view k) {
    out = MSPCellToTextList(c, r, k);
}

}  // namespace

template <class T>
std::vector<uint8_t> MSPConvertTable(const MSPRows& rows) {
    MSPTable<T> table;
    table.reserve(rows.size());
    for (const MSPRow& row : rows) {
        auto record = std::make_shared<T>();
        T::Fields([&](int index, const char* name, auto member) {
            auto& field = (*record).*member;
            // Field 0 takes the row key when it is a text, without looking for a column. The type
            // test is done at compile time because assigning the key to a numeric or list field
            // would not compile.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, MSPText>) {
                if (index == 0) {
                    field = row.key;
                    return;
                }
            }
            // The lookup goes from field to column, so extra columns in the sheet are ignored.
            auto it = row.cells.find(std::string_view(name));
            if (it == row.cells.end()) fail(row.key, name, "the column is missing");
            convertCell(it->second, field, row.key, name);
        });
        // The record is complete by now, so a repeated row that also has a bad cell is reported
        // for the cell. The empty column name leaves the column out of the message.
        if (!table.add(row.key, std::move(record))) fail(row.key, "", "the row key occurs twice");
    }
    MSPWriter writer;
    MSPTableFormat<T>::Serialize(writer, &table);
    return writer.take();
}

// The template body is visible only here, so each record type converted from other sources needs
// its instantiation.
template std::vector<uint8_t> MSPConvertTable<MSP_Status_Type>(const MSPRows&);
template std::vector<uint8_t> MSPConvertTable<MSP_Status_Growth>(const MSPRows&);
template std::vector<uint8_t> MSPConvertTable<MSP_Character>(const MSPRows&);
template std::vector<uint8_t> MSPConvertTable<MSP_Game_Base>(const MSPRows&);
template std::vector<uint8_t> MSPConvertTable<MSP_AI_Type>(const MSPRows&);
template std::vector<uint8_t> MSPConvertTable<MSP_InGameAction_Type>(const MSPRows&);
template std::vector<uint8_t> MSPConvertTable<MSP_Item_ETC>(const MSPRows&);
template std::vector<uint8_t> MSPConvertTable<MSP_Ability_Type>(const MSPRows&);

}  // namespace duvuzev
