// Tests of the picture files in data/: their sizes, the key colour rules the
// game's transparent drawing relies on, a ground that tiles without seams or
// white dots, and map pictures whose scratch margins stay see-through.
#include "art/builtin/BuiltinArt.h"
#include "platform/Bitmap.h"
#include "platform/BmpFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::Bitmap;
using platform::Color;
using platform::colors::White;

Bitmap LoadData(const std::string& name) {
    return platform::LoadBmp(std::string(ERZFRONT_SOURCE_DIR) + "/data/" + name);
}

struct SubjectCase {
    const char* File;
    int Width;
    int Height;
    bool OnMap; // drawn on the map through the scratch bitmap
};

constexpr SubjectCase Subjects[] = {
    {"steinb.bmp", 48, 48, true}, {"energiel.bmp", 48, 48, true}, {"panzerl.bmp", 48, 48, true},
    {"hubl.bmp", 48, 48, true},   {"MELA.bmp", 48, 48, true},     {"bhql.bmp", 47, 47, false},
    {"hql.bmp", 64, 64, true},    {"mauer.bmp", 48, 48, true},
};

// How far apart two colours are, summed over red, green and blue.
int Distance(Color a, Color b) {
    return std::abs(platform::RedOf(a) - platform::RedOf(b)) +
           std::abs(platform::GreenOf(a) - platform::GreenOf(b)) +
           std::abs(platform::BlueOf(a) - platform::BlueOf(b));
}

TEST(PictureFiles, SubjectsHaveTheirSizeAndStandOnAKeyBackground) {
    for (const SubjectCase& c : Subjects) {
        SCOPED_TRACE(c.File);
        const Bitmap bitmap = LoadData(c.File);
        ASSERT_EQ(c.Width, bitmap.Width());
        ASSERT_EQ(c.Height, bitmap.Height());
        const Color key = bitmap.BottomLeft();
        EXPECT_NE(White, key) << "the key colour must not be white";
        int subject = 0;
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                const Color pixel = bitmap.Pixel(x, y);
                // Pure white turns see-through when the game draws the sprite.
                EXPECT_NE(White, pixel) << "pure white at " << x << "," << y;
                if (pixel != key) {
                    ++subject;
                    // A colour close to the key is a fringe blended into the
                    // background; it would show as a coloured seam on the map.
                    EXPECT_GT(Distance(pixel, key), 90)
                        << "key-coloured fringe at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(subject, bitmap.Width() * bitmap.Height() / 4) << "the subject is too small";
    }
}

// The game's DrawSprite: the scratch grows or shrinks to w + 1 by h + 1 (its
// width first), takes the bitmap at (0, 0), and goes onto the world with the
// colour of its bottom-left pixel as key.
void DrawSprite(Bitmap& scratch, Bitmap& world, const Bitmap& sprite, int x0, int y0) {
    scratch.SetWidth(sprite.Width() + 1);
    scratch.SetHeight(sprite.Height() + 1);
    for (int y = 0; y < sprite.Height(); ++y) {
        for (int x = 0; x < sprite.Width(); ++x) {
            scratch.SetPixel(x, y, sprite.Pixel(x, y));
        }
    }
    const Color key = scratch.BottomLeft();
    for (int y = 0; y < scratch.Height(); ++y) {
        for (int x = 0; x < scratch.Width(); ++x) {
            if (scratch.Pixel(x, y) != key) {
                world.SetPixel(x0 + x, y0 + y, scratch.Pixel(x, y));
            }
        }
    }
}

// A sprite bitmap as the game makes it: the file's key colour turned white.
Bitmap SpriteOf(const Bitmap& file) {
    Bitmap sprite = file;
    const Color key = file.BottomLeft();
    for (int y = 0; y < sprite.Height(); ++y) {
        for (int x = 0; x < sprite.Width(); ++x) {
            if (sprite.Pixel(x, y) == key) {
                sprite.SetPixel(x, y, White);
            }
        }
    }
    return sprite;
}

// Draws the sprite at (10, 10) on a world of a sentinel colour and returns
// the first world pixel outside the sprite's subject that changed, as a text,
// or an empty text.
std::string StrayPixel(Bitmap& scratch, const Bitmap& sprite) {
    constexpr Color Sentinel = platform::Rgb(1, 2, 3);
    Bitmap world(100, 100);
    world.Fill(Sentinel);
    DrawSprite(scratch, world, sprite, 10, 10);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const int sx = x - 10;
            const int sy = y - 10;
            const bool inside = sx >= 0 && sy >= 0 && sx < sprite.Width() && sy < sprite.Height();
            if ((!inside || sprite.Pixel(sx, sy) == White) && world.Pixel(x, y) != Sentinel) {
                return std::to_string(sx) + "," + std::to_string(sy);
            }
        }
    }
    return {};
}

