/*
 * Finds entries in the constant word tables, from a word to its value and from a value back to its
 * word. Both directions go through one template that scans a table for the entry whose chosen
 * member equals the given value, so a row added to a table is known to both at once. The words and
 * entries handed out lie in constant tables and stay valid for the whole run.
 */
#include "app/script/ScriptVocabulary.h"

#include <algorithm>

namespace app {

namespace {

// The entry of a table whose field matches, or nullptr.
template <class Table, class Field, class Value>
auto Find(const Table& table, Field field, const Value& value) -> decltype(&table[0]) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const auto& entry) { return entry.*field == value; });
    return it == table.end() ? nullptr : &*it;
}

} // namespace

std::optional<TimerId> TimerOf(std::string_view word) {
    const auto* entry = Find(TimerWords, &TimerWord::Word, word);
    return entry ? std::optional(entry->Timer) : std::nullopt;
}

std::string_view WordOf(TimerId timer) {
    // The timer must have a row in TimerWords, as the entry is used without a check; a new TimerId
    // needs its row there first.
    return Find(TimerWords, &TimerWord::Timer, timer)->Word;
}

std::optional<platform::MouseButton> ButtonOf(std::string_view word) {
    const auto* entry = Find(ButtonWords, &ButtonWord::Word, word);
    return entry ? std::optional(entry->Button) : std::nullopt;
}

std::string_view WordOf(platform::MouseButton button) {
    return Find(ButtonWords, &ButtonWord::Button, button)->Word;
}

std::optional<int> KeyOfName(std::string_view word) {
    const auto* entry = Find(KeyNames, &KeyName::Word, word);
    return entry ? std::optional(entry->Code) : std::nullopt;
}

std::optional<std::string_view> NameOfKey(int code) {
    const auto* entry = Find(KeyNames, &KeyName::Code, code);
    return entry ? std::optional(entry->Word) : std::nullopt;
}

const VerbWord* FindVerb(std::string_view word) {
    return Find(VerbWords, &VerbWord::Word, word);
}

std::string_view WordOf(Verb verb) {
    const auto* entry = Find(VerbWords, &VerbWord::Kind, verb);
    // Verb::Tick has no row in VerbWords, so it gives an empty word here instead of a null
    // dereference.
    return entry ? entry->Word : std::string_view();
}

std::optional<SnapTarget> SnapOf(std::string_view word) {
    const auto* entry = Find(SnapWords, &SnapWord::Word, word);
    return entry ? std::optional(entry->Target) : std::nullopt;
}

std::string_view WordOf(SnapTarget target) {
    return Find(SnapWords, &SnapWord::Target, target)->Word;
}

bool IsCommandButtonName(std::string_view name) {
    return std::find(CommandButtonNames.begin(), CommandButtonNames.end(), name) !=
           CommandButtonNames.end();
}

bool IsHoverName(std::string_view name) {
    return IsCommandButtonName(name) ||
           std::find(OtherHoverNames.begin(), OtherHoverNames.end(), name) != OtherHoverNames.end();
}

} // namespace app
