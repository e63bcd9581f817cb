/*
 * Parses JSON text by recursive descent and hands the values back through accessors. Json::Parse
 * builds a JsonParser, whose ParseValue picks the kind of value from the next character and calls
 * itself for array items and object members. The whole pass shares one position, m_pos, which only
 * moves forward. Fail reports that position as a byte offset counted from zero.
 */
#include "support/Json.h"

#include "platform/Utf16.h"

#include <stdexcept>

namespace testsupport {

class JsonParser {
public:
    explicit JsonParser(const std::string& text) : m_text(text) {}

    // Only blanks may follow the value, so "{} {}" fails at the second brace.
    Json ParseAll() {
        Json value = ParseValue();
        SkipBlanks();
        if (m_pos != m_text.size()) {
            Fail("trailing characters");
        }
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at " + std::to_string(m_pos));
    }
    // The cast matters for bytes of UTF-8 text above 127: as a negative char they would be outside
    // what isspace accepts.
    void SkipBlanks() {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) {
            ++m_pos;
        }
    }
    // Leaves m_pos on the character it returns, past the blanks, so a caller takes that character
    // with a plain ++m_pos.
    char Peek() {
        SkipBlanks();
        if (m_pos >= m_text.size()) {
            Fail("unexpected end");
        }
        return m_text[m_pos];
    }
    void Expect(char c) {
        if (Peek() != c) {
            Fail(std::string("expected ") + c);
        }
        ++m_pos;
    }
    // Moves on only when the whole word matches, so several words can be tried in turn at one
    // place.
    bool Literal(const char* word) {
        const std::string w(word);
        if (m_text.compare(m_pos, w.size(), w) == 0) {
            m_pos += w.size();
            return true;
        }
        return false;
    }

    Json ParseValue() {
        Json value;
        const char c = Peek();
        if (c == '{') {
            value.m_type = Json::Type::Object;
            ++m_pos;
            if (Peek() == '}') {
                ++m_pos;
                return value;
            }
            do {
                std::string key = ParseString();
                Expect(':');
                // A key that comes twice keeps its last value.
                value.m_members[key] = ParseValue();
            } while (Peek() == ',' && ++m_pos);
            Expect('}');
        } else if (c == '[') {
            value.m_type = Json::Type::Array;
            ++m_pos;
            if (Peek() == ']') {
                ++m_pos;
                return value;
            }
            do {
                value.m_items.push_back(ParseValue());
            } while (Peek() == ',' && ++m_pos);
            Expect(']');
        } else if (c == '"') {
            value.m_type = Json::Type::String;
            value.m_string = ParseString();
        } else if (Literal("true") || Literal("false")) {
            value.m_type = Json::Type::Bool;
            // Both words end in 'e', so the letter before it decides: 'u' in "true", 's' in
            // "false".
            value.m_bool = m_text[m_pos - 1] == 'e' && m_text[m_pos - 2] == 'u';
        } else if (Literal("null")) {
            value.m_type = Json::Type::Null;
        } else {
            value.m_type = Json::Type::Number;
            std::size_t used = 0;
            // Reads whole numbers only: of 12.5 it takes 12, and the ".5" left over fails at the
            // next Expect or at the end check.
            value.m_number = std::stoll(m_text.substr(m_pos), &used);
            m_pos += used;
        }
        return value;
    }

    // The four hex digits of a \u escape.
    char16_t EscapedUnit() {
        if (m_pos + 4 > m_text.size()) {
            Fail("bad escape");
        }
        const auto unit = static_cast<char16_t>(std::stoul(m_text.substr(m_pos, 4), nullptr, 16));
        m_pos += 4;
        return unit;
    }

    // Inside the quotes the text is read directly, not through Peek, which would drop blanks. Text
    // that ends before the closing quote leaves the loop and fails in the last Expect.
    std::string ParseString() {
        Expect('"');
        std::string out;
        while (m_pos < m_text.size() && m_text[m_pos] != '"') {
            char c = m_text[m_pos++];
            if (c == '\\') {
                if (m_pos >= m_text.size()) {
                    Fail("bad escape");
                }
                const char e = m_text[m_pos++];
                if (e == 'u') {
                    // A run of \u escapes is UTF-16: a character beyond
                    // U+FFFF is a pair of them.
                    std::u16string units{EscapedUnit()};
                    while (m_text.compare(m_pos, 2, "\\u") == 0) {
                        m_pos += 2;
                        units += EscapedUnit();
                    }
                    out += platform::Utf8FromUtf16(units);
                    continue;
                }
                // An escape not listed stands for its own character, which covers the quote, the
                // backslash and the slash.
                c = e == 'n'   ? '\n'
                    : e == 't' ? '\t'
                    : e == 'r' ? '\r'
                    : e == 'b' ? '\b'
                    : e == 'f' ? '\f'
                               : e;
            }
            out += c;
        }
        Expect('"');
        return out;
    }

    // A reference, not a copy: the text must outlive the parser, as it does within Json::Parse.
    const std::string& m_text;
    std::size_t m_pos = 0;
};

Json Json::Parse(const std::string& text) {
    return JsonParser(text).ParseAll();
}

std::int64_t Json::Int() const {
    if (m_type != Type::Number) {
        throw std::runtime_error("JSON: not a number");
    }
    return m_number;
}

const std::string& Json::Str() const {
    if (m_type != Type::String) {
        throw std::runtime_error("JSON: not a string");
    }
    return m_string;
}

// Does not check the type: a value that is no Bool gives the default, false.
bool Json::Bool() const {
    return m_bool;
}

// Null, numbers, strings and Bools hold no items and give 0.
std::size_t Json::Size() const {
    return m_type == Type::Object ? m_members.size() : m_items.size();
}

const Json& Json::operator[](std::size_t index) const {
    if (m_type != Type::Array || index >= m_items.size()) {
        throw std::runtime_error("JSON: no array item " + std::to_string(index));
    }
    return m_items[index];
}

const Json& Json::operator[](const std::string& key) const {
    const auto it = m_members.find(key);
    if (m_type != Type::Object || it == m_members.end()) {
        throw std::runtime_error("JSON: no member " + key);
    }
    return it->second;
}

// Throws at the first item that is not a number; a value that is no array gives an empty list.
std::vector<std::int64_t> Json::Ints() const {
    std::vector<std::int64_t> out;
    for (const Json& item : m_items) {
        out.push_back(item.Int());
    }
    return out;
}

} // namespace testsupport
