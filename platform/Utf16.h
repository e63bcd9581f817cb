// Converts between the UTF-8 text the layer keeps and the UTF-16 that
// Windows' wide calls take and give: the one pair every such call goes
// through.
//
// One rule for what is not well-formed, the Unicode standard's usual
// practice: in UTF-8, each maximal subpart of an ill-formed sequence (see
// DecodeUtf8) becomes one U+FFFD; in UTF-16, each unpaired surrogate becomes
// one U+FFFD. The conversions never fail and never drop a character, so a
// text shows where it was broken. Where a replacement must not stand for the
// original (a file name), the caller checks the text first.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::u16string Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::u16string_view utf16);

#ifdef _WIN32
// The same for Windows' wchar_t, which holds UTF-16 there.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
#endif

} // namespace platform
