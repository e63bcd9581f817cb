// The backdrop: black, screen-sized, and sprinkled once by its one-shot timer
// with 500 white and 500 yellow stars, each drawing its height before its
// width, never under the main window.
#include "platform/Random.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

using testsupport::SimFolder;

namespace {

// The stars the timer must draw with the generator seeded to `seed`.
platform::Bitmap ExpectedSky(std::uint32_t seed, int width, int height,
                             const platform::Rect& covered) {
    platform::Bitmap sky(width, height);
    sky.Fill(platform::colors::Black);
    platform::Random random;
    random.SetSeed(seed);
    for (int i = 0; i < 1000; ++i) {
        const int y = random.Next(height);
        const int x = random.Next(width);
        if (!covered.Contains(x, y)) {
            sky.SetPixel(x, y, i % 2 == 0 ? platform::colors::White : platform::colors::Yellow);
        }
    }
    return sky;
}

TEST(Backdrop, StarsFollowTheSeededGeneratorHeightFirstAndSkipTheMainWindow) {
    SimFolder folder;
    const auto result =
        folder.Run("seed 4242\nscreen 1600 1000\nstart\nsnap backdrop before.bmp\nbackdrop\n"
                   "snap backdrop after.bmp\nbackdrop\nrun 1000\nsnap backdrop later.bmp\n");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const platform::Bitmap before = folder.ReadBitmap("before.bmp");
    ASSERT_EQ(before.Width(), 1600);
    ASSERT_EQ(before.Height(), 1000);
    platform::Bitmap black(1600, 1000);
    black.Fill(platform::colors::Black);
    EXPECT_TRUE(before == black);

    const platform::Rect mainWindow{400, 208, 1200, 792};
    const platform::Bitmap after = folder.ReadBitmap("after.bmp");
    EXPECT_TRUE(after == ExpectedSky(4242, 1600, 1000, mainWindow));
    // The timer switched itself off: neither another tick nor time adds stars.
    EXPECT_TRUE(folder.ReadBitmap("later.bmp") == after);
}

TEST(Backdrop, OnlyBlackWhiteAndYellowWithAtMostAThousandStars) {
    SimFolder folder;
    const auto result = folder.Run("start\nrun 100\nsnap backdrop sky.bmp\n");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const platform::Bitmap sky = folder.ReadBitmap("sky.bmp");
    ASSERT_EQ(sky.Width(), 1024);
    ASSERT_EQ(sky.Height(), 768);
    int white = 0;
    int yellow = 0;
    for (int y = 0; y < sky.Height(); ++y) {
        for (int x = 0; x < sky.Width(); ++x) {
            const platform::Color c = sky.Pixel(x, y);
            white += c == platform::colors::White;
            yellow += c == platform::colors::Yellow;
            ASSERT_TRUE(c == platform::colors::Black || c == platform::colors::White ||
                        c == platform::colors::Yellow)
                << x << "," << y;
        }
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(yellow, 0);
    EXPECT_LE(white + yellow, 1000);
}

} // namespace
