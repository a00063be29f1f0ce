// Reading rules of the resource format, applied to hand-made bytes.
#include <gtest/gtest.h>

#include "MSPTestUtil.h"
#include "masterdata/MSPCodec.h"

using namespace duvuzev;
using duvuzev::testing::Append;
using duvuzev::testing::Bytes;
using duvuzev::testing::FixStr;

namespace {

// A one-row table: {key: [key, <fields...>]} with the record array given as elements.
std::vector<uint8_t> OneRow(const std::string& key, std::vector<std::vector<uint8_t>> elements) {
    // 0x81 opens a map with one entry. The key is then written twice, once as the map key and once
    // as element 0 of the record.
    std::vector<uint8_t> out{0x81};
    auto k = FixStr(key);
    out.insert(out.end(), k.begin(), k.end());
    // The low four bits hold the element count, and the added one is for the key: two extra
    // elements give 0x93. This short header counts to 15 at most, so a caller may pass no more
    // than 14 elements.
    out.push_back(static_cast<uint8_t>(0x90 | (elements.size() + 1)));
    out.insert(out.end(), k.begin(), k.end());
    for (auto& e : elements) out.insert(out.end(), e.begin(), e.end());
    return out;
}

// Returns null when the table is nil, the key is absent or the record is nil. The row is shared,
// so it stays valid after the local table is destroyed. Decode errors pass through to the caller.
template <class T>
std::shared_ptr<const T> DecodeRow(const std::vector<uint8_t>& bytes, const std::string& key) {
    auto table = MSPDecodeTable<T>(bytes);
    if (!table) return nullptr;
    return table->find(key);
}

}  // namespace

TEST(MSPReader, IntFieldAcceptsEveryIntegerFormThatFits) {
    struct Case {
        std::vector<uint8_t> value;
        int32_t expected;
    };
    // The width and sign of the encoding do not matter, only whether the value fits int32: 7 may
    // come as a 64-bit integer, and 5 in a signed form. The last two cases are the limits. The
    // lowest is written as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {Bytes({0x05}), 5},
        {Bytes({0xCC, 200}), 200},
        {Bytes({0xD1, 0xFF, 0xFE}), -2},
        {Bytes({0xCE, 0, 0, 0, 7}), 7},
        {Bytes({0xCF, 0, 0, 0, 0, 0, 0, 0, 7}), 7},
        {Bytes({0xD3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB}), -5},
        {Bytes({0xD0, 0x05}), 5},
        {Bytes({0xCE, 0x7F, 0xFF, 0xFF, 0xFF}), 2147483647},
        {Bytes({0xD2, 0x80, 0, 0, 0}), -2147483647 - 1},
    };
    // The record holds the key and position 1 and nothing more, since UIMultiplicationRatio is the
    // first field after the key.
    for (const auto& c : cases) {
        auto row = DecodeRow<MSP_Status_Type>(OneRow("Status_Type_ATK", {c.value}), "Status_Type_ATK");
        ASSERT_TRUE(row);
        EXPECT_EQ(row->UIMultiplicationRatio, c.expected);
    }
}

TEST(MSPReader, IntFieldRefusesEverythingElse) {
    // Nothing is converted on reading, in contrast to the cell rules of the converter: a nil is
    // not 0 and a float is not rounded. The last two values miss the int32 range by one on either
    // side, the lower being -2147483649.
    const std::vector<uint8_t> refused[] = {
        Bytes({0xCA, 0x40, 0x20, 0, 0}),                    // float32
        Bytes({0xC0}),                                      // nil
        Bytes({0xA1, 'x'}),                                 // text
        Bytes({0xC3}),                                      // boolean
        Bytes({0xCE, 0x80, 0, 0, 0}),                       // 2^31
        Bytes({0xD3, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF}),  // below -2^31
    };
    for (const auto& v : refused)
        EXPECT_THROW(MSPDecodeTable<MSP_Status_Type>(OneRow("Status_Type_ATK", {v})), MSPDecodeError);
}

