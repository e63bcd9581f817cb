// The manual page: text escaped so that roff shows it as written, and every
// option of the command line listed with its value.
#include "app/launch/ManPage.h"
#include "app/launch/CommandLine.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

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

TEST(ManPage, EveryOptionIsAnEntryAndNoLineIsAStrayRequest) {
    const std::string page = app::ManPage("1.0", "2026-12-17");
    const std::set<std::string> requests{".TH", ".SH", ".TP", ".PP", ".B", ".IR"};
    std::istringstream lines(page);
    std::string previous;
    std::set<std::string> listed;
    for (std::string line; std::getline(lines, line); previous = line) {
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
            EXPECT_TRUE(requests.count(line.substr(0, line.find(' ')))) << line;
        }
        for (std::size_t i = line.find('-'); i != std::string::npos; i = line.find('-', i + 1)) {
            EXPECT_TRUE(i > 0 && line[i - 1] == '\\') << "a bare hyphen in: " << line;
        }
        if (previous == ".TP" && line.rfind(".B \\-\\-", 0) == 0) {
            listed.insert(line);
        }
    }
    for (const app::OptionHelp& option : app::Options()) {
        std::string entry = ".B " + app::RoffText(option.Name);
        if (*option.Value != '\0') {
            entry += std::string(" \"\\fI") + option.Value + "\\fR\"";
        }
        EXPECT_TRUE(listed.count(entry)) << entry;
        EXPECT_NE(page.find(app::RoffText(option.Text)), std::string::npos) << option.Name;
    }
    EXPECT_EQ(app::Options().size(), listed.size());
}

} // namespace
