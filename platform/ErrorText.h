// The words the error box shows for an exception: the layer's own errors by
// their text, the library's in German, every text cut to what the box can
// show and closed with a full stop. Each in the language shown, and in the
// catalogue's ids (German) for the record a digest is taken over.
#pragma once

#include "platform/Message.h"

#include <cstddef>
#include <exception>
#include <string>

namespace platform {

// The most characters of an error text the box shows; a longer text shows
// its first ErrorTextLimit characters followed by "…" and the full stop.
constexpr std::size_t ErrorTextLimit = 1000;

// "Nicht genügend Arbeitsspeicher." as the box shows it in the language
// shown; made when the language is chosen, so that showing it needs no memory.
const std::string& OutOfMemoryText();
// The same in the catalogue's ids.
const std::string& OutOfMemorySource();
// Puts OutOfMemoryText into the words of the language chosen now.
void RefreshOutOfMemoryText();

// The error as the program let it through, before it is boxed: our own
// errors as they carry it, German words for the standard library's.
Message ErrorMessage(const std::exception& error);

// The box's text for an error the program let through, in the language shown.
std::string ErrorBoxText(const std::exception& error);
// The box's text for something thrown that is no std::exception.
std::string UnknownErrorBoxText();
Message UnknownErrorMessage();

// The text cut after ErrorTextLimit characters (a well-formed UTF-8
// character never split, any other byte counting as one) and followed by
// "…"; a shorter text as it is.
std::string CutToLimit(const std::string& text);

// The box's form of a text: cut as CutToLimit cuts it, and a full stop
// unless it has one.
std::string BoxedText(const std::string& text);

} // namespace platform