TEST(MSPReader, FloatFieldAcceptsFloatsAndIntegers) {
    struct Case {
        std::vector<uint8_t> value;
        float expected;
    };
    // Integers and both float widths are accepted. The exact comparison holds for the double 0.1
    // as well, because narrowing it gives the same float as the literal 0.1f.
    const Case cases[] = {
        {Bytes({0x03}), 3.0f},
        {Bytes({0xD0, 0xFD}), -3.0f},
        {Bytes({0xCA, 0x40, 0x20, 0, 0}), 2.5f},
        {Bytes({0xCB, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}), 1.5f},
        {Bytes({0xCB, 0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}), 0.1f},  // narrowed
    };
    for (const auto& c : cases) {
        auto row = DecodeRow<MSP_AI_Type>(OneRow("AI_Type_Attacker_0", {c.value}), "AI_Type_Attacker_0");
        ASSERT_TRUE(row);
        EXPECT_EQ(row->AI_FinalATK, c.expected);
    }
    // A nil is no zero for a float field, and a text is not parsed even when it is a digit.
    EXPECT_THROW(MSPDecodeTable<MSP_AI_Type>(OneRow("AI_Type_Attacker_0", {Bytes({0xC0})})), MSPDecodeError);
    EXPECT_THROW(MSPDecodeTable<MSP_AI_Type>(OneRow("AI_Type_Attacker_0", {Bytes({0xA1, '3'})})), MSPDecodeError);
}

TEST(MSPReader, NilTextsAndListsReadAsNull) {
    // Status_Type: 1 ratio, 2 digit, 3 UseVar, 4 option, 5 text key
    auto row = DecodeRow<MSP_Status_Type>(
        OneRow("Status_Type_HP", {Bytes({1}), Bytes({0}), Bytes({0xC0}), Bytes({0}), Bytes({0xC0})}), "Status_Type_HP");
    ASSERT_TRUE(row);
    // A nil leaves the optional without a value, so code that uses such a field must test it
    // first.
    EXPECT_FALSE(row->UseVar.has_value());
    EXPECT_FALSE(row->SimpleText_Key.has_value());

    // The same record with an empty array and an empty text in place of the nils. Both must come
    // back as present but empty, so that null and empty stay distinct.
    auto empty = DecodeRow<MSP_Status_Type>(
        OneRow("Status_Type_HP", {Bytes({1}), Bytes({0}), Bytes({0x90}), Bytes({0}), Bytes({0xA0})}), "Status_Type_HP");
    ASSERT_TRUE(empty);
    ASSERT_TRUE(empty->UseVar.has_value());
    EXPECT_TRUE(empty->UseVar->empty());
    EXPECT_EQ(empty->SimpleText_Key, std::string());
}

TEST(MSPReader, ListElementsFollowTheirOwnRules) {
    // The array holds 1 in one byte and 200 in the uint8 form: each element is read by the int
    // field rules, whatever its neighbours use.
    auto ok = DecodeRow<MSP_Status_Type>(OneRow("K", {Bytes({1}), Bytes({0}), Bytes({0x92, 0x01, 0xCC, 200})}), "K");
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok->UseVar, (std::vector<int32_t>{1, 200}));
    // The list as a whole may be nil, but an int element in it may not. The next check shows that
    // an empty map does not pass for an empty list.
    EXPECT_THROW(MSPDecodeTable<MSP_Status_Type>(OneRow("K", {Bytes({1}), Bytes({0}), Bytes({0x92, 0x01, 0xC0})})),
                 MSPDecodeError);
    EXPECT_THROW(MSPDecodeTable<MSP_Status_Type>(OneRow("K", {Bytes({1}), Bytes({0}), Bytes({0x80})})), MSPDecodeError);
}

TEST(MSPReader, ShortRecordsLeaveTheRestEmpty) {
    // Four values after the key fill positions 1 to 4, so the 50 lands in MaxLV. The record ends
    // there, and the fields after it keep their defaults.
    auto row = DecodeRow<MSP_Status_Growth>(OneRow("Status_Growth_3", {Bytes({2}), Bytes({0xC0}), Bytes({0}), Bytes({50})}),
                                            "Status_Growth_3");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->MaxLV, 50);
    EXPECT_EQ(row->LVUpStatus_Var_0, 0.0f);
    EXPECT_FALSE(row->NameText_Key.has_value());

    // A record array of length 0 leaves even the Key null.
    auto bare = MSPDecodeTable<MSP_Status_Growth>(Bytes({0x81, 0xA1, 'k', 0x90}));
    // The table is indexed by the map key, so the row is found under "k" although its own Key
    // field was never read. Code that uses the Key of a row cannot assume that it is set.
    ASSERT_TRUE(bare && bare->find("k"));
    EXPECT_FALSE(bare->find("k")->Key.has_value());
}

