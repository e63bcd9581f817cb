// The run-time conversions between 32-bit integers and decimal text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Decimal text of a value, with a leading minus sign when negative.
std::string IntToStr(std::int32_t value);

// Accepts optional leading blanks, an optional "+" or "-" and decimal digits,
// nothing after them, within the signed 32-bit range; also hexadecimal after
// "$", "x" or "0x" as the framework does. Otherwise throws ConversionError(text).
std::int32_t StrToInt(const std::string& text);

// The same rules without an exception.
std::optional<std::int32_t> TryStrToInt(const std::string& text);

} // namespace platform
