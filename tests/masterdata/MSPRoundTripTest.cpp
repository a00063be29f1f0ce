// Every record kind, with every field set (nulls included), survives encode then decode.
#include <gtest/gtest.h>

#include "masterdata/MSPCodec.h"

using namespace duvuzev;

namespace {

// Fills every field from a seed so that no two fields share a value; every third text and
// list is left null to cover both forms.
template <class T>
std::shared_ptr<T> Filled(const std::string& key, int seed) {
    auto r = std::make_shared<T>();
    // Fields calls the lambda with the position, the name and the member pointer of each field.
    // The type of the member then picks the branch, and a field of a type not listed would keep
    // its default.
    T::Fields([&](int index, const char*, auto member) {
        auto& f = (*r).*member;
        using F = std::remove_cvref_t<decltype(f)>;
        // With seed 1, position 4 gives 104 and an int field there holds 104 * 997 = 103688. At
        // position 3 the sign flips, giving -102691.
        int v = seed * 100 + index;
        bool leaveNull = index % 3 == 2;
        // The values are chosen to reach several encodings: 70000 does not fit 16 bits, and 40
        // letters exceed the 31 bytes of the short text form. Fractions such as 0.25 and 0.5 are
        // exact in a float, so records can be compared with ==.
        if constexpr (std::is_same_v<F, int32_t>) f = (index % 2 ? -1 : 1) * v * 997;
        else if constexpr (std::is_same_v<F, float>) f = static_cast<float>(v) + 0.25f;
        else if constexpr (std::is_same_v<F, MSPText>) f = index == 0 ? MSPText(key) : leaveNull ? MSPText() : MSPText("t" + std::to_string(v));
        else if constexpr (std::is_same_v<F, MSPIntList>) { if (!leaveNull) f = std::vector<int32_t>{v, -v, 70000}; }
        else if constexpr (std::is_same_v<F, MSPFloatList>) { if (!leaveNull) f = std::vector<float>{0.5f, float(v)}; }
        else if constexpr (std::is_same_v<F, MSPTextList>) { if (!leaveNull) f = std::vector<MSPText>{"a", std::nullopt, std::string(40, 'z')}; }
    });
    return r;
}

template <class T>
void ExpectRoundTrip() {
    MSPTable<T> table;
    // b_row goes in before a_row, so that sorting on the way would show. The null row checks that
    // a key without a record survives too.
    table.add("b_row", Filled<T>("b_row", 1));
    table.add("a_row", Filled<T>("a_row", 2));
    table.add("null_row", nullptr);
    auto decoded = MSPDecodeTable<T>(MSPEncodeTable(&table));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 3u);
    EXPECT_EQ(decoded->entries()[0].first, "b_row");
    EXPECT_EQ(decoded->entries()[1].first, "a_row");
    // The records are compared by value, so a field that was lost or put in the wrong place fails
    // here.
    EXPECT_EQ(*decoded->find("b_row"), *table.find("b_row"));
    EXPECT_EQ(*decoded->find("a_row"), *table.find("a_row"));
    EXPECT_TRUE(decoded->contains("null_row"));
    EXPECT_EQ(decoded->find("null_row"), nullptr);
}

}  // namespace

template <class T>
class MSPRoundTrip : public ::testing::Test {};
using RecordKinds = ::testing::Types<MSP_Status_Type, MSP_Status_Growth, MSP_Character, MSP_Game_Base, MSP_AI_Type,
                                     MSP_InGameAction_Type, MSP_Item_ETC, MSP_Ability_Type>;
// Runs the one test below for each listed type. A new record kind must be added to the list to be
// covered.
TYPED_TEST_SUITE(MSPRoundTrip, RecordKinds);

TYPED_TEST(MSPRoundTrip, EveryFieldSurvives) { ExpectRoundTrip<TypeParam>(); }

TEST(MSPRoundTripSet, DictionarySetKeepsItsPlacesAndSkipsTheReservedOne) {
    MSPDictionarySet set;
    set.MSP_Status_Type_Dictionary = std::make_shared<MSPTable<MSP_Status_Type>>();
    set.MSP_Status_Type_Dictionary->add("Status_Type_ATK", Filled<MSP_Status_Type>("Status_Type_ATK", 3));
    set.MSP_Game_Base_Dictionary = std::make_shared<MSPTable<MSP_Game_Base>>();
    set.MSP_Game_Base_Dictionary->add("Game_Base_GoldRatio", Filled<MSP_Game_Base>("Game_Base_GoldRatio", 4));
    set.MSP_Item_ETC_Dictionary = std::make_shared<MSPTable<MSP_Item_ETC>>();

    auto bytes = MSPEncodeDictionarySet(&set);
    ASSERT_FALSE(bytes.empty());
    // The set is written as an array of nine places, including those with no table.
    EXPECT_EQ(bytes[0], 0x99);
    auto back = MSPDecodeDictionarySet(bytes);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->MSP_Status_Type_Dictionary);
    EXPECT_EQ(*back->MSP_Status_Type_Dictionary->find("Status_Type_ATK"),
              *set.MSP_Status_Type_Dictionary->find("Status_Type_ATK"));
    ASSERT_TRUE(back->MSP_Game_Base_Dictionary);
    EXPECT_EQ(back->MSP_Game_Base_Dictionary->size(), 1u);
    ASSERT_TRUE(back->MSP_Item_ETC_Dictionary);
    // A table without rows comes back as an empty table, while the dictionaries that were never
    // set come back null.
    EXPECT_TRUE(back->MSP_Item_ETC_Dictionary->empty());
    EXPECT_FALSE(back->MSP_Character_Dictionary);
    EXPECT_FALSE(back->MSP_AI_Type_Dictionary);

    // Whatever stands in the reserved place is skipped.
    bytes[0] = 0x99;
    // Five nils come before the reserved sixth place, which here holds the array [1, 2], and three
    // nils follow. The value must be skipped whole, or the places after it would be read from the
    // wrong bytes.
    std::vector<uint8_t> reserved{0x99, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0x92, 0x01, 0x02, 0xC0, 0xC0, 0xC0};
    auto r = MSPDecodeDictionarySet(reserved);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->MSP_AI_Type_Dictionary);
}
