// Tests of resizing a bitmap in place: after any run of resizes it holds what a
// new white bitmap with the overlap of the old one copied into it would hold.
#include "platform/Bitmap.h"

#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace platform {
namespace {

using testsupport::SameImage;

// In a step, a dimension marked Keep is not passed: the step calls SetWidth or
// SetHeight with the other one.
constexpr int Keep = INT_MIN;

struct Step {
    int Width;
    int Height;
};

std::string Describe(const Step& step) {
    if (step.Width == Keep) {
        return "SetHeight(" + std::to_string(step.Height) + ")";
    }
    if (step.Height == Keep) {
        return "SetWidth(" + std::to_string(step.Width) + ")";
    }
    return "SetSize(" + std::to_string(step.Width) + ", " + std::to_string(step.Height) + ")";
}

void Apply(Bitmap& bitmap, const Step& step) {
    if (step.Width == Keep) {
        bitmap.SetHeight(step.Height);
    } else if (step.Height == Keep) {
        bitmap.SetWidth(step.Width);
    } else {
        bitmap.SetSize(step.Width, step.Height);
    }
}

// The step done the plain way: a new white bitmap with the overlap copied in.
Bitmap ResizedPlainly(const Bitmap& old, const Step& step) {
    Bitmap result(step.Width == Keep ? old.Width() : step.Width,
                  step.Height == Keep ? old.Height() : step.Height);
    for (int y = 0; y < std::min(old.Height(), result.Height()); ++y) {
        for (int x = 0; x < std::min(old.Width(), result.Width()); ++x) {
            result.SetPixel(x, y, old.Pixel(x, y));
        }
    }
    return result;
}

// Gives every pixel its own colour, never white, changing with the salt.
void Paint(Bitmap& bitmap, int salt) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            bitmap.SetPixel(x, y, Rgb(x * 17 + salt * 5, y * 17 + salt * 3, 0x40 + salt));
        }
    }
}

struct Sequence {
    const char* Name;
    int Width;
    int Height;
    std::vector<Step> Steps;
};

// Runs the steps on a painted bitmap and after each compares it with the plain
// resize of what it held before. With `repaint`, both are painted afresh after
// each step, so that every step moves pixels the earlier ones never held.
void ExpectResizedPlainly(const Sequence& sequence, bool repaint) {
    Bitmap bitmap(sequence.Width, sequence.Height);
    Paint(bitmap, 0);
    Bitmap expected = bitmap;
    for (std::size_t i = 0; i < sequence.Steps.size(); ++i) {
        const Step& step = sequence.Steps[i];
        Apply(bitmap, step);
        expected = ResizedPlainly(expected, step);
        EXPECT_TRUE(SameImage(expected, bitmap)) << sequence.Name << (repaint ? ", repainted" : "")
                                                 << ", step " << i << ": " << Describe(step);
        if (repaint) {
            Paint(bitmap, static_cast<int>(i) + 1);
            Paint(expected, static_cast<int>(i) + 1);
        }
    }
}

TEST(BitmapResize, KeepsTheOverlapAndWhitensTheRestThroughAnyRunOfSizes) {
    const Sequence sequences[] = {
        {"width back and forth", 3, 3, {{5, Keep}, {2, Keep}, {6, Keep}, {1, Keep}, {3, Keep}}},
        {"height back and forth", 3, 3, {{Keep, 5}, {Keep, 2}, {Keep, 6}, {Keep, 1}, {Keep, 3}}},
        {"width and height alternately",
         3,
         4,
         {{6, Keep}, {Keep, 2}, {2, Keep}, {Keep, 7}, {5, Keep}, {Keep, 3}}},
        {"both at once, the same way and opposite ways",
         4,
         3,
         {{7, 2}, {2, 6}, {5, 5}, {1, 3}, {4, 4}, {2, 2}, {6, 6}}},
        {"one column or row more and less", 3, 5, {{4, 5}, {3, 5}, {4, 6}, {3, 4}, {2, 5}, {3, 6}}},
        {"much wider and back with many rows", 2, 6, {{11, 6}, {2, 6}, {13, 5}, {3, 7}}},
        {"to zero and back",
         3,
         3,
         {{0, 3}, {4, 3}, {4, 0}, {4, 4}, {0, 0}, {3, 3}, {0, Keep}, {5, Keep}}},
        {"one dimension zero while the other changes",
         3,
         3,
         {{0, 3}, {0, 5}, {4, 5}, {4, 0}, {6, 0}, {3, 4}}},
        {"negative sizes count as zero",
         3,
         3,
         {{-2, 3}, {3, 3}, {3, -1}, {2, 4}, {-5, -5}, {3, 3}}},
        {"a dimension already at the asked size",
         3,
         4,
         {{3, 4}, {3, Keep}, {Keep, 4}, {3, 6}, {5, 6}, {Keep, 6}, {5, 3}}},
    };
    for (const Sequence& sequence : sequences) {
        for (const bool repaint : {false, true}) {
            ExpectResizedPlainly(sequence, repaint);
        }
    }
}

TEST(BitmapResize, StaysInItsStorageWithinTheLargestSizeItHeld) {
    // The scratch picture of the map drawing is resized back and forth for
    // every sprite; none of these sizes needs more pixels than 6 x 4.
    Bitmap bitmap(6, 4);
    const Color* storage = bitmap.Row(0);
    const Step steps[] = {{3, 4}, {6, 2}, {2, 6}, {4, 6}, {1, 1}, {6, 4}, {24, 1}, {1, 24}};
    for (const Step& step : steps) {
        Apply(bitmap, step);
        EXPECT_EQ(storage, bitmap.Row(0)) << "moved by " << Describe(step);
    }
}

} // namespace
} // namespace platform
