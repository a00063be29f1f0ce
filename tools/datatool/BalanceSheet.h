#pragma once
// Reads one balance spreadsheet saved as CSV into converter rows.
//
// Layout: the first record is the header (field names; a "Key" column holds each row's key),
// then one record per row in table order; blank records are skipped. Fields follow the usual
// CSV quoting ("" inside a quoted field is one quote), so a list cell is written "[1, 2, 3]".
// Cell forms, after trimming blanks:
//   (empty)               empty
//   12, -3                int
//   2.5, -0.25, 1e3, 3.0  float (3 and 3.0 stay distinct)
//   [1, 2.5, "a", ]       list; its elements are empty, int, float or "quoted text"
//                         (\" and \\ escape inside the quotes); no nested lists
//   anything else         text, as written
// Every problem names the file, the line and the column.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "masterdata/MSPCell.h"

namespace duvuzev::datatool {

class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BalanceSheet {
    std::string file;   // as given, for messages
    std::string table;  // the file's name without folder and extension
    MSPRows rows;
    std::vector<size_t> rowLines;  // the line each row starts on, parallel to rows

    // Line of the row with this key, 0 when none.
    size_t lineOf(std::string_view key) const;
};

// Parses CSV text; `file` names it in errors. Throws SheetError.
BalanceSheet ParseBalanceSheet(std::string_view csv, const std::string& file);
// Reads and parses a file (at most 16 MiB). Throws SheetError.
BalanceSheet ReadBalanceSheet(const std::string& path);

// One cell's text to a converter cell; throws std::invalid_argument with the reason.
MSPCell ParseCell(std::string_view text);

}  // namespace duvuzev::datatool
