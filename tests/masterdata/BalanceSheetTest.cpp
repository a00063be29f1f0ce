// The data tool's sheet reader: cell forms, CSV quoting, and errors that point at the cell.
#include <gtest/gtest.h>

#include "BalanceSheet.h"

using namespace duvuzev;
using namespace duvuzev::datatool;
using C = MSPCell;

TEST(BalanceSheet, CellForms) {
    struct Case {
        std::string text;
        MSPCell cell;
    };
    // The way a number is written picks its kind: "3" gives an Int, while a point or an exponent
    // gives a Float, even for the whole values "3.0" and "1e3". Commas split only inside brackets,
    // so the bare "6,9" stays one Text.
    const Case cases[] = {
        {"", C::Empty()},
        {"  ", C::Empty()},
        {"3", C::Int(3)},
        {"-12", C::Int(-12)},
        {"3.0", C::Float(3.0)},
        {"-0.25", C::Float(-0.25)},
        {"1e3", C::Float(1000.0)},
        {"Status_Type_ATK", C::Text("Status_Type_ATK")},
        {"6,9", C::Text("6,9")},
        {"[]", C::ListOf({})},
        {"[1, 2, 3]", C::ListOf({C::Int(1), C::Int(2), C::Int(3)})},
        {"[1.0, 2.5]", C::ListOf({C::Float(1.0), C::Float(2.5)})},
        {R"(["a", "b,c", "q\"x", ])", C::ListOf({C::Text("a"), C::Text("b,c"), C::Text("q\"x"), C::Empty()})},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseCell(c.text), c.cell) << c.text;

    // The last case is well-formed but too big for a 64-bit integer; it must throw, not wrap to
    // some other number.
    for (const char* bad : {"[1, 2", "[a]", "[[1]]", R"(["open])", "[99999999999999999999]"})
        EXPECT_THROW(ParseCell(bad), std::invalid_argument) << bad;
}

TEST(BalanceSheet, ReadsRowsInOrderWithQuotedCells) {
    // A doubled quote inside a quoted field stands for one, so the second cell of Game_Base_B
    // reaches the cell parser as ["6,9", "12,14"].
    const char* csv =
        "Key,Var_list_int_0,Var_list_string_0,Note\n"
        "Game_Base_B,\"[1, 2]\",\"[\"\"6,9\"\", \"\"12,14\"\"]\",\"a note, with a comma\"\n"
        "\n"
        "Game_Base_A,[],[],\"two\nlines\"\n"
        "Game_Base_C,[3],[],\n";
    BalanceSheet sheet = ParseBalanceSheet(csv, "data/balance/Game_Base.csv");
    EXPECT_EQ(sheet.table, "Game_Base");
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.rows[0].key, "Game_Base_B");
    EXPECT_EQ(sheet.rows[1].key, "Game_Base_A");
    EXPECT_EQ(sheet.rows[0].cells.at("Var_list_string_0"), C::ListOf({C::Text("6,9"), C::Text("12,14")}));
    EXPECT_EQ(sheet.lineOf("Game_Base_A"), 4u);
    EXPECT_EQ(sheet.lineOf("Game_Base_C"), 6u);  // the quoted field before it spans two lines
}

TEST(BalanceSheet, ErrorsNameFileLineAndColumn) {
    // Returns an empty string when nothing is thrown, so input that is wrongly accepted fails the
    // checks below too.
    auto message = [](const char* csv) {
        try {
            ParseBalanceSheet(csv, "Character.csv");
        } catch (const SheetError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message("Key,StatusType\nCharacter_0,[\"a\"]\nCharacter_1,[a]\n"),
              "Character.csv:3: column 'StatusType': the list element a must be a number or a \"quoted text\"");
    EXPECT_NE(message("Name,GetType\nx,1\n").find("no 'Key' column"), std::string::npos);
    // Three fields under a header of two.
    EXPECT_NE(message("Key,GetType\nCharacter_0,1,2\n").find("Character.csv:2:"), std::string::npos);
    EXPECT_NE(message("Key,GetType\n,1\n").find("Character.csv:2: column 'Key'"), std::string::npos);
    EXPECT_NE(message("Key,GetType\nCharacter_0,\"[1\n").find("never closed"), std::string::npos);
}
