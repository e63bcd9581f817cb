/*
 * Turns exceptions into the text of an error box. The layer's own errors keep their message, while
 * others get general words chosen by type; BoxedText then limits the length and adds a full stop.
 * The out-of-memory text is kept ready, and RefreshOutOfMemoryText must run again for it to follow
 * a change of language.
 */
#include "platform/ErrorText.h"

#include "platform/Error.h"
#include "platform/Utf8.h"

#include <ios>
#include <new>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

constexpr std::string_view OutOfMemoryId = TextId("Nicht genügend Arbeitsspeicher");

// The words for the standard library's exceptions, the most specific first.
std::string_view LibraryWords(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return OutOfMemoryId;
    }
    if (dynamic_cast<const std::length_error*>(&error) != nullptr) {
        return TextId("Die Daten sind zu umfangreich");
    }
    if (dynamic_cast<const std::out_of_range*>(&error) != nullptr) {
        return TextId("Ein Wert liegt außerhalb des gültigen Bereichs");
    }
    // Must come before the system_error test, because ios_base::failure derives from that class
    // and would get its words.
    if (dynamic_cast<const std::ios_base::failure*>(&error) != nullptr) {
        return TextId("Ein- oder Ausgabefehler");
    }
    if (dynamic_cast<const std::system_error*>(&error) != nullptr) {
        return TextId("Das System hat einen Vorgang abgelehnt");
    }
    return TextId("Interner Fehler des Programms");
}

std::string& ShownOutOfMemory() {
    // Holds the German words until the first refresh replaces them.
    static std::string text = std::string(OutOfMemoryId) + ".";
    return text;
}

} // namespace

const std::string& OutOfMemoryText() {
    return ShownOutOfMemory();
}

const std::string& OutOfMemorySource() {
    static const std::string text = std::string(OutOfMemoryId) + ".";
    return text;
}

void RefreshOutOfMemoryText() {
    ShownOutOfMemory() = BoxedText(Tr(OutOfMemoryId).Shown());
}

Message ErrorMessage(const std::exception& error) {
    if (const auto* ours = dynamic_cast<const Error*>(&error)) {
        return ours->What();
    }
    return Tr(LibraryWords(error));
}

std::string ErrorBoxText(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        // Uses the prepared text, so nothing has to be translated when memory has run out.
        return OutOfMemoryText();
    }
    // The whole text: a line of a file may hold a NUL byte, where what() ends.
    return BoxedText(ErrorMessage(error).Shown());
}

Message UnknownErrorMessage() {
    return Tr("Unbekannter Fehler");
}

std::string UnknownErrorBoxText() {
    return BoxedText(UnknownErrorMessage().Shown());
}

std::string CutToLimit(const std::string& text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); i += CharacterLength(text, i)) {
        // Tested only when a further character follows, so a text of exactly the limit stays
        // whole. The cut falls between characters, not inside a UTF-8 sequence.
        if (characters == ErrorTextLimit) {
            return text.substr(0, i) + "…";
        }
        ++characters;
    }
    return text;
}

std::string BoxedText(const std::string& text) {
    std::string shown = CutToLimit(text);
    // An empty text becomes a lone full stop, and a shortened one gets its full stop after the
    // ellipsis.
    if (shown.empty() || shown.back() != '.') {
        shown += '.';
    }
    return shown;
}

} // namespace platform
