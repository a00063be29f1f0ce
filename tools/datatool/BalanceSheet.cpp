/*
 * Turns CSV text into keyed rows of typed cells. ReadBalanceSheet checks the size, loads the bytes
 * and hands them to ParseBalanceSheet, which splits them into records, takes the first non-blank
 * one as the header and passes the other cells to ParseCell. The cell helpers report bad input as
 * std::invalid_argument without knowing where they are; ParseBalanceSheet catches that and throws
 * a SheetError with file, line and column. The first error ends the parse, so a caller gets a
 * complete sheet or an exception.
 */
#include "BalanceSheet.h"

#include <charconv>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <set>

namespace duvuzev::datatool {

namespace {

// 16 << 20 is 16,777,216 bytes; a file of exactly that size still passes, as only larger ones are
// refused.
constexpr std::uintmax_t kMaxSheetBytes = 16u << 20;

// The fields have their CSV quotes resolved but are not trimmed: with CRLF line ends the last one
// still carries its '\r' until trim() drops it.
struct Record {
    size_t line = 0;
    std::vector<std::string> fields;
};

// Returns a view into the caller's text, so that text must outlive the result.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// RFC 4180 records; each remembers the line it starts on.
std::vector<Record> splitRecords(std::string_view text, const std::string& file) {
    std::vector<Record> out;
    size_t line = 1;
    size_t i = 0;
    while (i < text.size()) {
        Record rec;
        rec.line = line;
        std::string field;
        bool done = false;
        while (!done) {
            // A quote opens a quoted field only as its very first character; after a blank or any
            // other character it is ordinary text.
            if (i < text.size() && text[i] == '"') {
                // Kept for the error message: by the time the end of the text is reached, line may
                // have moved far past the opening quote.
                size_t openLine = line;
                ++i;
                for (;;) {
                    if (i >= text.size())
                        throw SheetError(fmt::format("{}:{}: a quoted field is never closed", file, openLine));
                    char c = text[i++];
                    if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            field.push_back('"');
                            ++i;
                            continue;
                        }
                        break;
                    }
                    // A line break inside quotes belongs to the field but still counts, or the
                    // records after it would report lines that are too low.
                    if (c == '\n') ++line;
                    field.push_back(c);
                }
            }
            while (i < text.size() && text[i] != ',' && text[i] != '\n') field.push_back(text[i++]);
            // Text between a closing quote and the next separator has been appended as it stands,
            // so "a"b yields ab.
            rec.fields.push_back(std::move(field));
            // A moved-from string has an unspecified value, so it is emptied before the next field
            // is gathered.
            field.clear();
            if (i >= text.size()) {
                // The end of the text closes the last record, so a final newline is optional and
                // adds no record of its own. After a final comma the loop runs once more, so
                // "a,b," has three fields, the last one empty.
                done = true;
            } else if (text[i] == ',') {
                ++i;
            } else {
                ++i;  // '\n'
                ++line;
                done = true;
            }
        }
        out.push_back(std::move(rec));
    }
    return out;
}

bool blank(const Record& r) {
    for (const auto& f : r.fields)
        if (!trim(f).empty()) return false;
    return true;
}

bool isDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool looksInteger(std::string_view s) {
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    return isDigits(s);
}

// Needs a dot or an exponent, so that plain whole numbers stay ints. With a dot, digits must stand
// on both sides: 2.5 and 1e3 pass, while .5, 5. and 1.2.3 do not and end up as text in a plain
// cell.
bool looksDecimal(std::string_view s) {
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    size_t e = s.find_first_of("eE");
    std::string_view mant = s.substr(0, e);
    if (e != std::string_view::npos) {
        std::string_view exp = s.substr(e + 1);
        if (!exp.empty() && (exp.front() == '-' || exp.front() == '+')) exp.remove_prefix(1);
        if (!isDigits(exp)) return false;
    }
    size_t dot = mant.find('.');
    if (dot == std::string_view::npos) return e != std::string_view::npos && isDigits(mant);
    return isDigits(mant.substr(0, dot)) && isDigits(mant.substr(dot + 1));
}

MSPCell parseNumber(std::string_view s) {
    // std::from_chars takes a leading '-' but not a '+', so the plus is cut off first.
    std::string_view digits = (!s.empty() && s.front() == '+') ? s.substr(1) : s;
    if (looksInteger(s)) {
        int64_t v = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // A whole number outside the int64 range is an error and does not turn into a float:
        // 9223372036854775807 is read, one more is refused.
        if (ec != std::errc() || end != digits.data() + digits.size())
            throw std::invalid_argument(fmt::format("the whole number {} is too large", s));
        return MSPCell::Int(v);
    }
    double v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc() || end != digits.data() + digits.size())
        throw std::invalid_argument(fmt::format("the number {} cannot be read", s));
    return MSPCell::Float(v);
}

std::string parseQuoted(std::string_view s) {
    // s starts and ends with '"'
    std::string out;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '\\') {
            // The character after the backslash must lie before the closing quote. In "a\" the
            // size is 4 and the backslash is at 2, so 2 + 2 >= 4 refuses it: the final quote
            // cannot be escaped and also close the text.
            if (i + 2 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\\'))
                throw std::invalid_argument("only \\\" and \\\\ may follow a backslash in a quoted text");
            out.push_back(s[++i]);
        } else if (c == '"') {
            throw std::invalid_argument("a quote inside a quoted text must be written \\\"");
        } else {
            out.push_back(c);
        }
    }
    return out;
}

