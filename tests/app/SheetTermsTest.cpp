#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/Localization.h"
#include "platform/core/Engine.h"

namespace duvuzev {
namespace {

// Every text key that a balance sheet names (names of characters, growth lines, items,
// abilities, descriptions) must have its text in both languages; the header's "Text_Key"
// columns are column names, not keys.
TEST(LocalizationTables, EveryTextKeyOfTheBalanceSheetsHasItsTexts) {
    std::set<std::string> keys;
    const std::regex key("Text_[A-Za-z0-9_]+");
    for (const auto& file : std::filesystem::directory_iterator(DUVUZEV_BALANCE_DIR)) {
        if (file.path().extension() != ".csv") continue;
        std::ifstream in(file.path());
        std::string header;
        std::getline(in, header);
        std::stringstream rest;
        rest << in.rdbuf();
        const std::string body = rest.str();
        for (auto it = std::sregex_iterator(body.begin(), body.end(), key); it != std::sregex_iterator(); ++it)
            if (it->str() != "Text_None") keys.insert(it->str());
    }
    ASSERT_GE(keys.size(), 30u);

    engine::Engine e(engine::Engine::Options{1, 1.0 / 60, false});
    Localization& loc = Localization::of(e);
    for (const char* language : {"Korean", "English"}) {
        ASSERT_TRUE(loc.setCurrentLanguage(language));
        for (const auto& k : keys) EXPECT_TRUE(loc.hasTerm(k)) << language << " " << k;
    }
}

}  // namespace
}  // namespace duvuzev