TEST(MSPReader, LongRecordsSkipTheirExtraElementsHoweverNested) {
    // Status_Type has 7 positions; positions 7 and 8 hold a nested map and a nested array.
    auto row = DecodeRow<MSP_Status_Type>(
        OneRow("K", {Bytes({1}), Bytes({2}), Bytes({0x90}), Bytes({3}), Bytes({0xA1, 't'}), Bytes({0xCA, 0x40, 0x20, 0, 0}),
                     Bytes({0x81, 0x01, 0x92, 0x91, 0xC3, 0xA0}), Bytes({0x91, 0x91, 0x91, 0xC4, 0x01, 0xFF})}),
        "K");
    // The map at position 7 is {1: [[true], ""]}. The value at position 8 is three nested arrays
    // around one byte of binary data. That byte, 0xFF, has to be passed over by its length and not
    // taken for a header.
    ASSERT_TRUE(row);
    EXPECT_EQ(row->OptionType, 3);
    EXPECT_EQ(row->DefaultStatus, 2.5f);
}

TEST(MSPReader, ItemEtcGapIsSkippedWhateverItHolds) {
    std::vector<std::vector<uint8_t>> withNils{Bytes({1}), Bytes({0xC0}), Bytes({0xC0}), Bytes({0xC0}), Bytes({0xC0}),
                                               Bytes({0xC0}), Bytes({0xA1, 'n'}), Bytes({0xA1, 'd'}), Bytes({0xA1, 'i'})};
    // Element i of this list stands at record position i + 1, because OneRow puts the key first.
    // Indexes 1 to 5 are therefore the gap at positions 2 to 6.
    auto filled = withNils;
    filled[1] = Bytes({0xCA, 0x40, 0x20, 0, 0});
    filled[2] = Bytes({0x92, 0x01, 0x02});
    filled[3] = Bytes({0xA3, 'x', 'y', 'z'});
    filled[4] = Bytes({0x81, 0xA1, 'a', 0x01});
    filled[5] = Bytes({0xC3});
    auto a = DecodeRow<MSP_Item_ETC>(OneRow("Item_ETC_Gold", withNils), "Item_ETC_Gold");
    auto b = DecodeRow<MSP_Item_ETC>(OneRow("Item_ETC_Gold", filled), "Item_ETC_Gold");
    ASSERT_TRUE(a && b);
    // The whole records are compared, so nothing from the gap may reach a field. Icon stands last,
    // and reads correctly only if each gap value was skipped by its exact length.
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(b->Icon, std::string("i"));
}

