#include "platform/ErrorText.h"

#include "platform/Error.h"
#include "platform/Utf8.h"

#include <ios>
#include <new>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

// The words for the standard library's exceptions, the most specific first.
std::string LibraryWords(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return "Nicht genügend Arbeitsspeicher";
    }
    if (dynamic_cast<const std::length_error*>(&error) != nullptr) {
        return "Die Daten sind zu umfangreich";
    }
    if (dynamic_cast<const std::out_of_range*>(&error) != nullptr) {
        return "Ein Wert liegt außerhalb des gültigen Bereichs";
    }
    if (dynamic_cast<const std::ios_base::failure*>(&error) != nullptr) {
        return "Ein- oder Ausgabefehler";
    }
    if (dynamic_cast<const std::system_error*>(&error) != nullptr) {
        return "Das System hat einen Vorgang abgelehnt";
    }
    return "Interner Fehler des Programms";
}

} // namespace

const std::string& OutOfMemoryText() {
    static const std::string text = "Nicht genügend Arbeitsspeicher.";
    return text;
}

std::string ErrorBoxText(const std::exception& error) {
    if (const auto* ours = dynamic_cast<const Error*>(&error)) {
        // The whole text: a line of a file may hold a NUL byte, where what() ends.
        return BoxedText(ours->Text());
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return OutOfMemoryText();
    }
    return BoxedText(LibraryWords(error));
}

std::string UnknownErrorBoxText() {
    return BoxedText("Unbekannter Fehler");
}

std::string CutToLimit(const std::string& text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); i += CharacterLength(text, i)) {
        if (characters == ErrorTextLimit) {
            return text.substr(0, i) + "…";
        }
        ++characters;
    }
    return text;
}

std::string BoxedText(const std::string& text) {
    std::string shown = CutToLimit(text);
    if (shown.empty() || shown.back() != '.') {
        shown += '.';
    }
    return shown;
}

} // namespace platform
