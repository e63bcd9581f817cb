// The words the error box shows for an exception: the layer's own errors by
// their text, the library's in German, every text cut to what the box can
// show and closed with a full stop.
#pragma once

#include <cstddef>
#include <exception>
#include <string>

namespace platform {

// The most characters of an error text the box shows; a longer text shows
// its first ErrorTextLimit characters followed by "…" and the full stop.
constexpr std::size_t ErrorTextLimit = 1000;

// "Nicht genügend Arbeitsspeicher." as the box shows it.
const std::string& OutOfMemoryText();

// The box's text for an error the program let through: the text of our own
// errors, German words for the standard library's.
std::string ErrorBoxText(const std::exception& error);
// The box's text for something thrown that is no std::exception.
std::string UnknownErrorBoxText();

// The text cut after ErrorTextLimit characters (a well-formed UTF-8
// character never split, any other byte counting as one) and followed by
// "…"; a shorter text as it is.
std::string CutToLimit(const std::string& text);

// The box's form of a text: cut as CutToLimit cuts it, and a full stop
// unless it has one.
std::string BoxedText(const std::string& text);

} // namespace platform