TEST(MSPReader, SkippedPositionsMayHoldEveryValueForm) {
    // Whatever a gap position holds is stepped over whole; the Icon after it still reads.
    const std::vector<uint8_t> forms[] = {
        Bytes({0xC2}),                                   // false
        Bytes({0xC4, 0x02, 0xAA, 0xBB}),                 // bin8
        Bytes({0xC5, 0x00, 0x01, 0xAA}),                 // bin16
        Bytes({0xC6, 0x00, 0x00, 0x00, 0x01, 0xAA}),     // bin32
        Bytes({0xC7, 0x02, 0x05, 0xAA, 0xBB}),           // ext8: length, type, data
        Bytes({0xC8, 0x00, 0x01, 0x05, 0xAA}),           // ext16
        Bytes({0xC9, 0x00, 0x00, 0x00, 0x00, 0x05}),     // ext32, empty
        Bytes({0xD4, 0x05, 0xAA}),                       // fixext1
        Bytes({0xD5, 0x05, 0xAA, 0xBB}),                 // fixext2
        Bytes({0xD6, 0x05, 1, 2, 3, 4}),                 // fixext4
        Bytes({0xD7, 0x05, 1, 2, 3, 4, 5, 6, 7, 8}),     // fixext8
        Bytes({0xD8, 0x05, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}),  // fixext16
        Bytes({0xD9, 0x01, 'x'}),                        // str8
        Bytes({0xDA, 0x00, 0x01, 'x'}),                  // str16
        Bytes({0xCB, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}),     // float64
        Bytes({0xCF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),  // uint64 max
        Bytes({0xDC, 0x00, 0x02, 0x01, 0x02}),           // array16
        Bytes({0xDD, 0x00, 0x00, 0x00, 0x01, 0x90}),     // array32 holding an empty array
        Bytes({0xDE, 0x00, 0x01, 0xA1, 'a', 0x80}),      // map16
        Bytes({0xDF, 0x00, 0x00, 0x00, 0x00}),           // map32, empty
    };
    for (const auto& form : forms) {
        // The form under test stands at position 2, nils fill positions 3 to 8, and Icon is at
        // position 9. A skip that is one byte short or long would shift what follows and spoil the
        // Icon.
        std::vector<std::vector<uint8_t>> elements{Bytes({1}), form, Bytes({0xC0}), Bytes({0xC0}), Bytes({0xC0}),
                                                   Bytes({0xC0}), Bytes({0xC0}), Bytes({0xC0}), Bytes({0xA1, 'i'})};
        auto row = DecodeRow<MSP_Item_ETC>(OneRow("Item_ETC_Gold", elements), "Item_ETC_Gold");
        // The message prints the first byte of the form in decimal, so 196 stands for 0xC4.
        ASSERT_TRUE(row) << "form " << int(form[0]);
        EXPECT_EQ(row->Icon, std::string("i")) << "form " << int(form[0]);
    }
    // The one byte MessagePack never uses is refused wherever it stands.
    std::vector<std::vector<uint8_t>> unused{Bytes({1}), Bytes({0xC1})};
    EXPECT_THROW(MSPDecodeTable<MSP_Item_ETC>(OneRow("Item_ETC_Gold", unused)), MSPDecodeError);
}

TEST(MSPReader, TableLevelRules) {
    // A nil record is kept as a null row under its key.
    auto nilRow = MSPDecodeTable<MSP_Character>(Bytes({0x81, 0xA1, 'c', 0xC0}));
    ASSERT_TRUE(nilRow);
    // find returns null both for an absent key and for a null row; contains is what tells the two
    // apart.
    EXPECT_TRUE(nilRow->contains("c"));
    EXPECT_EQ(nilRow->find("c"), nullptr);

    // A nil table decodes as no table; the store refuses it.
    EXPECT_EQ(MSPDecodeTable<MSP_Character>(Bytes({0xC0})), nullptr);

    // Bytes after the one top-level value are not examined.
    auto trailing = MSPDecodeTable<MSP_Character>(Bytes({0x80, 0xC1, 0xFF, 0x00}));
    // The byte 0xC1 right after the empty map would be refused if the decoder read on, so success
    // shows that it stops after the first value.
    ASSERT_TRUE(trailing);
    EXPECT_TRUE(trailing->empty());

    // Empty input throws, whereas a nil table above gives a null pointer without an exception. A
    // caller has to handle both outcomes.
    const std::vector<uint8_t> refused[] = {
        {},                                   // empty input (what a failed decryption leaves)
        Bytes({0x90}),                        // an array for a table
        Bytes({0x81, 0x01, 0x90}),            // a key that is not a text
        Bytes({0x81, 0xA1, 'c', 0x05}),       // a record that is not an array
        Bytes({0x82, 0xA1, 'c', 0x90, 0xA1, 'c', 0x90}),  // a key twice
    };
    for (const auto& bytes : refused) EXPECT_THROW(MSPDecodeTable<MSP_Character>(bytes), MSPDecodeError);
}

TEST(MSPReader, DuplicateCharacterKeyFailsTheLoad) {
    // Two complete entries with the same key. 0xAB announces the 11 bytes of "Character_0", and
    // 0x91 a record that holds just its key. The entries are identical, and the load fails all the
    // same instead of keeping one of them.
    std::vector<uint8_t> bytes{0x82};
    for (int i = 0; i < 2; ++i) {
        Append(bytes, {0xAB});
        Append(bytes, "Character_0");
        Append(bytes, {0x91, 0xAB});
        Append(bytes, "Character_0");
    }
    EXPECT_THROW(MSPDecodeTable<MSP_Character>(bytes), MSPDecodeError);
}

TEST(MSPReader, TruncatedInputFailsAtEveryLength) {
    MSPTable<MSP_Game_Base> table;
    auto row = std::make_shared<MSP_Game_Base>();
    row->Key = "Game_Base_GoldRatio";
    row->Var_float_0 = 20.0f;
    // A list with a text and a nil adds nested headers, so some of the cuts below fall inside a
    // list and inside a text.
    row->Var_list_string_0 = std::vector<MSPText>{"6,9", std::nullopt};
    table.add("Game_Base_GoldRatio", row);
    auto bytes = MSPEncodeTable(&table);
    // The input is one map, and no shorter prefix of it is a complete value. Each cut, from no
    // bytes to all but the last, must therefore throw and not return a partial table.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(MSPDecodeTable<MSP_Game_Base>(cut), MSPDecodeError) << "cut at " << n;
    }
    // The uncut bytes decode, which shows that the failures above come from the cut alone.
    EXPECT_NO_THROW(MSPDecodeTable<MSP_Game_Base>(bytes));
}

