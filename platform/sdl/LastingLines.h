// Where the lines a program keeps must go to outlast it. On the desktop its
// files last by themselves, and the program keeps its text in a file of its
// own. In a web page the files live only as long as the page: there the page
// keeps texts in the browser's storage (web/PageTexts.js, web/PageStore.js),
// chooses before the program starts which kept text, if any, it goes on
// with, and each line the program keeps goes on to that storage.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// Takes a line with its line end; returns an empty string, or once the
// storage has failed (full, or refused) the reason in German, after which
// nothing more is stored.
using LineStore = std::function<std::string(const std::string& text)>;

// Whether texts are kept by the page's storage rather than in files: true in
// a web page, false on the desktop.
bool PageKeepsTexts();

// The kept text the page chose to go on with (its complete lines), or none
// for a new start. Always none on the desktop.
std::optional<std::string> PageContinuedText();

// The store the program's kept lines go on to, or an empty function on the
// desktop. continues: the lines follow the text PageContinuedText handed
// over; otherwise they begin a new kept text beside the others, and the text
// handed over, if any, is left as it is.
LineStore PageLineStore(bool continues);

} // namespace platform
