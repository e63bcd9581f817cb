// Breaking a text into lines of a given width, with a renderer whose every
// character is 5 pixels wide, so that the expected lines follow by counting.
#include "platform/TextWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FixedWidthText : public platform::TextRenderer {
public:
    platform::TextSize Measure(const std::string& utf8) override {
        ++Calls;
        int characters = 0;
        for (const char c : utf8) {
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        return {5 * characters, 13};
    }
    void Draw(platform::Canvas&, int, int, const std::string&, platform::Color) override {}
    int Calls = 0;
};

struct WrapCase {
    const char* Name;
    std::string Text;
    int Width;
    std::vector<std::string> Lines;
};

TEST(TextWrap, BreaksAtBlanksOrInsideAWordThatIsTooWide) {
    const WrapCase cases[] = {
        {"FitsWhole", "Bitmap ist ungültig.", 100, {"Bitmap ist ungültig."}},
        {"ExactlyTheWidth", "abcd", 20, {"abcd"}},
        {"AtTheBlanks", "Datei x kann nicht", 40, {"Datei x", "kann", "nicht"}},
        {"BlankRightAfterTheFit", "abcd efgh", 20, {"abcd", "efgh"}},
        {"RunOfBlanksDropped", "ab    cd", 10, {"ab", "cd"}},
        {"LongWordSplit", "0123456789", 15, {"012", "345", "678", "9"}},
        {"UmlautsCountAsOne", "äöüäöü", 15, {"äöü", "äöü"}},
        {"NarrowerThanOneCharacter", "abc", 2, {"a", "b", "c"}},
        {"LineBreaksKept", "ab\n\ncd", 100, {"ab", "", "cd"}},
        {"Empty", "", 100, {""}},
    };
    for (const WrapCase& c : cases) {
        FixedWidthText text;
        EXPECT_EQ(c.Lines, platform::WrapText(text, c.Text, c.Width)) << c.Name;
    }
}

// A line of n characters costs about log2(n) measurements, not n.
TEST(TextWrap, MeasuresAFewTimesPerLine) {
    FixedWidthText text;
    const std::vector<std::string> lines =
        platform::WrapText(text, std::string(1000, '7'), 5 * 100);
    ASSERT_EQ(10u, lines.size());
    EXPECT_EQ(std::string(100, '7'), lines.front());
    EXPECT_LE(text.Calls, 10 * 12);
}

} // namespace
