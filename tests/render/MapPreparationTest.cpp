// Tests of the map's start-up: the ground tiled into the world image, the
// pictures made from the picture files, the placement cursors, and a start-up
// that stops at a missing file.
#include "MapRendererFixture.h"

#include "art/builtin/BuiltinArt.h"
#include "platform/Error.h"
#include "render/BuiltinPictures.h"
#include "support/InFolder.h"
#include "support/Pictures.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace render {
namespace {

using platform::Bitmap;
using platform::Color;
using platform::Rgb;
using testsupport::Changed;
using testsupport::Filled;
using testsupport::Hex;
using testsupport::InFolder;
using testsupport::KeyedBlock;
using testsupport::PictureFile;
using testsupport::SameImage;

constexpr Color White = platform::colors::White;

// Each sprite file: a block of its own colour whose bottom-left pixel is
// the file's key colour, which also stands at (1, 1).
constexpr Color SpriteKey = Rgb(0, 0xFF, 0);
const PictureFile SpriteFiles[] = {
    {"steinb.bmp", 20, 20, Rgb(0x80, 0x40, 0x01)},  {"energiel.bmp", 30, 40, Rgb(0x80, 0x40, 0x02)},
    {"panzerl.bmp", 35, 35, Rgb(0x80, 0x40, 0x03)}, {"hubl.bmp", 36, 36, Rgb(0x80, 0x40, 0x04)},
    {"MELA.bmp", 25, 25, Rgb(0x80, 0x40, 0x05)},    {"bhql.bmp", 45, 45, Rgb(0x80, 0x40, 0x06)},
    {"hql.bmp", 40, 30, Rgb(0x80, 0x40, 0x07)},     {"mauer.bmp", 10, 12, Rgb(0x80, 0x40, 0x08)},
};

Bitmap SpriteFilePicture(const PictureFile& file) {
    Bitmap picture = KeyedBlock(file, SpriteKey);
    picture.SetPixel(1, 1, SpriteKey);
    return picture;
}

// The picture a copy made from the file must hold: key pixels white.
Bitmap SpriteCopy(const PictureFile& file) {
    Bitmap copy = KeyedBlock(file, White);
    copy.SetPixel(1, 1, White);
    return copy;
}

void WritePictures(const testsupport::SimFolder& folder, const Bitmap& tile) {
    folder.WriteBitmap("boden.bmp", tile);
    for (const PictureFile& file : SpriteFiles) {
        folder.WriteBitmap(file.Name, SpriteFilePicture(file));
    }
}

// A ground tile with its own colour at every pixel and the key colour at its
// bottom-left corner and at (5, 5).
constexpr Color TileKey = Rgb(0xFF, 0, 0xFF);
Bitmap GroundTile(int size) {
    Bitmap tile = Pattern(size, size, 0x20);
    tile.SetPixel(0, size - 1, TileKey);
    tile.SetPixel(5, 5, TileKey);
    return tile;
}

TEST_F(MapRendererTest, PrepareMapMakesTheGroundThePicturesAndTheCursors) {
    testsupport::SimFolder folder(false);
    const Bitmap tile = GroundTile(50);
    WritePictures(folder, tile);
    State().UnitSelected = 1;
    {
        InFolder inFolder(folder.Path());
        Map().PrepareMap();
    }
    EXPECT_EQ(0, State().UnitSelected);
    for (int i = 0; i < art::CursorCount; ++i) {
        const platform::CursorImage* cursor = m_app.FindCursor(100 + i);
        ASSERT_NE(nullptr, cursor) << "cursor " << 100 + i;
        EXPECT_TRUE(SameImage(ToCursor(art::Cursor(i)).Picture, cursor->Picture));
    }
    const Bitmap ground =
        Changed(Filled(WorldWidth, WorldHeight, White), [&](int x, int y, Color& c) {
            c = tile.Pixel(x % 50, y % 50);
            return c != TileKey;
        });
    EXPECT_TRUE(SameImage(ground, World()));
    EXPECT_TRUE(SameImage(ground, m_game.Assets.Background));
    const Assets& a = m_game.Assets;
    const Bitmap* copies[][2] = {{&a.OreSprite, nullptr},
                                 {&a.ButtonIcon(2), &a.BuildingSprites[2]},
                                 {&a.ButtonIcon(3), &a.BuildingSprites[3]},
                                 {&a.ButtonIcon(4), &a.BuildingSprites[4]},
                                 {&a.ButtonIcon(5), &a.BuildingSprites[5]},
                                 {&a.ButtonIcon(1), nullptr},
                                 {&a.BuildingSprites[1], nullptr},
                                 {&a.ButtonIcon(6), &a.BuildingSprites[6]}};
    for (std::size_t f = 0; f < std::size(SpriteFiles); ++f) {
        for (const Bitmap* copy : copies[f]) {
            if (copy != nullptr) {
                EXPECT_TRUE(SameImage(SpriteCopy(SpriteFiles[f]), *copy)) << SpriteFiles[f].Name;
            }
        }
    }
    EXPECT_TRUE(SameImage(SpriteFilePicture(SpriteFiles[7]), Scratch())) << "mauer.bmp stays";
}

TEST_F(MapRendererTest, PrepareMapStopsAtAMissingPictureKeepingWhatWasMade) {
    testsupport::SimFolder folder(false);
    WritePictures(folder, GroundTile(50));
    folder.Remove("hubl.bmp");
    InFolder inFolder(folder.Path());
    try {
        Map().PrepareMap();
        FAIL() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_EQ(std::string("Datei hubl.bmp kann nicht geöffnet werden"), error.what());
    }
    EXPECT_TRUE(SameImage(SpriteCopy(SpriteFiles[2]), m_game.Assets.BuildingSprites[3]));
    EXPECT_TRUE(m_game.Assets.ButtonIcon(4).IsEmpty());
    EXPECT_TRUE(m_game.Assets.BuildingSprites[1].IsEmpty());
    EXPECT_EQ(WorldWidth, m_game.Assets.Background.Width());
}

// The ground as the simulator's world snapshot shows it, for tiles of
// several sizes: the step is 50 whatever the size, column by column.
TEST(MapGround, TilesAreDrawnEveryFiftyPixelsColumnByColumn) {
    const struct {
        int Size;
        int X, Y;         // a world pixel
        int TileX, TileY; // the tile pixel expected there; -1 for white
    } cases[] = {
        {50, 10, 10, 10, 10},
        {50, 999, 799, 49, 49},
        {50, 55, 55, -1, -1},
        {50, 950, 99, -1, -1},
        {40, 10, 10, 10, 10},
        {40, 45, 10, -1, -1},
        {40, 10, 45, -1, -1},
        {40, 60, 60, 10, 10},
        {40, 995, 795, -1, -1},
        // 60 × 60: later tiles cover earlier ones; where a later tile has its
        // key colour at (5, 5) the earlier one shows through.
        {60, 55, 6, 5, 6},
        {60, 55, 5, 55, 5},
        {60, 5, 55, 5, 55},
        {60, 55, 55, 5, 55},
        {60, 995, 795, 45, 45},
    };
    std::map<int, Bitmap> worlds; // by tile size: one simulator run each
    for (const auto& c : cases) {
        const Bitmap tile = GroundTile(c.Size);
        if (worlds.count(c.Size) == 0) {
            testsupport::SimFolder folder(false);
            WritePictures(folder, tile);
            folder.Write("lev1.dat", testsupport::LevelText({"0", "0"}));
            // A uniform ore picture is all key colour and draws nothing.
            folder.WriteBitmap("steinb.bmp", Filled(4, 4, Rgb(1, 2, 3)));
            const testsupport::SimResult result = folder.Run("start\nsnap world world.bmp\ndump\n");
            ASSERT_EQ(0, result.ExitCode) << result.Err;
            ASSERT_EQ(0u, result.Last()["errors"].Size());
            worlds[c.Size] = folder.ReadBitmap("world.bmp");
        }
        const Color expected = c.TileX < 0 ? White : tile.Pixel(c.TileX, c.TileY);
        EXPECT_EQ(Hex(expected), Hex(worlds[c.Size].Pixel(c.X, c.Y)))
            << "tile " << c.Size << " at (" << c.X << "," << c.Y << ")";
    }
}

} // namespace
} // namespace render
