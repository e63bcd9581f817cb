// The manual page: text escaped so that roff shows it as written, and every
// option of the command line listed with its value.
#include "app/launch/ManPage.h"
#include "app/launch/CommandLine.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

// Checks the escaping on single texts, then builds a whole page and reads it back roughly as roff
// would show it. The page is walked line by line: each line is tested for stray requests and bare
// hyphens, and its shown form is collected. The options are looked up afterwards, in the collected
// tags and in the shown text.
TEST(ManPage, RoffTextShowsEveryCharacterAsWritten) {
    const struct {
        const char* Text;
        const char* Roff;
    } cases[] = {
        {"--data DIR", "\\-\\-data DIR"},
        {"a.b's", "a.b's"},
        {".hidden request", "\\&.hidden request"},
        {"'quoted", "\\&'quoted"},
        {"one\n../share\n'x", "one\n\\&../share\n\\&'x"},
        {"C:\\Spiele", "C:\\eSpiele"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Roff, app::RoffText(c.Text)) << c.Text;
    }
}

// What roff shows of a line: escapes decoded, a request's name and the
// quotes around its arguments dropped.
std::string Shown(std::string line) {
    // A request without arguments, such as .TP, shows nothing. From ".B \-\-data DIR" the part
    // after the first blank is kept and decodes to "--data DIR".
    if (!line.empty() && line[0] == '.') {
        const std::size_t blank = line.find(' ');
        line = blank == std::string::npos ? "" : line.substr(blank + 1);
    }
    // No escape here begins another, so their order does not matter. Every double quote is
    // dropped, not just those around arguments.
    const struct {
        const char* Escape;
        const char* Shows;
    } escapes[] = {{"\\-", "-"}, {"\\e", "\\"}, {"\\&", ""},           {"\\fI", ""},
                   {"\\fR", ""}, {"\\fB", ""},  {"\\(mu", "\xC3\x97"}, {"\"", ""}};
    std::string shown;
    for (std::size_t i = 0; i < line.size();) {
        bool decoded = false;
        for (const auto& e : escapes) {
            const std::string escape = e.Escape;
            if (line.compare(i, escape.size(), escape) == 0) {
                shown += e.Shows;
                i += escape.size();
                decoded = true;
                break;
            }
        }
        if (!decoded) {
            // A backslash that starts none of the listed escapes is kept, so an unexpected escape
            // stays visible in the result.
            shown += line[i++];
        }
    }
    return shown;
}

TEST(ManPage, EveryOptionIsAnEntryAndNoLineIsAStrayRequest) {
    const std::string page = app::ManPage("1.0", "2026-12-17");
    const std::set<std::string> requests{".TH", ".SH", ".TP", ".PP", ".B", ".IR"};
    std::istringstream lines(page);
    std::string previous;
    // What each entry's tag shows, e.g. "--data DIR", and the page as shown.
    std::set<std::string> tags;
    std::string shownPage;
    for (std::string line; std::getline(lines, line); previous = line) {
        // Roff takes a line starting with a dot or an apostrophe as a request. The set holds none
        // with an apostrophe, so such a line always fails.
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
            EXPECT_TRUE(requests.count(line.substr(0, line.find(' ')))) << line;
        }
        for (std::size_t i = line.find('-'); i != std::string::npos; i = line.find('-', i + 1)) {
            // Testing i first keeps the look at the preceding character inside the line.
            EXPECT_TRUE(i > 0 && line[i - 1] == '\\') << "a bare hyphen in: " << line;
        }
        // The line right after .TP is the entry's tag; previous is updated in the loop header,
        // after the body has run.
        if (previous == ".TP" && line.rfind(".B ", 0) == 0) {
            tags.insert(Shown(line));
        }
        shownPage += Shown(line) + "\n";
    }
    for (const app::OptionHelp& option : app::Options()) {
        // An option without a value gets no trailing blank, since the tag must match exactly.
        const std::string tag =
            std::string(option.Name) + (*option.Value != '\0' ? " " : "") + option.Value;
        EXPECT_TRUE(tags.count(tag)) << tag;
        EXPECT_NE(shownPage.find(option.Text), std::string::npos) << option.Name;
    }
    EXPECT_NE(shownPage.find("erzfront --continue"), std::string::npos);
}

} // namespace
