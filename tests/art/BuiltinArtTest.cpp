// Tests of the pictures built into the game: the unit image lists, the
// placement cursors and the two resource icons.
#include "art/builtin/BuiltinArt.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using art::PixelArt;

constexpr std::uint32_t Opaque = 0xFF000000u;

std::uint32_t At(const PixelArt& art, int x, int y) {
    return art.Pixels[static_cast<std::size_t>(y) * art.Width + x];
}

bool IsOpaque(std::uint32_t pixel) {
    return (pixel >> 24) != 0;
}

// Alpha is either 0 or 0xFF; returns the first pixel that breaks this.
std::string FirstHalfTransparentPixel(const PixelArt& art) {
    for (int y = 0; y < art.Height; ++y) {
        for (int x = 0; x < art.Width; ++x) {
            const std::uint32_t alpha = At(art, x, y) >> 24;
            if (alpha != 0 && alpha != 0xFF) {
                return std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return {};
}

struct UnitCase {
    const char* Name;
    const PixelArt& (*List)(int);
    int Index;
};

const UnitCase Units[] = {
    {"worker robot", art::UnitImage, 0},
    {"light tank", art::UnitImage, 1},
    {"helicopter", art::UnitImage, 2},
    {"helicopter, rotor turned", art::UnitImage, 3},
    {"other worker robot", art::AltUnitImage, 0},
    {"other light tank", art::AltUnitImage, 1},
    {"other helicopter", art::AltUnitImage, 2},
};

// A new unit is drawn one pixel right of and below its 30 × 30 square, which
// must still cover it: opaque pixels stay in columns 1 to 28 and rows 0 to 27.
TEST(BuiltinArt, UnitImagesAre30By30WithTheirPixelsInsideTheShiftedSquare) {
    for (const UnitCase& c : Units) {
        SCOPED_TRACE(c.Name);
        const PixelArt& art = c.List(c.Index);
        ASSERT_EQ(30, art.Width);
        ASSERT_EQ(30, art.Height);
        EXPECT_EQ("", FirstHalfTransparentPixel(art));
        int opaque = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                if (IsOpaque(At(art, x, y))) {
                    ++opaque;
                    EXPECT_TRUE(x >= 1 && x <= 28 && y <= 27)
                        << "opaque pixel at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(opaque, 150) << "too few opaque pixels to show a unit";
    }
}

int DifferentPixels(const PixelArt& a, const PixelArt& b) {
    int count = 0;
    for (int i = 0; i < a.Width * a.Height; ++i) {
        count += a.Pixels[i] != b.Pixels[i] ? 1 : 0;
    }
    return count;
}

TEST(BuiltinArt, HelicopterRotorTurnsAndTheOtherSideLooksDifferent) {
    EXPECT_GT(DifferentPixels(art::UnitImage(2), art::UnitImage(3)), 40)
        << "the two rotor positions must differ visibly";
    for (int i = 0; i < art::AltUnitImageCount; ++i) {
        EXPECT_GT(DifferentPixels(art::UnitImage(i), art::AltUnitImage(i)), 50)
            << "image " << i << " of the other colour scheme";
    }
}

TEST(BuiltinArt, IndexOutsideAListThrows) {
    EXPECT_THROW(art::UnitImage(4), std::out_of_range);
    EXPECT_THROW(art::AltUnitImage(-1), std::out_of_range);
    EXPECT_THROW(art::Cursor(6), std::out_of_range);
}

TEST(BuiltinArt, CursorsHaveTheirSizesHotspotsAndAPictureNearTheHotspot) {
    const struct {
        int Width, Height, HotX, HotY;
    } expected[art::CursorCount] = {{49, 49, 6, 6}, {60, 60, 0, 0}, {60, 60, 0, 0},
                                    {60, 60, 0, 0}, {60, 60, 0, 0}, {32, 32, 0, 0}};
    for (int i = 0; i < art::CursorCount; ++i) {
        SCOPED_TRACE(art::CursorNames[i]);
        const PixelArt& art = art::Cursor(i);
        EXPECT_EQ(expected[i].Width, art.Width);
        EXPECT_EQ(expected[i].Height, art.Height);
        EXPECT_EQ(expected[i].HotX, art.HotX);
        EXPECT_EQ(expected[i].HotY, art.HotY);
        EXPECT_EQ("", FirstHalfTransparentPixel(art));
        int opaque = 0;
        int left = art.Width;
        int top = art.Height;
        for (int y = 0; y < art.Height; ++y) {
            for (int x = 0; x < art.Width; ++x) {
                if (IsOpaque(At(art, x, y))) {
                    ++opaque;
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
            }
        }
        EXPECT_GT(opaque, 40);
        EXPECT_LT(opaque, art.Width * art.Height) << "the surround must be transparent";
        EXPECT_LE(std::abs(left - art.HotX), 6) << "the picture starts far from the hotspot";
        EXPECT_LE(std::abs(top - art.HotY), 6) << "the picture starts far from the hotspot";
    }
}

TEST(BuiltinArt, WallCursorShowsABlackPlusSign) {
    const PixelArt& art = art::Cursor(5);
    int black = 0;
    for (int i = 0; i < art.Width * art.Height; ++i) {
        black += art.Pixels[i] == Opaque ? 1 : 0;
    }
    EXPECT_GT(black, 30);
}

// Counts the pixels of the given colour; all pixels must be opaque.
int CountOpaqueIcon(const PixelArt& art, std::uint32_t colour) {
    int count = 0;
    for (int y = 0; y < art.Height; ++y) {
        for (int x = 0; x < art.Width; ++x) {
            EXPECT_EQ(0xFFu, At(art, x, y) >> 24) << "transparent icon pixel at " << x << "," << y;
            count += At(art, x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

TEST(BuiltinArt, EnergyIconIsABurstOnAPureBlueKey) {
    const PixelArt& art = art::EnergyIcon();
    ASSERT_EQ(30, art.Width);
    ASSERT_EQ(20, art.Height);
    constexpr std::uint32_t Blue = 0xFF0000FFu;
    EXPECT_EQ(Blue, At(art, 0, 19)) << "the key colour stands at the bottom left";
    const int blue = CountOpaqueIcon(art, Blue);
    EXPECT_GT(blue, 100) << "the surround is blue";
    EXPECT_GT(30 * 20 - blue, 120) << "the burst has a size";
    // No blue inside the burst: every blue pixel joins the surround.
    std::vector<bool> surround(30 * 20, false);
    std::vector<int> todo;
    for (int i = 0; i < 30 * 20; ++i) {
        const int x = i % 30;
        const int y = i / 30;
        if ((x == 0 || y == 0 || x == 29 || y == 19) && art.Pixels[i] == Blue) {
            surround[i] = true;
            todo.push_back(i);
        }
    }
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        for (const int step : {-1, 1, -30, 30}) {
            const int j = i + step;
            const bool sameRow = step == 1 || step == -1 ? j / 30 == i / 30 : true;
            if (j >= 0 && j < 30 * 20 && sameRow && !surround[j] && art.Pixels[j] == Blue) {
                surround[j] = true;
                todo.push_back(j);
            }
        }
    }
    for (int i = 0; i < 30 * 20; ++i) {
        EXPECT_TRUE(art.Pixels[i] != Blue || surround[i])
            << "key blue inside the burst at " << i % 30 << "," << i / 30;
    }
}

TEST(BuiltinArt, MetalIconHasItsPureRedKeyOnlyAtTheBottomLeft) {
    const PixelArt& art = art::MetalIcon();
    ASSERT_EQ(30, art.Width);
    ASSERT_EQ(20, art.Height);
    constexpr std::uint32_t Red = 0xFFFF0000u;
    EXPECT_EQ(Red, At(art, 0, 19));
    EXPECT_EQ(1, CountOpaqueIcon(art, Red));
}

} // namespace
