// A text the program shows, kept as the program wrote it: a catalogue id
// with its arguments, a literal (a number, a file name) or pieces joined. It
// is put into words twice: in the ids themselves (the program's own words,
// which stay the same whatever language is shown) and in the language shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Marks a string as a catalogue id where it is written, so that the tool
// that makes the catalogue's template finds it; the id itself, unchanged.
constexpr std::string_view TextId(std::string_view id) {
    return id;
}

class Message {
public:
    // An empty literal.
    Message() = default;
    // A literal: the same in every language.
    Message(std::string literal); // NOLINT(google-explicit-constructor)
    Message(const char* literal); // NOLINT(google-explicit-constructor)

    // A catalogue id whose "%s" are filled by the arguments in order ("%%" is
    // a percent sign).
    static Message Id(std::string_view id, std::vector<Message> arguments = {});

    // The text in the catalogue's ids.
    std::string Source() const;
    // The text in the language shown now.
    std::string Shown() const;

    bool Empty() const { return m_kind == Kind::Literal && m_text.empty(); }

    // The pieces one after the other.
    friend Message operator+(Message left, Message right);

private:
    enum class Kind { Literal, Id, Joined };
    std::string Words(bool shown) const;

    Kind m_kind = Kind::Literal;
    std::string m_text;
    std::vector<Message> m_parts;
};

// A catalogue id with its arguments; the name the template's tool looks for.
inline Message Tr(std::string_view id, std::vector<Message> arguments = {}) {
    return Message::Id(id, std::move(arguments));
}

} // namespace platform
