// Tests of the map drawing: sprites through the scratch picture with its
// margin and key colour, inverted marks, the unit squares, the full redraw
// and the presentation in the map pane.
#include "MapRendererFixture.h"

#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace render {
namespace {

using platform::Bitmap;
using platform::Color;
using platform::Rgb;
using testsupport::Changed;
using testsupport::Filled;
using testsupport::SameImage;

constexpr Color White = platform::colors::White;

// The world before a test draws: every pixel distinct from the sprites' colours.
Bitmap WorldPattern() {
    Bitmap world(WorldWidth, WorldHeight);
    for (int y = 0; y < WorldHeight; ++y) {
        for (int x = 0; x < WorldWidth; ++x) {
            // World coordinates pass 255, so their high bits go into blue: x >> 8 into bits 2 and
            // 3, y >> 8 into bits 0 and 1. At (999, 799) blue is 0x10 | 3 << 2 | 3 = 0x1F, below
            // the 0x40 where Pattern starts.
            world.SetPixel(x, y, Rgb(x & 0xFF, y & 0xFF, 0x10 | (x >> 8) << 2 | (y >> 8)));
        }
    }
    return world;
}

// `before` with `picture` drawn at (left, top), leaving out pixels of colour `key`.
Bitmap WithPicture(const Bitmap& before, const Bitmap& picture, std::int64_t left, std::int64_t top,
                   std::optional<Color> key) {
    // The offsets are 64 bits wide because tests place pictures at INT_MIN and INT_MAX, where x -
    // left would overflow an int. Without a key, the whole picture lands.
    return Changed(before, [&](int x, int y, Color& c) {
        const std::int64_t px = x - left;
        const std::int64_t py = y - top;
        if (px < 0 || py < 0 || px >= picture.Width() || py >= picture.Height()) {
            return false;
        }
        const Color p = picture.Pixel(static_cast<int>(px), static_cast<int>(py));
        if (key && p == *key) {
            return false;
        }
        c = p;
        return true;
    });
}

// A unit with its picture number at a position, everything else zero.
game::TUnit UnitAt(int kind, int imageNo, int x, int y) {
    game::TUnit unit;
    unit.Kind = static_cast<std::uint8_t>(kind);
    // ImageNo counts from 1: the redraw test expects number 3 as list image 2, and nothing for
    // number 0.
    unit.ImageNo = static_cast<std::uint8_t>(imageNo);
    unit.X = x;
    unit.Y = y;
    return unit;
}

game::TBuilding BuildingAt(int kind, int sprite, int left, int top) {
    game::TBuilding building;
    building.Kind = static_cast<std::uint8_t>(kind);
    building.Sprite = static_cast<std::uint8_t>(sprite);
    building.Left = left;
    building.Top = top;
    return building;
}

TEST_F(MapRendererTest, DrawSpriteLeavesOutWhiteAndTheNewWhiteMargin) {
    // A small scratch: the margin row is new and white, so white is the key.
    SetWorld(WorldPattern());
    SetScratch(Pattern(2, 2, 9));
    Bitmap sprite = Pattern(4, 3, 1);
    sprite.SetPixel(1, 1, White);
    const Bitmap before = World();

    Map().DrawSprite(sprite, 10, 20);

    // The expectation covers the 4 × 3 sprite alone, so the scratch's margin, at world column 14
    // and row 23, must leave the world as it was.
    EXPECT_TRUE(SameImage(WithPicture(before, sprite, 10, 20, White), World()));
    EXPECT_EQ(5, Scratch().Width());
    EXPECT_EQ(4, Scratch().Height());
}

TEST_F(MapRendererTest, DrawSpriteAfterATallerPictureKeysOnWhatItLeftInTheMargin) {
    SetWorld(WorldPattern());
    const Bitmap big = Pattern(60, 60, 1);
    const Bitmap small = Filled(40, 40, Rgb(1, 2, 3));
    Map().DrawSprite(big, 300, 300);
    const Bitmap before = World();

    Map().DrawSprite(small, 100, 100);

    // The 41 × 41 scratch: the small picture, then column 40 and row 40 of
    // the big one; the key is the big picture's pixel (0, 40).
    Bitmap scratch = big;
    scratch.SetSize(41, 41);
    platform::Canvas(scratch).Draw(0, 0, small);
    EXPECT_TRUE(SameImage(scratch, Scratch()));
    // Each pixel of the big pattern has its own colour, so the key Rgb(0, 40, 0x41) matches just
    // the one at (0, 40), and the rest of the margin is painted into the world.
    EXPECT_TRUE(SameImage(WithPicture(before, scratch, 100, 100, big.Pixel(0, 40)), World()));
    EXPECT_EQ(before.Pixel(100, 140), World().Pixel(100, 140)) << "the key pixel itself";
    EXPECT_EQ(big.Pixel(40, 7), World().Pixel(140, 107)) << "margin column";
    EXPECT_EQ(big.Pixel(7, 40), World().Pixel(107, 140)) << "margin row";
}

TEST_F(MapRendererTest, DrawSpriteAfterAWiderPictureShowsItsLeftoverColumn) {
    // Same height: the margin row is the white margin of the first drawing,
    // so white is the key, but the margin column holds the wide picture.
    SetWorld(WorldPattern());
    // The wide drawing leaves a 61 × 11 scratch with a white row 10. The narrow one cuts it to 41
    // × 11, so column 40 still holds wide.Pixel(40, y) in rows 0 to 9, while (40, 10) is white and
    // stays undrawn.
    const Bitmap wide = Pattern(60, 10, 1);
    const Bitmap narrow = Filled(40, 10, Rgb(1, 2, 3));
    Map().DrawSprite(wide, 500, 500);
    const Bitmap before = World();

    Map().DrawSprite(narrow, 100, 100);

    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(wide.Pixel(40, y), World().Pixel(140, 100 + y)) << "row " << y;
    }
    EXPECT_EQ(before.Pixel(140, 110), World().Pixel(140, 110));
    EXPECT_EQ(before.Pixel(100, 110), World().Pixel(100, 110));
}

