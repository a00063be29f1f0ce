#pragma once
// A first look at settings text before the TOML library parses it.
//
// Why: the library reaches undefined behaviour on a non-ASCII character outside a quoted text
// (where a key or a value starts), so such text is refused here with its line and column. The
// same pass records which dotted key each statement assigns and the lines it spans, so that a
// parse error inside the value of a secret setting can name the key and the line without
// echoing the text (a key written unquoted would otherwise be printed whole).
//
// Only what these two jobs need is read: table headers, keys, quoted texts (basic, literal,
// multi-line), comments and bracket depth. Everything else is left to the library.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SettingsStatement {
    int firstLine = 0;  // 1-based, as the library counts
    int lastLine = 0;
    std::string key;    // dotted, with the enclosing table: "keys.protocol_key"
    bool plain = true;  // false when the key could not be read plainly (escapes, odd form)
};

struct SettingsTextScan {
    std::string error;  // empty when the text may go to the library
    int errorLine = 0;
    int errorColumn = 0;
    std::vector<SettingsStatement> statements;

    // The statement whose lines hold `line`; nullptr outside every statement.
    const SettingsStatement* statementAt(int line) const;
};

SettingsTextScan scanSettingsText(std::string_view text);

}  // namespace engine
