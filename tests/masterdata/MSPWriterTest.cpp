// The writer must produce the exact byte forms of the resource format.
#include <gtest/gtest.h>

#include "MSPTestUtil.h"
#include "masterdata/MSPCodec.h"
#include "masterdata/MSPMessagePack.h"
#include "masterdata/MSPRecordFormatter.h"

using namespace duvuzev;
using duvuzev::testing::Bytes;

// 0x9A is a fixarray of ten slots and 0xAD a fixstr of 13 characters. Key and Item_ETC_Type fill
// two slots and eight nils the rest, so 2 + 13 + 1 + 8 gives the 24 bytes. Slots are told apart by
// position, so dropping a nil would shift whatever follows it.
TEST(MSPWriter, ItemEtcRecordHasItsGapOfNils) {
    MSP_Item_ETC gold;
    gold.Key = "Item_ETC_Gold";
    gold.Item_ETC_Type = 1;
    MSPWriter w;
    MSP_Item_ETCFormatter().Serialize(w, &gold);
    std::vector<uint8_t> expected{0x9A, 0xAD};
    duvuzev::testing::Append(expected, "Item_ETC_Gold");
    duvuzev::testing::Append(expected, {0x01, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0});
    EXPECT_EQ(w.take(), expected);
    EXPECT_EQ(expected.size(), 24u);
}

// The values sit at the limits where the form changes. From 0 up the writer uses the unsigned
// forms, so 128 is 0xCC 0x80; below 0 it uses the signed ones, so -33 is 0xD0 0xDF.
TEST(MSPWriter, IntegersTakeTheirShortestForm) {
    struct Case {
        int32_t value;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {0, Bytes({0x00})},
        {127, Bytes({0x7F})},
        {128, Bytes({0xCC, 0x80})},
        {255, Bytes({0xCC, 0xFF})},
        {256, Bytes({0xCD, 0x01, 0x00})},
        {65535, Bytes({0xCD, 0xFF, 0xFF})},
        {65536, Bytes({0xCE, 0x00, 0x01, 0x00, 0x00})},
        {-1, Bytes({0xFF})},
        {-32, Bytes({0xE0})},
        {-33, Bytes({0xD0, 0xDF})},
        {-128, Bytes({0xD0, 0x80})},
        {-129, Bytes({0xD1, 0xFF, 0x7F})},
        {-32768, Bytes({0xD1, 0x80, 0x00})},
        {-32769, Bytes({0xD2, 0xFF, 0xFF, 0x7F, 0xFF})},
    };
    for (const auto& c : cases) {
        MSPWriter w;
        w.write(c.value);
        EXPECT_EQ(w.take(), c.bytes) << c.value;
    }
}

// 3.0f must keep its five bytes even though it is a whole number that would fit a one-byte
// integer.
TEST(MSPWriter, FloatsAreAlwaysFloat32) {
    MSPWriter w;
    w.write(2.5f);
    w.write(3.0f);
    EXPECT_EQ(w.take(), Bytes({0xCA, 0x40, 0x20, 0x00, 0x00, 0xCA, 0x40, 0x40, 0x00, 0x00}));
}

TEST(MSPWriter, NullTextsAndListsAreNilEmptyOnesAreNot) {
    MSPWriter w;
    w.write(MSPText{});
    w.write(MSPText{""});
    w.write(MSPIntList{});
    w.write(MSPIntList{std::vector<int32_t>{}});
    // A null entry keeps its place inside a list: 0x92 for two entries, nil, then 0xA1 and the
    // letter.
    w.write(MSPTextList{std::vector<MSPText>{std::nullopt, "a"}});
    EXPECT_EQ(w.take(), Bytes({0xC0, 0xA0, 0xC0, 0x90, 0x92, 0xC0, 0xA1, 'a'}));
}

TEST(MSPWriter, TextHeadersGrowWithLength) {
    struct Case {
        size_t length;
        std::vector<uint8_t> header;
    };
    const Case cases[] = {{31, Bytes({0xBF})}, {32, Bytes({0xD9, 32})}, {255, Bytes({0xD9, 0xFF})},
                          {256, Bytes({0xDA, 0x01, 0x00})}, {65536, Bytes({0xDB, 0x00, 0x01, 0x00, 0x00})}};
    for (const auto& c : cases) {
        MSPWriter w;
        w.write(MSPText{std::string(c.length, 'x')});
        auto bytes = w.take();
        // Fatal, so that the header comparison below cannot read past the end of a short result.
        ASSERT_EQ(bytes.size(), c.header.size() + c.length);
        EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), bytes.begin())) << c.length;
    }
}

TEST(MSPWriter, LongRecordsUseArray16AndTablesAreMaps) {
    MSPTable<MSP_Status_Growth> table;
    auto row = std::make_shared<MSP_Status_Growth>();
    row->Key = "Status_Growth_0";
    table.add("Status_Growth_0", row);
    table.add("Status_Growth_1", nullptr);
    auto bytes = MSPEncodeTable(&table);
    // The offsets below reach index 19. The 15-character key fills bytes 2 to 16, which puts the
    // first row's header at 17.
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(bytes[0], 0x82);  // fixmap of two rows
    EXPECT_EQ(bytes[1], 0xAF);  // "Status_Growth_0"
    EXPECT_EQ(bytes[17], 0xDC);  // array16 of 17 fields
    EXPECT_EQ(bytes[18], 0x00);
    EXPECT_EQ(bytes[19], 0x11);
    EXPECT_EQ(bytes.back(), 0xC0);  // the null record

    EXPECT_EQ(MSPEncodeTable<MSP_Game_Base>(nullptr), Bytes({0xC0}));
    MSPTable<MSP_Game_Base> empty;
    EXPECT_EQ(MSPEncodeTable(&empty), Bytes({0x80}));
}