TEST_F(MapRendererTest, DrawSpriteIsClippedToTheWorld) {
    const Bitmap sprite = Pattern(20, 20, 1);
    // At (990, 790) a 10 × 10 part of the sprite is inside the world, at (-19, 799) just its pixel
    // (19, 0), and at (1000, 0) nothing. At INT_MAX, adding the sprite's width would overflow an
    // int.
    const struct {
        int X, Y;
    } cases[] = {{990, 790}, {-5, -7}, {-19, 799}, {1000, 0}, {INT_MIN, INT_MAX}, {INT_MAX, 5}};
    for (const auto& c : cases) {
        SetWorld(WorldPattern());
        SetScratch(Bitmap());
        const Bitmap before = World();
        Map().DrawSprite(sprite, c.X, c.Y);
        EXPECT_TRUE(SameImage(WithPicture(before, sprite, c.X, c.Y, White), World()))
            << "at (" << c.X << "," << c.Y << ")";
    }
}

TEST_F(MapRendererTest, EmptyPicturesDrawNothing) {
    // A start-up that ended early leaves pictures empty; drawing them is harmless.
    SetWorld(WorldPattern());
    const Bitmap before = World();
    Map().DrawSprite(Bitmap(), 10, 10);
    // The list holds images 0 to 3, so 7 names none of them.
    Map().DrawUnitImage(7, 10, 10);
    State().BuildingCount = 2;
    State().Buildings[1].Sprite = 1;
    State().Buildings[2].Sprite = 200; // no such picture
    // With the world itself as the ground, any picture the redraw added would show as a
    // difference.
    m_game.Assets.Background = before;
    Map().RedrawMap();
    EXPECT_TRUE(SameImage(before, World()));
}

TEST_F(MapRendererTest, NothingPreparedDrawsNothingAndDoesNotCrash) {
    State().UnitCount = 1;
    State().Units[1] = UnitAt(1, 1, 5, 5);
    Map().RedrawMap();
    Map().DrawMark(game::TMark{0, 0, 10, 10});
    Map().CaptureUnit(State().Units[1]);
    Map().RestoreUnit(State().Units[1]);
    Map().DrawNewUnit(0, 5, 5);
    EXPECT_TRUE(World().IsEmpty());
    // Capturing makes the 30 × 30 underlay even without a world to read, and it stays white. The
    // assertion ends the test before a null underlay could be dereferenced.
    ASSERT_TRUE(State().Units[1].Underlay);
    EXPECT_TRUE(SameImage(Filled(30, 30, White), *State().Units[1].Underlay));
}

