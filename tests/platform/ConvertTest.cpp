// Tests of the conversions between integers and decimal text.
#include "platform/Convert.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <climits>

namespace platform {
namespace {

// INT32_MIN is the delicate case: its magnitude does not fit an int32_t, so negating the value
// first and then writing the digits would overflow.
TEST(Convert, IntToStrWritesPlainDecimal) {
    EXPECT_EQ("0", IntToStr(0));
    EXPECT_EQ("42", IntToStr(42));
    EXPECT_EQ("-7", IntToStr(-7));
    EXPECT_EQ("2147483647", IntToStr(INT32_MAX));
    EXPECT_EQ("-2147483648", IntToStr(INT32_MIN));
}

TEST(Convert, StrToIntAcceptsTheFrameworksForms) {
    // Blanks and tabs may come first, then one sign, then a hex prefix, so "-$10" is -16. Leading
    // zeros do not mean octal and do not count towards the length.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"0", 0},
        {"17", 17},
        {"+17", 17},
        {"-17", -17},
        {"  42", 42},
        {"\t 42", 42},
        {"007", 7},
        {"-0", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"000000000002147483647", INT32_MAX},
        {"$1F", 31},
        {"$1f", 31},
        {"x10", 16},
        {"X10", 16},
        {"0x10", 16},
        {"0XfF", 255},
        {"-$10", -16},
        {"+0x10", 16},
        {" $7FFFFFFF", INT32_MAX},
        {"$FFFFFFFF", -1}, // a 32-bit pattern
        {"$80000000", INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value, StrToInt(c.text)) << "'" << c.text << "'";
        EXPECT_EQ(std::optional<std::int32_t>(c.value), TryStrToInt(c.text))
            << "'" << c.text << "'";
    }
}

TEST(Convert, StrToIntRejectsEverythingElseWithTheOriginalText) {
    // Nothing may follow the digits, not even a blank, and a newline is not skipped in front as a
    // tab is. Decimal 2147483648 is out of range although "$80000000" is accepted; "$100000000"
    // needs 33 bits.
    const char* const cases[] = {
        "",     " ",   "+",          "-",           "12 ",
        "1 2",  "12a", "a12",        "1.5",         "--1",
        "+-1",  "- 1", "2147483648", "-2147483649", "99999999999999999999",
        "$",    "0x",  "x",          "$G",          "$100000000",
        "0x1 ", "$-1", "1e3",        "\n1",
    };
    for (const char* text : cases) {
        EXPECT_EQ(std::nullopt, TryStrToInt(text)) << "'" << text << "'";
        try {
            StrToInt(text);
            // Reached only when StrToInt returned instead of throwing; the failure is not fatal,
            // so the remaining texts are still tried.
            ADD_FAILURE() << "'" << text << "' converted";
        } catch (const Error& error) {
            // The message quotes the input untrimmed: "12 " keeps its blank inside the quotes.
            EXPECT_EQ("'" + std::string(text) + "' ist kein gültiger Integerwert",
                      std::string(error.what()));
        }
    }
}

TEST(Convert, RoundTripsEveryBoundary) {
    for (const std::int32_t value :
         {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX}) {
        EXPECT_EQ(value, StrToInt(IntToStr(value)));
    }
}

} // namespace
} // namespace platform
