/*
 * Converts in both directions through two templates, one per direction, which the public functions
 * instantiate for char16_t and, on Windows, wchar_t. ToUtf16 advances by the length DecodeUtf8
 * reports, while FromUtf16 looks one unit ahead to join surrogate pairs.
 */
#include "platform/Utf16.h"

#include "platform/Utf8.h"

namespace platform {

namespace {

constexpr char32_t Replacement = 0xFFFD;

template <class Unit> std::basic_string<Unit> ToUtf16(std::string_view utf8) {
    std::basic_string<Unit> out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Character c = DecodeUtf8(utf8, i);
        i += c.Length;
        const char32_t codePoint = c.WellFormed ? c.CodePoint : Replacement;
        if (codePoint < 0x10000) {
            out += static_cast<Unit>(codePoint);
        } else {
            // Above U+FFFF, the offset from 0x10000 is split into two 10-bit halves: U+1F600
            // leaves 0xF600, giving 0xD83D and 0xDE00.
            out += static_cast<Unit>(0xD800 + ((codePoint - 0x10000) >> 10));
            out += static_cast<Unit>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        }
    }
    return out;
}

template <class Unit> std::string FromUtf16(std::basic_string_view<Unit> utf16) {
    const auto unitAt = [&](std::size_t i) { return static_cast<char32_t>(utf16[i]) & 0xFFFF; };
    const auto isHigh = [](char32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
    const auto isLow = [](char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = unitAt(i);
        // The bound is tested before the next unit is read. A high surrogate without a low one
        // after it becomes a replacement by itself, and the following unit is still read in its
        // own turn.
        if (isHigh(unit) && i + 1 < utf16.size() && isLow(unitAt(i + 1))) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else if (isHigh(unit) || isLow(unit)) {
            AppendUtf8(out, Replacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace

std::u16string Utf16FromUtf8(std::string_view utf8) {
    return ToUtf16<char16_t>(utf8);
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
    return FromUtf16(utf16);
}

#ifdef _WIN32

std::wstring WideFromUtf8(std::string_view utf8) {
    return ToUtf16<wchar_t>(utf8);
}

std::string Utf8FromWide(std::wstring_view wide) {
    return FromUtf16(wide);
}

#endif

} // namespace platform
