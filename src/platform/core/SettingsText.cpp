/*
 * Reads the text in one pass from front to back, keeping a byte position, a line count and the
 * current table. The main loop looks at the first byte after blanks and picks the reader for a
 * header, a statement or a comment; each stops at the line end that closes it, which the loop then
 * consumes and counts. Headers set the table that later statements put before their keys. The
 * first error ends the scan, and the result leaves with the statements recorded so far.
 */
#include "platform/core/SettingsText.h"

namespace engine {

namespace {

bool bareKeyChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The cast matters where char is signed: the byte 0xC3 would be -61 there and never reach 0x80.
bool nonAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

class Scanner {
public:
    explicit Scanner(std::string_view text) : s_(text) {}

    SettingsTextScan run() {
        while (!done() && out_.error.empty()) {
            skipBlank();
            const char c = peek();
            // peek() also gives '\0' for a real NUL byte in the text, so done() tells the end
            // apart from it.
            if (c == '\0' && done()) break;
            if (c == '\n') {
                nextLine();
            } else if (c == '#') {
                skipComment();
            } else if (c == '[') {
                header();
            } else {
                statement();
            }
        }
        // The result is moved out, so a Scanner serves one run.
        return std::move(out_);
    }

private:
    struct Key {
        std::string text;
        bool plain = true;
    };

    bool done() const { return i_ >= s_.size(); }
    // Past the end this gives '\0', so a loop that steps while a character matches stops there
    // without its own bounds check.
    char peek(size_t ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }
    bool startsWith(std::string_view what) const { return s_.substr(i_, what.size()) == what; }

    void nextLine() {
        ++i_;
        ++line_;
        lineStart_ = i_;
    }
    // Steps over one byte of a quoted text or comment, counting lines.
    void stepQuoted() {
        if (peek() == '\n')
            nextLine();
        else
            ++i_;
    }

    // Keeps the first error. The column counts bytes from 1: with lineStart_ 10 and i_ 12 it is 3.
    void fail(const char* why) {
        if (!out_.error.empty()) return;
        out_.error = why;
        out_.errorLine = line_;
        out_.errorColumn = static_cast<int>(i_ - lineStart_) + 1;
    }

    void skipBlank() {
        while (peek() == ' ' || peek() == '\t' || peek() == '\r') ++i_;
    }

    void skipComment() {
        while (!done() && peek() != '\n') ++i_;
    }

    // A dotted key: bare, "basic" or 'literal' parts joined by dots.
    Key readKey() {
        Key k;
        for (;;) {
            skipBlank();
            const char c = peek();
            if (c == '"' || c == '\'') {
                ++i_;
                while (!done() && peek() != c && peek() != '\n') {
                    if (c == '"' && peek() == '\\') {
                        k.plain = false;  // an escape may spell any key
                        ++i_;
                        if (done() || peek() == '\n') break;
                    }
                    k.text += peek();
                    ++i_;
                }
                // A quote still open at the line end leaves that line end unread and makes the key
                // not plain.
                if (peek() == c)
                    ++i_;
                else
                    k.plain = false;
            } else if (bareKeyChar(c)) {
                while (bareKeyChar(peek())) k.text += s_[i_++];
            } else {
                // No key part starts here. The byte stays unread, so code() can still refuse it if
                // it is not ASCII.
                k.plain = false;
                return k;
            }
            skipBlank();
            if (peek() != '.') return k;
            ++i_;
            k.text += '.';
        }
    }

    void header() {
        ++i_;
        const bool arrayOfTables = peek() == '[';
        if (arrayOfTables) ++i_;
        Key k = readKey();
        skipBlank();
        bool closed = peek() == ']';
        if (closed) ++i_;
        if (arrayOfTables) {
            closed = closed && peek() == ']';
            if (peek() == ']') ++i_;
        }
        // Set even when the header is malformed; tablePlain_ then marks the keys below it as not
        // plain until the next header.
        table_ = k.text;
        tablePlain_ = k.plain && closed;
        // Whatever follows on the line is the library's to judge; it is only checked for bytes.
        code(false);
    }

    void statement() {
        SettingsStatement st;
        st.firstLine = line_;
        Key k = readKey();
        // Under [net], connect_timeout_s becomes net.connect_timeout_s; above the first header the
        // key stands alone.
        st.key = table_.empty() ? k.text : table_ + "." + k.text;
        st.plain = k.plain && tablePlain_;
        skipBlank();
        if (peek() == '=')
            ++i_;
        else
            st.plain = false;
        code(true);
        st.lastLine = line_;
        out_.statements.push_back(std::move(st));
    }

    // Code up to the end of the statement: a line end outside brackets (arrays may span lines).
    void code(bool value) {
        int depth = 0;
        while (!done() && out_.error.empty()) {
            const char c = peek();
            if (c == '\n') {
                if (depth == 0 || !value) return;
                nextLine();
            } else if (c == '#') {
                // Comments and quoted texts are stepped over whole, so brackets and non-ASCII
                // bytes inside them do not count.
                skipComment();
            } else if (c == '"' || c == '\'') {
                quoted(c);
            } else if (nonAscii(c)) {
                fail("a character outside quotes must be ASCII (put texts in \"quotes\")");
            } else {
                if (c == '[' || c == '{') ++depth;
                // A stray closing bracket must not take depth below zero, or the next line end
                // would not end the statement.
                if ((c == ']' || c == '}') && depth > 0) --depth;
                ++i_;
            }
        }
    }

    void quoted(char quote) {
        const std::string_view triple = quote == '"' ? "\"\"\"" : "'''";
        const bool multiLine = startsWith(triple);
        i_ += multiLine ? 3 : 1;
        while (!done()) {
            const char c = peek();
            // In a basic text a backslash takes the next byte with it, so an escaped quote does
            // not close the text. Literal texts have no escapes.
            if (quote == '"' && c == '\\') {
                ++i_;
                if (!done()) stepQuoted();
                continue;
            }
            if (multiLine && startsWith(triple)) {
                i_ += 3;
                // Up to two more quotes belong to the text ("""a"""" ends in a quote).
                for (int extra = 0; extra < 2 && peek() == quote; ++extra) ++i_;
                return;
            }
            // A one-line text also ends at the line end, which is left for code(), so an unclosed
            // quote does not swallow the lines after it.
            if (!multiLine && (c == quote || c == '\n')) {
                if (c == quote) ++i_;
                return;
            }
            stepQuoted();
        }
    }

    // A view, not a copy: the text must outlive the scanner.
    std::string_view s_;
    size_t i_ = 0;
    int line_ = 1;
    size_t lineStart_ = 0;
    std::string table_;
    bool tablePlain_ = true;
    SettingsTextScan out_;
};

}  // namespace

// Spans do not overlap, because a statement runs to a line end, so the first match is the only
// one. The pointer leads into statements and holds until that list changes.
const SettingsStatement* SettingsTextScan::statementAt(int line) const {
    for (const SettingsStatement& st : statements)
        if (line >= st.firstLine && line <= st.lastLine) return &st;
    return nullptr;
}

SettingsTextScan scanSettingsText(std::string_view text) { return Scanner(text).run(); }

}  // namespace engine