MSPCell parseElement(std::string_view raw) {
    std::string_view s = trim(raw);
    if (s.empty()) return MSPCell::Empty();
    if (s.front() == '"') {
        if (s.size() < 2 || s.back() != '"') throw std::invalid_argument(fmt::format("unclosed text {}", s));
        return MSPCell::Text(parseQuoted(s));
    }
    if (s.front() == '[') throw std::invalid_argument("a list cannot hold lists");
    if (looksInteger(s) || looksDecimal(s)) return parseNumber(s);
    throw std::invalid_argument(fmt::format("the list element {} must be a number or a \"quoted text\"", s));
}

MSPCell parseList(std::string_view s) {
    // A lone "[" fails here too, as its last character is not ']'; the substr below can therefore
    // count on two characters.
    if (s.back() != ']') throw std::invalid_argument("a list must end with ]");
    std::string_view body = trim(s.substr(1, s.size() - 2));
    MSPCell::List items;
    // Without this exit the loop would read [] as a list with one empty element.
    if (body.empty()) return MSPCell::ListOf(std::move(items));
    size_t start = 0;
    bool quoted = false;
    // Runs one step past the last character so that the end of the body closes the final element
    // as a comma would. For "1, " that gives two elements, 1 and an empty one.
    for (size_t i = 0; i <= body.size(); ++i) {
        if (i < body.size()) {
            char c = body[i];
            if (quoted && c == '\\') {
                // Skips the escaped character, so \" does not end the quoted stretch. If the
                // backslash is last, i jumps past the end and the loop stops with quoted still
                // set, which the check after it reports.
                ++i;
                continue;
            }
            if (c == '"') quoted = !quoted;
            if (quoted || c != ',') continue;
        }
        items.push_back(parseElement(body.substr(start, i - start)));
        start = i + 1;
    }
    if (quoted) throw std::invalid_argument("a quoted text in the list is never closed");
    return MSPCell::ListOf(std::move(items));
}

}  // namespace

MSPCell ParseCell(std::string_view text) {
    std::string_view s = trim(text);
    if (s.empty()) return MSPCell::Empty();
    if (s.front() == '[') return parseList(s);
    // The number tests decide between number and text, so a cell that merely resembles a number,
    // such as 1.2.3, is kept as text and raises no error.
    if (looksInteger(s) || looksDecimal(s)) return parseNumber(s);
    return MSPCell::Text(std::string(s));
}

// A linear search that returns the first match. Lines count from 1, so 0 cannot be mistaken for a
// real one.
size_t BalanceSheet::lineOf(std::string_view key) const {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].key == key) return rowLines[i];
    return 0;
}

BalanceSheet ParseBalanceSheet(std::string_view csv, const std::string& file) {
    // Drops a UTF-8 byte order mark, which would otherwise become part of the first column name
    // and could hide the Key column.
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
    std::vector<Record> records = splitRecords(csv, file);
    BalanceSheet sheet;
    sheet.file = file;
    sheet.table = std::filesystem::path(file).stem().string();

    size_t first = 0;
    while (first < records.size() && blank(records[first])) ++first;
    if (first == records.size()) throw SheetError(fmt::format("{}: no header row", file));
    const Record& header = records[first];
    std::vector<std::string> columns;
    std::set<std::string, std::less<>> seen;
    // One past the last column stands for "not found" until the loop meets Key.
    size_t keyColumn = header.fields.size();
    for (size_t c = 0; c < header.fields.size(); ++c) {
        std::string name(trim(header.fields[c]));
        if (name.empty()) throw SheetError(fmt::format("{}:{}: column {} has no name", file, header.line, c + 1));
        if (!seen.insert(name).second)
            throw SheetError(fmt::format("{}:{}: column '{}' appears twice", file, header.line, name));
        if (name == "Key") keyColumn = c;
        columns.push_back(std::move(name));
    }
    if (keyColumn == header.fields.size())
        throw SheetError(fmt::format("{}:{}: the header has no 'Key' column", file, header.line));

    for (size_t r = first + 1; r < records.size(); ++r) {
        const Record& rec = records[r];
        if (blank(rec)) continue;
        // Only rows that are too long are refused; a shorter row has its missing cells read as
        // empty.
        if (rec.fields.size() > columns.size())
            throw SheetError(fmt::format("{}:{}: {} cells, but the header names {} columns", file, rec.line,
                                         rec.fields.size(), columns.size()));
        MSPRow row;
        // The copy into row.key is needed: trim() returns a view, here of a temporary string that
        // ends with this statement.
        row.key = std::string(trim(keyColumn < rec.fields.size() ? rec.fields[keyColumn] : std::string()));
        if (row.key.empty()) throw SheetError(fmt::format("{}:{}: column 'Key': the row has no key", file, rec.line));
        for (size_t c = 0; c < columns.size(); ++c) {
            if (c == keyColumn) continue;
            std::string_view text = c < rec.fields.size() ? std::string_view(rec.fields[c]) : std::string_view();
            try {
                row.cells.emplace(columns[c], ParseCell(text));
            } catch (const std::invalid_argument& e) {
                // The line is where the record starts, even if the faulty cell lies further down,
                // behind a quoted line break.
                throw SheetError(fmt::format("{}:{}: column '{}': {}", file, rec.line, columns[c], e.what()));
            }
        }
        sheet.rows.push_back(std::move(row));
        // Pushed together with the row, since lineOf() uses one index for both vectors.
        sheet.rowLines.push_back(rec.line);
    }
    return sheet;
}

BalanceSheet ReadBalanceSheet(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) throw SheetError(fmt::format("{}: cannot be read ({})", path, ec.message()));
    if (size > kMaxSheetBytes) throw SheetError(fmt::format("{}: larger than 16 MiB", path));
    // Binary mode keeps the bytes as stored; carriage returns are left to trim().
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SheetError(fmt::format("{}: cannot be opened", path));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseBalanceSheet(text, path);
}

}  // namespace duvuzev::datatool