// The game draws every deposit and building through one scratch bitmap
// whose margin keeps pixels of the picture drawn before. Whatever the order,
// each picture must change no world pixel outside its own subject.
TEST(PictureFiles, MapPicturesDrawnInAnyOrderLeaveNoStrayPixels) {
    std::vector<std::pair<std::string, Bitmap>> sprites;
    for (const SubjectCase& c : Subjects) {
        if (c.OnMap) {
            sprites.emplace_back(c.File, SpriteOf(LoadData(c.File)));
        }
    }
    // After start-up the scratch holds the wall's file picture as loaded.
    const Bitmap start = LoadData("mauer.bmp");
    for (const auto& [first, a] : sprites) {
        for (const auto& [second, b] : sprites) {
            for (const auto& [third, c] : sprites) {
                Bitmap scratch = start;
                const std::string order = first + ", " + second + ", " + third;
                EXPECT_EQ("", StrayPixel(scratch, a)) << "first of " << order;
                EXPECT_EQ("", StrayPixel(scratch, b)) << "second of " << order;
                EXPECT_EQ("", StrayPixel(scratch, c)) << "third of " << order;
            }
        }
    }
}

// The game draws a new unit through the scratch as the last map picture left
// it: cut to 31 × 31, the unit's image on top at (1, 1) through its mask, and
// the whole keyed by the bottom-left pixel, which is the picture's (0, 30).
// Whatever was drawn last, that pixel must be see-through, or the picture's
// white surround lands on the map as a white frame around the unit.
TEST(PictureFiles, NewUnitDrawnAfterAnyMapPictureBringsNoWhite) {
    for (const SubjectCase& c : Subjects) {
        if (!c.OnMap) {
            continue;
        }
        const Bitmap sprite = SpriteOf(LoadData(c.File));
        for (int image = 0; image < art::UnitImageCount; ++image) {
            SCOPED_TRACE(std::string(c.File) + ", unit image " + std::to_string(image));
            Bitmap scratch(1, 1);
            Bitmap world(100, 100);
            DrawSprite(scratch, world, sprite, 0, 0);
            scratch.SetWidth(31);
            scratch.SetHeight(31);
            const art::PixelArt& unit = art::UnitImage(image);
            for (int y = 0; y < unit.Height; ++y) {
                for (int x = 0; x < unit.Width; ++x) {
                    const std::uint32_t pixel = unit.Pixels[y * unit.Width + x];
                    if ((pixel >> 24) != 0) {
                        scratch.SetPixel(
                            1 + x, 1 + y,
                            platform::Rgb((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
                    }
                }
            }
            const Color key = scratch.BottomLeft();
            std::string whiteAt;
            for (int y = 0; y < scratch.Height() && whiteAt.empty(); ++y) {
                for (int x = 0; x < scratch.Width() && whiteAt.empty(); ++x) {
                    if (scratch.Pixel(x, y) != key && scratch.Pixel(x, y) == White) {
                        whiteAt = std::to_string(x) + "," + std::to_string(y);
                    }
                }
            }
            EXPECT_EQ("", whiteAt) << "white reaches the map; the key is the picture's (0, 30)";
        }
    }
}

TEST(PictureFiles, GroundTileHasAUniqueCornerColourAndTilesWithoutSeamsOrWhiteDots) {
    const Bitmap tile = LoadData("boden.bmp");
    ASSERT_GE(tile.Width(), 50);
    ASSERT_GE(tile.Height(), 50);
    const Color key = tile.BottomLeft();
    std::set<Color> colours;
    for (int y = 0; y < tile.Height(); ++y) {
        for (int x = 0; x < tile.Width(); ++x) {
            colours.insert(tile.Pixel(x, y));
            if (x != 0 || y != tile.Height() - 1) {
                EXPECT_NE(key, tile.Pixel(x, y)) << "the corner colour again at " << x << "," << y;
            }
        }
    }
    EXPECT_GE(colours.size(), 8u) << "the ground should be textured, not flat";

    // Lay the tiles as the game does: 21 columns of 17 tiles at 50-pixel
    // steps, column by column, on a white world, leaving out the key colour.
    Bitmap world(1000, 800);
    for (int i = 0; i <= 20; ++i) {
        for (int j = 0; j <= 16; ++j) {
            for (int y = 0; y < tile.Height(); ++y) {
                for (int x = 0; x < tile.Width(); ++x) {
                    if (tile.Pixel(x, y) != key) {
                        world.SetPixel(50 * i + x, 50 * j + y, tile.Pixel(x, y));
                    }
                }
            }
        }
    }
    long long luma = 0;
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 1000; ++x) {
            const Color c = world.Pixel(x, y);
            ASSERT_NE(White, c) << "white dot at " << x << "," << y;
            ASSERT_EQ(world.Pixel(x % 50, y % 50), c)
                << "the ground does not repeat every 50 pixels at " << x << "," << y;
            luma += (platform::RedOf(c) * 3 + platform::GreenOf(c) * 6 + platform::BlueOf(c)) / 10;
        }
    }
    // Calm and fairly dark, so that units and buildings stand out.
    EXPECT_LT(luma / (1000 * 800), 90);
}

} // namespace
