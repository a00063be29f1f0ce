#pragma once
// Converter input: the cells of spreadsheet rows. A cell is empty, an int, a float, a
// text, or a list of cells. Ints and floats stay distinct (3 is an int, 3.0 a float),
// because the converter's rules treat them differently.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace duvuzev {

struct MSPCell {
    using List = std::vector<MSPCell>;
    std::variant<std::monostate, int64_t, double, std::string, List> value;

    MSPCell() = default;
    static MSPCell Empty() { return {}; }
    static MSPCell Int(int64_t v) { return MSPCell(v); }
    static MSPCell Float(double v) { return MSPCell(v); }
    static MSPCell Text(std::string v) { return MSPCell(std::move(v)); }
    static MSPCell ListOf(List v) { return MSPCell(std::move(v)); }

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value); }
    bool isInt() const { return std::holds_alternative<int64_t>(value); }
    bool isFloat() const { return std::holds_alternative<double>(value); }
    bool isText() const { return std::holds_alternative<std::string>(value); }
    bool isList() const { return std::holds_alternative<List>(value); }

    bool operator==(const MSPCell&) const = default;

private:
    template <class V>
    explicit MSPCell(V v) : value(std::move(v)) {}
};

// One spreadsheet row: its row key ("Status_Type_ATK") and its cells by column name.
struct MSPRow {
    std::string key;
    std::map<std::string, MSPCell, std::less<>> cells;
};

// The rows of one sheet, in sheet order.
using MSPRows = std::vector<MSPRow>;

}  // namespace duvuzev
