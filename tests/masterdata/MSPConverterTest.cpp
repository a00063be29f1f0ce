// The converter's cell rules and its table-level behaviour.
#include <gtest/gtest.h>

#include "masterdata/MSPCodec.h"
#include "masterdata/MSPConverter.h"
#include "masterdata/MSPDictionarySet.h"

using namespace duvuzev;
using C = MSPCell;

namespace {

// Builds one Status_Type row in which just the UseVar cell differs between tests. The cells name
// the six columns the conversion reads, and the extra Unused column must not make it fail.
MSPRow StatusTypeRow(const std::string& key, MSPCell useVar) {
    MSPRow row;
    row.key = key;
    row.cells = {{"UIMultiplicationRatio", C::Int(1)}, {"RoundingDigit", C::Int(0)}, {"UseVar", std::move(useVar)},
                 {"OptionType", C::Empty()},         {"SimpleText_Key", C::Text("Text_ATK")},
                 {"DefaultStatus", C::Float(10.0)},  {"Unused", C::Text("ignored")}};
    return row;
}

}  // namespace

TEST(MSPConverterCells, IntRules) {
    struct Case {
        MSPCell cell;
        int32_t expected;
    };
    // Halves round to the even neighbour, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, while 2.6
    // goes to the nearest whole number, 3. Texts are trimmed before parsing, and an empty cell
    // counts as 0.
    const Case ok[] = {{C::Int(7), 7},       {C::Float(2.5), 2},       {C::Float(3.5), 4},  {C::Float(-2.5), -2},
                       {C::Float(2.6), 3},   {C::Text(" 42 "), 42},    {C::Text("-3"), -3}, {C::Empty(), 0},
                       {C::Int(2147483647), 2147483647}};
    for (const auto& c : ok) EXPECT_EQ(MSPCellToInt(c.cell, "r", "c"), c.expected);
    // The first value is one above the largest int32, and 3e10 is also out of range. A text must
    // be a whole number, so "2.5" is refused although the float cell 2.5 is rounded. A list is
    // refused even when it holds a single int.
    const MSPCell bad[] = {C::Int(2147483648LL), C::Float(3e10), C::Text("2.5"), C::Text("abc"),
                           C::ListOf({C::Int(1)})};
    for (const auto& c : bad) EXPECT_THROW(MSPCellToInt(c, "r", "c"), MSPConvertError);
}

TEST(MSPConverterCells, FloatAndTextRules) {
    EXPECT_EQ(MSPCellToFloat(C::Int(3), "r", "c"), 3.0f);
    EXPECT_EQ(MSPCellToFloat(C::Float(0.25), "r", "c"), 0.25f);
    EXPECT_EQ(MSPCellToFloat(C::Text("1.5"), "r", "c"), 1.5f);
    EXPECT_EQ(MSPCellToFloat(C::Empty(), "r", "c"), 0.0f);
    EXPECT_THROW(MSPCellToFloat(C::Text("x1"), "r", "c"), MSPConvertError);
    // 1e300 is a finite double but lies far above the largest float, about 3.4e38, so it must be
    // refused rather than stored as infinity.
    EXPECT_THROW(MSPCellToFloat(C::Float(1e300), "r", "c"), MSPConvertError);

    // An empty cell becomes an empty text and not a null one. Numbers are turned into their
    // decimal form, so a text column may hold number cells.
    EXPECT_EQ(MSPCellToText(C::Empty(), "r", "c"), std::string());
    EXPECT_EQ(MSPCellToText(C::Int(12), "r", "c"), std::string("12"));
    EXPECT_EQ(MSPCellToText(C::Float(2.5), "r", "c"), std::string("2.5"));
    EXPECT_EQ(MSPCellToText(C::Text("abc"), "r", "c"), std::string("abc"));
}

TEST(MSPConverterCells, ListRules) {
    EXPECT_EQ(*MSPCellToIntList(C::ListOf({C::Int(1), C::Int(-2)}), "r", "c"), (std::vector<int32_t>{1, -2}));
    EXPECT_TRUE(MSPCellToIntList(C::ListOf({}), "r", "c")->empty());
    EXPECT_EQ(*MSPCellToFloatList(C::ListOf({C::Float(3.0)}), "r", "c"), (std::vector<float>{3.0f}));
    // Inside a list an empty cell becomes a null element, unlike a lone empty cell, which
    // MSPCellToText turns into an empty text.
    EXPECT_EQ(*MSPCellToTextList(C::ListOf({C::Text("a"), C::Empty()}), "r", "c"),
              (std::vector<MSPText>{"a", std::nullopt}));

    // The int picks the converter to run: 0 for the int list, 1 for the float list, 2 for the text
    // list. Elements are held to their exact kind, so a float 1.0 is refused here although
    // MSPCellToInt rounds a lone float.
    const std::pair<MSPCell, int> bad[] = {
        {C::Empty(), 0},                              // an empty cell is no list
        {C::Int(1), 0},                               // neither is a number
        {C::ListOf({C::Float(1.0)}), 0},              // int list with a float element
        {C::ListOf({C::Text("1")}), 0},               // int list with a text element
        {C::ListOf({C::Int(3)}), 1},                  // float list with an int element
        {C::ListOf({C::Int(3)}), 2},                  // text list with a number
        {C::ListOf({C::ListOf({})}), 2},              // nested list
    };
    for (const auto& [cell, kind] : bad) {
        if (kind == 0) {
            EXPECT_THROW(MSPCellToIntList(cell, "r", "c"), MSPConvertError);
        }
        if (kind == 1) {
            EXPECT_THROW(MSPCellToFloatList(cell, "r", "c"), MSPConvertError);
        }
        if (kind == 2) {
            EXPECT_THROW(MSPCellToTextList(cell, "r", "c"), MSPConvertError);
        }
    }
}

