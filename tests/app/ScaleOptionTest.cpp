// The game's command line: which scale --scale and ERZFRONT_SCALE give, and
// what is refused.
#include "app/ScaleOption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// Runs each row of one table through ReadOptions and expects either the row's scale or, for a row
// marked 0, an OptionError. Repeated options, the last of which wins, and malformed digits are
// rows like the others.
TEST(ScaleOption, TheOptionWinsOverTheEnvironmentAndOnlyOneDigitFrom1To4Counts) {
    const struct {
        std::vector<std::string> Arguments;
        // nullptr stands for a variable that is not set; an empty one gives the same default of 1.
        const char* Environment;
        int Scale; // 0: refused
    } cases[] = {
        {{}, nullptr, 1},
        {{}, "", 1},
        {{}, "3", 3},
        {{"--scale", "2"}, nullptr, 2},
        {{"--scale=4"}, nullptr, 4},
        {{"--scale", "1"}, "4", 1},
        {{"--scale", "2", "--scale", "3"}, nullptr, 3},
        {{"--scale", "0"}, nullptr, 0},
        {{"--scale", "5"}, nullptr, 0},
        {{"--scale", "02"}, nullptr, 0},
        {{"--scale", "+2"}, nullptr, 0},
        {{"--scale", " 2"}, nullptr, 0},
        {{"--scale", "2 "}, nullptr, 0},
        {{"--scale", ""}, nullptr, 0},
        {{"--scale="}, nullptr, 0},
        {{"--scale"}, nullptr, 0},
        {{"-s", "2"}, nullptr, 0},
        {{"--scale", "2"}, "x", 0}, // a bad environment is refused even when overridden
    };
    for (const auto& c : cases) {
        std::string name;
        for (const auto& word : c.Arguments) {
            // The brackets make blanks and empty words visible in a failure: "--scale", " 2" reads
            // [--scale][ 2].
            name += "[" + word + "]";
        }
        // Appending a null pointer to a string is undefined, hence the test.
        name += c.Environment != nullptr ? std::string(" env ") + c.Environment : "";
        // 0 is free as the mark because no accepted scale is 0.
        if (c.Scale == 0) {
            EXPECT_THROW(ReadOptions(c.Arguments, c.Environment), OptionError) << name;
        } else {
            EXPECT_EQ(c.Scale, ReadOptions(c.Arguments, c.Environment).Scale) << name;
        }
    }
}

} // namespace
} // namespace app
