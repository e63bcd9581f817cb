/*
 * Converts between 32-bit integers and text. TryStrToInt strips blanks, sign and hexadecimal
 * prefix, then leaves the digits to ParseDigits, which checks them against a limit chosen for the
 * base and sign. StrToInt adds only the exception.
 */
#include "platform/Convert.h"
#include "platform/Error.h"

namespace platform {

namespace {

int DigitValue(char c, int base) {
    // 36 lies above both bases used here, so an unknown character fails the test below, as does
    // "a" in base 10.
    int value = 36;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

// The digits from position on to the end, or nothing when there are none,
// when anything else follows them, or when the value exceeds the limit.
std::optional<std::uint64_t> ParseDigits(const std::string& text, std::size_t position, int base,
                                         std::uint64_t limit) {
    if (position >= text.size()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (; position < text.size(); ++position) {
        const int digit = DigitValue(text[position], base);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * base + digit;
        // Checking after each digit keeps the value within 32 bits before the next multiplication,
        // so the 64-bit sum cannot overflow however long the text is.
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

} // namespace

std::string IntToStr(std::int32_t value) {
    return std::to_string(value);
}

std::optional<std::int32_t> TryStrToInt(const std::string& text) {
    std::size_t position = text.find_first_not_of(" \t");
    if (position == std::string::npos) {
        return std::nullopt;
    }
    const bool negative = text[position] == '-';
    if (negative || text[position] == '+') {
        ++position;
    }
    // Hexadecimal after "$", "x" or "0x" is read as a 32-bit pattern, so
    // "$FFFFFFFF" is -1, as the framework reads it.
    std::size_t hexStart = std::string::npos;
    if (position < text.size() &&
        (text[position] == '$' || text[position] == 'x' || text[position] == 'X')) {
        hexStart = position + 1;
    } else if (text.compare(position, 2, "0x") == 0 || text.compare(position, 2, "0X") == 0) {
        hexStart = position + 2;
    }
    if (hexStart != std::string::npos) {
        const auto bits = ParseDigits(text, hexStart, 16, 0xFFFFFFFFu);
        if (!bits) {
            return std::nullopt;
        }
        const auto pattern = static_cast<std::uint32_t>(*bits);
        // Negating without a sign wraps round instead of overflowing: "-$1" becomes the pattern
        // FFFFFFFF, which is -1.
        return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    }
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const auto magnitude = ParseDigits(text, position, 10, negative ? 2147483648u : 2147483647u);
    if (!magnitude) {
        return std::nullopt;
    }
    // Widened first, because 2147483648 has no 32-bit signed form before it is negated.
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t StrToInt(const std::string& text) {
    const std::optional<std::int32_t> value = TryStrToInt(text);
    if (!value) {
        throw ConversionError(text);
    }
    return *value;
}

} // namespace platform
