// Turns the 8-bit text of files into the UTF-8 text the layer draws: a line
// that is valid UTF-8 stays as it is, any other is read as Windows-1252, the
// code page the game's texts were written in.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Every byte of the text as the Windows-1252 character it stands for, in
// UTF-8. The five bytes that code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the C1 controls of the same value, as Windows maps them.
std::string Windows1252ToUtf8(std::string_view text);

// The line unchanged when it is valid UTF-8, else read as Windows-1252. A NUL
// byte is a character like any other and stays in the text.
std::string DecodeLine(std::string_view line);

} // namespace platform