TEST_F(MapRendererTest, DrawMarkInvertsTheOutlineAndASecondCallRemovesIt) {
    SetWorld(WorldPattern());
    const Bitmap before = World();
    const game::TMark mark{100, 100, 130, 130};

    Map().DrawMark(mark);
    const Bitmap outline = Changed(before, [](int x, int y, Color& c) {
        const bool inside = x >= 100 && x <= 129 && y >= 100 && y <= 129;
        const bool edge = x == 100 || x == 129 || y == 100 || y == 129;
        if (inside && edge) {
            c = platform::Inverted(c);
        }
        return inside && edge;
    });
    EXPECT_TRUE(SameImage(outline, World()));
    // Counted apart from the expected picture: right and bottom are exclusive, so each side has 30
    // pixels, and 4 × 30 less the 4 shared corners gives 116. A corner inverted twice would be
    // missing from the count.
    int inverted = 0;
    for (int y = 90; y < 140; ++y) {
        for (int x = 90; x < 140; ++x) {
            inverted += World().Pixel(x, y) != before.Pixel(x, y);
        }
    }
    EXPECT_EQ(116, inverted);
    // A pen left in an inverting mode would change what later strokes on this canvas do.
    EXPECT_EQ(platform::PenMode::Copy, Map().WorldCanvas().GetPen().Mode);
    EXPECT_EQ(platform::BrushStyle::Clear, Map().WorldCanvas().GetBrush().Style);

    Map().DrawMark(mark);
    EXPECT_TRUE(SameImage(before, World()));
    Map().DrawMark(game::TMark{});
    Map().DrawMark(game::TMark{50, 50, 50, 90});
    EXPECT_TRUE(SameImage(before, World()));
}

struct SquareCase {
    int X, Y;
};
// Shared by the capture and restore tests. The 30 × 30 squares lie inside the world, across its
// corners or outside it: from x = -30 the square ends at column -1, and from INT_MAX - 5 its right
// edge no longer fits an int.
const SquareCase SquareCases[] = {{200, 300}, {0, 0},           {-10, -5},   {985, 790},
                                  {-30, 10},  {INT_MAX - 5, 0}, {0, INT_MIN}};

TEST_F(MapRendererTest, CaptureCopiesTheWorldSquareThatLiesInsideTheWorld) {
    SetWorld(WorldPattern());
    for (const SquareCase& c : SquareCases) {
        game::TUnit unit = UnitAt(0, 0, c.X, c.Y);
        Map().CaptureUnit(unit);
        ASSERT_TRUE(unit.Underlay);
        // A part outside the world is not read: it stays white, as made.
        const Bitmap expected = Changed(Filled(30, 30, White), [&](int u, int v, Color& colour) {
            // Widened before adding, since INT_MAX - 5 + u overflows an int from u = 6 on. At
            // (-10, -5) the world's pixel (0, 0) lands at (10, 5) in the underlay.
            const std::int64_t x = std::int64_t{c.X} + u;
            const std::int64_t y = std::int64_t{c.Y} + v;
            if (x < 0 || y < 0 || x >= WorldWidth || y >= WorldHeight) {
                return false;
            }
            colour = World().Pixel(static_cast<int>(x), static_cast<int>(y));
            return true;
        });
        EXPECT_TRUE(SameImage(expected, *unit.Underlay)) << "at (" << c.X << "," << c.Y << ")";
    }
}

TEST_F(MapRendererTest, CaptureKeepsTheUnitsOwnUnderlay) {
    SetWorld(WorldPattern());
    game::TUnit unit = UnitAt(0, 0, 40, 50);
    unit.Underlay = std::make_unique<Bitmap>(30, 30);
    // The unit owns its underlay; the same address afterwards shows that capturing wrote into the
    // existing bitmap and did not replace it.
    const Bitmap* own = unit.Underlay.get();
    Map().CaptureUnit(unit);
    EXPECT_EQ(own, unit.Underlay.get());
    EXPECT_EQ(World().Pixel(40, 50), own->Pixel(0, 0));
}