TEST(MSPConverter, DispatchesByExactTableName) {
    MSPRows rows{StatusTypeRow("Status_Type_ATK", C::ListOf({}))};
    // The name is compared with case, and a name that matches no table gives an empty result
    // instead of an exception. Callers must test the result before using the bytes.
    EXPECT_FALSE(MSPDictionarySet::ConvertData(rows, "status_type"));
    EXPECT_FALSE(MSPDictionarySet::ConvertData(rows, "Unknown"));
    auto bytes = MSPDictionarySet::ConvertData(rows, "Status_Type");
    ASSERT_TRUE(bytes);
    // Decoding the converted bytes shows that the converter writes the field order the reader
    // expects.
    auto table = MSPDecodeTable<MSP_Status_Type>(*bytes);
    ASSERT_TRUE(table);
    auto atk = table->find("Status_Type_ATK");
    ASSERT_TRUE(atk);
    EXPECT_EQ(atk->Key, std::string("Status_Type_ATK"));
    EXPECT_EQ(atk->DefaultStatus, 10.0f);
    // An empty list cell must come back as a list with no elements. A null list here would mean
    // that the two forms were mixed up on the way.
    ASSERT_TRUE(atk->UseVar);
    EXPECT_TRUE(atk->UseVar->empty());
}

TEST(MSPConverter, EmptyListCellFailsAndNamesRowAndColumn) {
    // The UseVar cell exists but is empty. A list column does not read that as an empty list,
    // whereas an int column would take it as 0.
    MSPRows rows{StatusTypeRow("Status_Type_ATK", C::Empty())};
    try {
        MSP_Status_Type::ConvertData(rows);
        FAIL() << "expected a conversion error";
    } catch (const MSPConvertError& e) {
        // The error carries the row key and the column as separate values, so the faulty cell can
        // be found without parsing the message.
        EXPECT_EQ(e.rowKey(), "Status_Type_ATK");
        EXPECT_EQ(e.column(), "UseVar");
    }
}

TEST(MSPConverter, MissingColumnAndRepeatedKeyFail) {
    MSPRow noColumn = StatusTypeRow("Status_Type_DEF", C::ListOf({}));
    // Erasing the column is not the same as leaving its cell empty: an empty RoundingDigit would
    // convert to 0, a missing one fails.
    noColumn.cells.erase("RoundingDigit");
    EXPECT_THROW(MSP_Status_Type::ConvertData({noColumn}), MSPConvertError);
    // Both rows are valid by themselves, so the shared key "K" is what makes the conversion fail.
    EXPECT_THROW(MSP_Status_Type::ConvertData({StatusTypeRow("K", C::ListOf({})), StatusTypeRow("K", C::ListOf({}))}),
                 MSPConvertError);
}

TEST(MSPConverter, RowsKeepInputOrderAndEmptyTextsStayTexts) {
    // Supplies cells for the four named columns alone. The five positions between the type and the
    // texts have no column and are written as nil.
    auto row = [](const std::string& key) {
        MSPRow r;
        r.key = key;
        r.cells = {{"Item_ETC_Type", C::Int(1)}, {"NameText_Key", C::Empty()}, {"DescriptionText_Key", C::Empty()},
                   {"Icon", C::Empty()}};
        return r;
    };
    auto bytes = MSP_Item_ETC::ConvertData({row("Item_ETC_Gold"), row("Item_ETC_Diamond")});
    // The first record: key, type, five nils, then three empty texts (A0), not nils.
    std::vector<uint8_t> firstRecord{0x9A, 0xAD};
    std::string key = "Item_ETC_Gold";
    firstRecord.insert(firstRecord.end(), key.begin(), key.end());
    // Together with the key these nine bytes make the ten elements that the header 0x9A announces.
    // 0xAD before them is the header of a 13-byte text, the length of "Item_ETC_Gold".
    for (int b : {0x01, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xA0, 0xA0, 0xA0}) firstRecord.push_back(static_cast<uint8_t>(b));
    // The record starts at offset 15: one byte for the map header, one for the key header and 13
    // for the key. This check must come before std::equal, which would otherwise read past the end
    // of a short result.
    ASSERT_GT(bytes.size(), 15 + firstRecord.size());
    EXPECT_EQ(bytes[0], 0x82);
    EXPECT_TRUE(std::equal(firstRecord.begin(), firstRecord.end(), bytes.begin() + 15));
    auto table = MSPDecodeTable<MSP_Item_ETC>(bytes);
    ASSERT_TRUE(table);
    // Gold comes before Diamond in the input, so sorting by key would swap the two entries and
    // fail here.
    EXPECT_EQ(table->entries()[0].first, "Item_ETC_Gold");
    EXPECT_EQ(table->entries()[1].first, "Item_ETC_Diamond");
    EXPECT_EQ(table->find("Item_ETC_Gold")->Icon, std::string());

    // No rows give the single byte of an empty map, not a nil table, which the store would refuse
    // to load.
    EXPECT_EQ(MSP_Game_Base::ConvertData({}), std::vector<uint8_t>{0x80});
}
