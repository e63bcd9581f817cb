// The window layer's lookup and the texts put into words through it: each
// text in the catalogue's ids and in the language shown, arguments filled in
// and never read as formats.
#include "platform/Translation.h"
#include "platform/Error.h"
#include "platform/ErrorText.h"
#include "platform/Message.h"

#include <gtest/gtest.h>

#include <new>

namespace {

class Translation : public testing::Test {
protected:
    void SetUp() override {
        platform::SetTranslations({{"Datei %s kann nicht geöffnet werden", "Cannot open file %s"},
                                   {"Arbeitsroboter: ", "Worker Robot: "},
                                   {"Nicht genügend Arbeitsspeicher", "Out of memory"}});
    }
    void TearDown() override { platform::SetTranslations({}); }
};

TEST(FormatText, FillsEachPlaceInOrderAndReadsNothingInAnArgument) {
    struct Case {
        const char* Format;
        std::vector<std::string> Arguments;
        const char* Text;
    };
    const Case cases[] = {
        {"Datei %s fehlt", {"lev1.dat"}, "Datei lev1.dat fehlt"},
        {"%s: %s", {"a", "b"}, "a: b"},
        {"%s", {"100 %s %%"}, "100 %s %%"},
        {"100 %%", {}, "100 %"},
        {"%s und %s", {"eins"}, "eins und %s"},
        {"ends with %", {}, "ends with %"},
        {"", {"x"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Text, platform::FormatText(c.Format, c.Arguments)) << c.Format;
    }
}

TEST_F(Translation, AMessageIsPutIntoBothWords) {
    const platform::Message progress = platform::Tr("Arbeitsroboter: ") + "37" + " %";
    EXPECT_EQ("Arbeitsroboter: 37 %", progress.Source());
    EXPECT_EQ("Worker Robot: 37 %", progress.Shown());
    // An id the table lacks shows as it is; a literal is never looked up.
    EXPECT_EQ("Kraftwerk", platform::Tr("Kraftwerk").Shown());
    EXPECT_EQ("Arbeitsroboter: ", platform::Message("Arbeitsroboter: ").Shown());
}

TEST_F(Translation, AnErrorCarriesItsIdAndIsPutIntoWordsWhenShown) {
    const platform::Error error = platform::FileOpenError("%s.dat");
    EXPECT_EQ("Datei %s.dat kann nicht geöffnet werden", error.Source());
    EXPECT_EQ("Cannot open file %s.dat", error.Text());
    EXPECT_EQ("Cannot open file %s.dat.", platform::ErrorBoxText(error));
    // Shown in the language chosen when it is shown, not when it was thrown.
    platform::SetTranslations({});
    EXPECT_EQ("Datei %s.dat kann nicht geöffnet werden.", platform::ErrorBoxText(error));
}

TEST_F(Translation, TheMemoryShortageIsToldInTheLanguageChosen) {
    EXPECT_EQ("Out of memory.", platform::OutOfMemoryText());
    EXPECT_EQ("Nicht genügend Arbeitsspeicher.", platform::OutOfMemorySource());
    EXPECT_EQ("Out of memory.", platform::ErrorBoxText(std::bad_alloc()));
    platform::SetTranslations({});
    EXPECT_EQ("Nicht genügend Arbeitsspeicher.", platform::OutOfMemoryText());
}

} // namespace
