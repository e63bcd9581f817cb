/*
 * Holds one process-wide table, which SetTranslations replaces whole and Translate searches;
 * FormatText works apart from it, on the format it is handed. Translate copies nothing: its view
 * points into the table, or at the caller's own id on a miss, so it must not outlive a later
 * SetTranslations or that id's storage.
 */
#include "platform/Translation.h"

#include "platform/ErrorText.h"

namespace platform {

namespace {

TextTable& Table() {
    static TextTable table;
    return table;
}

} // namespace

void SetTranslations(TextTable table) {
    Table() = std::move(table);
    RefreshOutOfMemoryText();
}

std::string_view Translate(std::string_view id) {
    const TextTable& table = Table();
    if (const auto found = table.find(id); found != table.end()) {
        return found->second;
    }
    return id;
}

std::string FormatText(std::string_view format, const std::vector<std::string>& arguments) {
    std::string text;
    text.reserve(format.size());
    std::size_t next = 0;
    // One pass over the format: "%s of %%" with "3" gives "3 of %", and a lone '%' at the end is
    // copied.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                text += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 's' && next < arguments.size()) {
                text += arguments[next++];
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

} // namespace platform
