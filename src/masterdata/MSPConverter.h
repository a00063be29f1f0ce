#pragma once
// The table converter: spreadsheet rows to the plaintext bytes of a table resource.
// Every field but Key is taken from the column of the same name by the cell rules below;
// Key is the row key. Any broken rule, a missing column or a repeated row key ends the
// whole conversion with MSPConvertError naming the row and the column; no partial bytes.
//
// Cell rules by field kind:
//   int        int as is; float rounded to nearest, halves to even; integer text parsed;
//              empty -> 0; fails when out of 32-bit range or not convertible
//   float      int or float; decimal text parsed; empty -> 0; fails when not a finite number
//   text       text as is; a number as its decimal text; empty -> "" (not null)
//   list of X  must be a list (an empty cell fails); int lists take only ints, float lists
//              only floats, text lists texts or empty elements (null elements)

#include <cstdint>
#include <string_view>
#include <vector>

#include "masterdata/MSPCell.h"
#include "masterdata/MSPValues.h"

namespace duvuzev {

template <class T>
std::vector<uint8_t> MSPConvertTable(const MSPRows& rows);

// The single-cell rules; `row` and `column` only name the cell in the error.
int32_t MSPCellToInt(const MSPCell& cell, std::string_view row, std::string_view column);
float MSPCellToFloat(const MSPCell& cell, std::string_view row, std::string_view column);
MSPText MSPCellToText(const MSPCell& cell, std::string_view row, std::string_view column);
MSPIntList MSPCellToIntList(const MSPCell& cell, std::string_view row, std::string_view column);
MSPFloatList MSPCellToFloatList(const MSPCell& cell, std::string_view row, std::string_view column);
MSPTextList MSPCellToTextList(const MSPCell& cell, std::string_view row, std::string_view column);

}  // namespace duvuzev
