// The exception that carries an error of the window layer to the error box.
#pragma once

#include "platform/Message.h"

#include <stdexcept>
#include <string>

namespace platform {

// Thrown by the layer (a file that cannot be opened, a malformed bitmap, a
// number that does not convert). It carries its catalogue id and arguments,
// and is put into words when it is shown.
class Error : public std::runtime_error {
public:
    // A text of the system's own (SDL's words), shown as it is.
    explicit Error(const std::string& text) : Error(Message(text)) {}
    explicit Error(const char* text) : Error(Message(text)) {}
    explicit Error(Message message)
        : std::runtime_error(message.Source()), m_message(std::move(message)) {}

    // The whole text in the language shown, also past a NUL byte, where
    // what() would end.
    std::string Text() const { return m_message.Shown(); }
    // The whole text in the catalogue's ids (German).
    std::string Source() const { return m_message.Source(); }
    const Message& What() const { return m_message; }

private:
    Message m_message;
};

// "Datei %s kann nicht geöffnet werden" with the file name as given.
Error FileOpenError(const std::string& fileName);

// "Bitmap ist ungültig".
Error InvalidBitmapError();

// "'%s' ist kein gültiger Integerwert" with the text that failed to convert.
Error ConversionError(const std::string& text);

} // namespace platform
