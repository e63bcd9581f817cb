/*
 * Looks up compiled-in catalogues by code and hands the chosen one to the window layer as a lookup
 * table. Two values live in function-local statics: the code now shown and the player's optional
 * choice. Storing the player's choice does not change what is shown; a caller has to pass a code
 * to ShowLanguage for that.
 */
#include "app/texts/Language.h"

#include "app/texts/Catalogues.h"
#include "platform/Translation.h"

#include <sstream>

namespace app {

namespace {

const Catalogue* FindCatalogue(std::string_view code) {
    for (const Catalogue& catalogue : Catalogues) {
        if (catalogue.Code == code) {
            return &catalogue;
        }
    }
    return nullptr;
}

std::string& Shown() {
    static std::string code(DefaultLanguage);
    return code;
}

} // namespace

std::vector<std::string> LanguageCodes() {
    std::vector<std::string> codes{std::string(DefaultLanguage)};
    for (const Catalogue& catalogue : Catalogues) {
        // Unlisted catalogues are left out here, yet IsLanguage still accepts their codes because
        // it searches them all.
        if (catalogue.Listed && catalogue.Code != DefaultLanguage) {
            codes.emplace_back(catalogue.Code);
        }
    }
    return codes;
}

std::string LanguageList() {
    std::string list;
    for (const std::string& code : LanguageCodes()) {
        list += (list.empty() ? "" : ", ") + code;
    }
    return list;
}

bool IsLanguage(std::string_view code) {
    return code == DefaultLanguage || FindCatalogue(code) != nullptr;
}

void ShowLanguage(std::string_view code) {
    platform::TextTable table;
    // German and an unknown code both end up with a null catalogue, so either one installs an
    // empty table and records "de" as shown.
    const Catalogue* catalogue = code == DefaultLanguage ? nullptr : FindCatalogue(code);
    if (catalogue != nullptr) {
        for (std::size_t i = 0; i < catalogue->Count; ++i) {
            table.emplace(catalogue->Entries[i].Id, catalogue->Entries[i].Text);
        }
    }
    platform::SetTranslations(std::move(table));
    Shown() = catalogue != nullptr ? std::string(code) : std::string(DefaultLanguage);
}

const std::string& ShownLanguage() {
    return Shown();
}

namespace {

std::optional<std::string>& Players() {
    static std::optional<std::string> code;
    return code;
}

} // namespace

void SetPlayersLanguage(std::optional<std::string> code) {
    Players() = std::move(code);
}

const std::optional<std::string>& PlayersLanguage() {
    return Players();
}

// Reads line by line up to `start`, so later lines cannot count. The last complete `language` line
// wins: "language en", "language de", "start" gives "de". A `language` line without a code leaves
// the earlier find in place.
std::optional<std::string> RecordingLanguage(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    std::optional<std::string> found;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string verb;
        std::string code;
        words >> verb;
        if (verb == "start") {
            break;
        }
        if (verb == "language" && words >> code) {
            found = code;
        }
    }
    return found;
}

} // namespace app
