// The exception that carries an error text of the window layer to the error box.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Thrown by the layer (a file that cannot be opened, a malformed bitmap, a
// number that does not convert). Its text is shown as the error box shows it.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text) : std::runtime_error(text), m_text(text) {}

    // The whole text, also past a NUL byte, where what() would end.
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// "Datei %s kann nicht geöffnet werden" with the file name as given.
Error FileOpenError(const std::string& fileName);

// "Bitmap ist ungültig".
Error InvalidBitmapError();

// "'%s' ist kein gültiger Integerwert" with the text that failed to convert.
Error ConversionError(const std::string& text);

} // namespace platform