TEST_F(MapRendererTest, RestorePutsTheUnderlayBackAtTheOldPlace) {
    const Bitmap underlay = Pattern(30, 30, 3);
    for (const SquareCase& c : SquareCases) {
        SetWorld(WorldPattern());
        const Bitmap before = World();
        // None of the old places is (7, 7), so a restore that used X and Y in place of OldX and
        // OldY would not match.
        game::TUnit unit = UnitAt(0, 0, 7, 7);
        unit.OldX = c.X;
        unit.OldY = c.Y;
        unit.Underlay = std::make_unique<Bitmap>(underlay);
        Map().RestoreUnit(unit);
        EXPECT_TRUE(SameImage(WithPicture(before, underlay, c.X, c.Y, std::nullopt), World()))
            << "at (" << c.X << "," << c.Y << ")";
    }
    SetWorld(WorldPattern());
    game::TUnit bare = UnitAt(1, 1, 10, 10);
    bare.OldX = bare.OldY = 10;
    Map().RestoreUnit(bare);
    EXPECT_TRUE(SameImage(WorldPattern(), World())) << "no underlay, nothing restored";
}

TEST_F(MapRendererTest, DrawUnitImageDrawsThroughTheMask) {
    SetWorld(WorldPattern());
    const Bitmap before = World();
    Map().DrawUnitImage(2, 985, 100);
    // Row 100 is the masked one, which leaves 101 to 129. The picture would reach column 1014, so
    // the world's right edge cuts it to 15 columns.
    EXPECT_TRUE(SameImage(Changed(before,
                                  [](int x, int y, Color& c) {
                                      if (x < 985 || y <= 100 || y >= 130) {
                                          return false;
                                      }
                                      c = UnitColour(2);
                                      return true;
                                  }),
                          World()));
}

TEST_F(MapRendererTest, DrawNewUnitDrawsOverWhatTheScratchHolds) {
    // The unit is drawn through a 31 × 31 scratch keyed on its bottom-left pixel. The small
    // sprite's 21 × 21 scratch has to grow, so (0, 30) is new and white; the tall one's 61 × 61 is
    // cut, so (0, 30) still holds Rgb(0, 30, 0x42).
    const struct {
        const char* Name;
        Bitmap Earlier; // the last sprite drawn through the scratch
        Color Key;      // the scratch's pixel (0, 30)
    } cases[] = {
        {"after a small sprite", Pattern(20, 20, 1), White},
        {"after a tall sprite", Pattern(60, 60, 2), Pattern(60, 60, 2).Pixel(0, 30)},
    };
    for (const auto& c : cases) {
        SetWorld(WorldPattern());
        SetScratch(Bitmap());
        Map().DrawSprite(c.Earlier, 600, 600);
        const Bitmap before = World();

        Map().DrawNewUnit(1, 200, 100);

        // The scratch: the earlier sprite and its white margins cut to 31 × 31,
        // the unit picture at (1, 1) but for its masked top row.
        Bitmap scratch(c.Earlier.Width() + 1, c.Earlier.Height() + 1);
        platform::Canvas(scratch).Draw(0, 0, c.Earlier);
        scratch.SetSize(31, 31);
        // Starts at 2 because row 1 is the unit's masked top row. Rows 0 and 1 and column 0 keep
        // what the earlier sprite left there, and it reaches the world along with the unit.
        for (int v = 2; v < 31; ++v) {
            for (int u = 1; u < 31; ++u) {
                scratch.SetPixel(u, v, UnitColour(1));
            }
        }
        EXPECT_TRUE(SameImage(scratch, Scratch())) << c.Name;
        EXPECT_TRUE(SameImage(WithPicture(before, scratch, 200, 100, c.Key), World())) << c.Name;
    }
}