TEST(MSPReader, HostileSizesAndNestingAreRefusedWithoutReserving) {
    // An array32 header claiming 4 billion elements, a map32 claiming as many entries,
    // a str32 claiming 4 GiB: each in a few bytes.
    EXPECT_THROW(MSPDecodeTable<MSP_Game_Base>(Bytes({0x81, 0xA1, 'k', 0xDD, 0xFF, 0xFF, 0xFF, 0xFF})), MSPDecodeError);
    // The header claims 4294967295 entries, but the input ends after the first key. The decoder
    // must run into the end of the input and report it, not make room for the claimed count.
    EXPECT_THROW(MSPDecodeTable<MSP_Game_Base>(Bytes({0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0xA1, 'k'})), MSPDecodeError);
    EXPECT_THROW(MSPDecodeTable<MSP_Game_Base>(Bytes({0x81, 0xDB, 0xFF, 0xFF, 0xFF, 0xFF, 'k'})), MSPDecodeError);

    // Nesting far deeper than any table uses, inside a skipped position.
    std::vector<uint8_t> deep = OneRow("Item_ETC_Gold", {Bytes({0x01})});
    // The bytes are the map header, 14 for the key, the record header, 14 for the key again and
    // one for the type, 31 in total. The index is 31 - 16 = 15, the record header, which is raised
    // from two elements to three.
    deep[deep.size() - 2 - 13 - 1] = 0x93;  // record array: key, type, then the deep value at gap position 2
    // Each 0x91 is an array holding one more value, so this makes 200 levels around a single nil.
    // The bytes are complete and well formed, and the depth alone is the reason to refuse them.
    for (int i = 0; i < 200; ++i) deep.push_back(0x91);
    deep.push_back(0xC0);
    EXPECT_THROW(MSPDecodeTable<MSP_Item_ETC>(deep), MSPDecodeError);
    // The same shape a few levels deep is fine.
    std::vector<uint8_t> shallow(deep.begin(), deep.end() - 201);
    // Dropping the 201 bytes added above, 200 headers and the nil, leaves the patched record ready
    // for a new third element. Five levels must pass, so the depth limit has to lie between these
    // two cases.
    for (int i = 0; i < 5; ++i) shallow.push_back(0x91);
    shallow.push_back(0xC0);
    EXPECT_NO_THROW(MSPDecodeTable<MSP_Item_ETC>(shallow));
}

TEST(MSPReader, EntryOrderIsTheResourceOrder) {
    std::vector<uint8_t> bytes{0x83};
    // The keys are in neither rising nor falling order, so a table that sorted them would not give
    // this sequence back.
    for (const char* key : {"Character_9", "Character_0", "Character_3"}) {
        auto k = FixStr(key);
        bytes.insert(bytes.end(), k.begin(), k.end());
        bytes.push_back(0x90);
    }
    auto table = MSPDecodeTable<MSP_Character>(bytes);
    ASSERT_TRUE(table);
    std::vector<std::string> keys;
    for (const auto& [key, row] : *table) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Character_9", "Character_0", "Character_3"}));
    // Lookup by key is case-sensitive in the decoded table itself, not just in the store.
    EXPECT_FALSE(table->contains("character_0"));
}
