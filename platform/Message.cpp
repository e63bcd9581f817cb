/*
 * Builds texts as trees of literals, ids and joined pieces, and puts them into words by walking
 * the tree, with one flag choosing between the ids and the language shown.
 */
#include "platform/Message.h"

#include "platform/Translation.h"

namespace platform {

Message::Message(std::string literal) : m_text(std::move(literal)) {}

Message::Message(const char* literal) : m_text(literal) {}

Message Message::Id(std::string_view id, std::vector<Message> arguments) {
    Message message;
    message.m_kind = Kind::Id;
    message.m_text = std::string(id);
    message.m_parts = std::move(arguments);
    return message;
}

// A joined message does not count as Empty, even when both of its pieces are empty.
Message operator+(Message left, Message right) {
    Message joined;
    joined.m_kind = Message::Kind::Joined;
    joined.m_parts.reserve(2);
    joined.m_parts.push_back(std::move(left));
    joined.m_parts.push_back(std::move(right));
    return joined;
}

std::string Message::Source() const {
    return Words(false);
}

std::string Message::Shown() const {
    return Words(true);
}

std::string Message::Words(bool shown) const {
    switch (m_kind) {
    case Kind::Literal:
        return m_text;
    case Kind::Joined: {
        std::string text;
        for (const Message& part : m_parts) {
            text += part.Words(shown);
        }
        return text;
    }
    case Kind::Id:
        break;
    }
    // The arguments are put into words by the same flag as the id: the id "Level %s" with the
    // literal "7" gives "Level 7" from Source.
    std::vector<std::string> arguments;
    arguments.reserve(m_parts.size());
    for (const Message& part : m_parts) {
        arguments.push_back(part.Words(shown));
    }
    return FormatText(shown ? Translate(m_text) : std::string_view(m_text), arguments);
}

} // namespace platform