TEST_F(MapRendererTest, RedrawMapRebuildsFromTheGroundAndTheTables) {
    game::GameState& s = State();
    m_game.Assets.Background = WorldPattern();
    m_game.Assets.OreSprite = Filled(10, 10, Rgb(1, 1, 0x41));
    m_game.Assets.BuildingSprites[1] = Filled(20, 20, Rgb(2, 2, 0x42));
    m_game.Assets.BuildingSprites[2] = Filled(20, 20, Rgb(3, 3, 0x43));
    SetWorld(Filled(WorldWidth, WorldHeight, Rgb(9, 9, 9)));
    s.Deposits[1] = {100, 100};
    s.BuildingCount = 3;
    // Record 1 is drawn although its kind is 0; records 2 and 3 have sprite numbers without a
    // picture. Record 4 has a valid sprite but lies past the count of 3, so a loop going one too
    // far would paint at (400, 200).
    s.Buildings[1] = BuildingAt(0, 1, 200, 200);
    s.Buildings[2] = BuildingAt(1, 0, 300, 300);
    s.Buildings[3] = BuildingAt(1, 7, 310, 310);
    s.Buildings[4] = BuildingAt(2, 2, 400, 200);
    s.UnitCount = 2;
    // Unit 1 overlaps building 1, which makes the drawing order visible. Unit 2 has no picture,
    // yet its mark must be cleared.
    s.Units[1] = UnitAt(3, 3, 205, 210);
    s.Units[1].Frame = 1;
    s.Units[2] = UnitAt(1, 0, 500, 500);
    s.Units[3] = UnitAt(1, 1, 600, 500);
    const game::TMark mark{1, 2, 3, 4};
    s.Buildings[1].Mark = s.Buildings[4].Mark = s.Units[2].Mark = s.Units[3].Mark = mark;

    Map().RedrawMap();

    // Ground, the three deposits (two unset, at (0, 0)), the building with a
    // sprite number whatever its kind, then the unit over it.
    Bitmap expected = WithPicture(WorldPattern(), m_game.Assets.OreSprite, 100, 100, {});
    expected = WithPicture(expected, m_game.Assets.OreSprite, 0, 0, {});
    expected = WithPicture(expected, m_game.Assets.BuildingSprites[1], 200, 200, {});
    // The masked top row moves the block from y = 210 down to 211 and leaves 29 of its 30 rows.
    expected = WithPicture(expected, Filled(30, 29, UnitColour(2)), 205, 211, {});
    EXPECT_TRUE(SameImage(expected, World()));
    EXPECT_TRUE(s.Buildings[1].Mark.IsZero());
    EXPECT_TRUE(s.Units[2].Mark.IsZero());
    EXPECT_EQ(mark.Right, s.Buildings[4].Mark.Right) << "beyond the count: untouched";
    EXPECT_EQ(mark.Right, s.Units[3].Mark.Right) << "beyond the count: untouched";
    // World pixel (210, 215) lies in both the building and the unit, so presenting before the
    // units are drawn would show the wrong colour here.
    EXPECT_EQ(expected.Pixel(210, 215), m_form.Surface().Pixel(3 + 210, 22 + 215)) << "presented";
}

TEST_F(MapRendererTest, RedrawMapStopsAtTheEndOfTheTables) {
    SetWorld(Filled(WorldWidth, WorldHeight, White));
    State().UnitCount = INT_MAX;
    // Both counts exceed their tables, so the loops must end at the last record. Cut to eight
    // bits, 1000 would be 232 and the loop would stop short of building 250, whose mark must be
    // cleared.
    State().BuildingCount = 1000;
    State().Units[200].Mark = State().Buildings[250].Mark = game::TMark{1, 1, 5, 5};
    Map().RedrawMap();
    EXPECT_TRUE(State().Units[200].Mark.IsZero());
    EXPECT_TRUE(State().Buildings[250].Mark.IsZero());
}

TEST_F(MapRendererTest, PresentMapShowsTheWorldAtTheViewOffsetInsideThePane) {
    SetWorld(WorldPattern());
    const struct { int ViewX, ViewY; } cases[] = {{0, 0}, {-207, -354}, {-10, -3}};
    for (const auto& c : cases) {
        // Refilled for each case, so that nothing stays from the previous view and a pixel drawn
        // outside the pane stands out.
        m_form.Surface().Fill(Rgb(7, 7, 7));
        State().ViewX = c.ViewX;
        State().ViewY = c.ViewY;
        Map().PresentMap();
        const Bitmap expected =
            Changed(Filled(800, 584, Rgb(7, 7, 7)), [&](int x, int y, Color& p) {
                if (x < 3 || y < 22 || x >= 3 + PaneWidth || y >= 22 + PaneHeight) {
                    return false;
                }
                // The offsets are zero or negative and shift the world left and up: with (-207,
                // -354) the pane's first pixel, (3, 22) on the form, shows world pixel (207, 354).
                p = World().Pixel(x - 3 - c.ViewX, y - 22 - c.ViewY);
                return true;
            });
        EXPECT_TRUE(SameImage(expected, m_form.Surface())) << c.ViewX << "," << c.ViewY;
    }
}

} // namespace
} // namespace render
