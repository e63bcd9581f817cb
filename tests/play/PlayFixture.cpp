/*
 * Sets up a level on disk, plays a script against it and checks the resulting snapshots. A Level
 * gathers text lines, which PlayFolder writes out as lev1.dat next to single-colour block
 * pictures. RunScript then runs the simulator in that folder, and the two pixel checks compare a
 * world image with the unit pictures or the ground pattern.
 */
#include "PlayFixture.h"

#include "platform/ImageList.h"
#include "render/BuiltinPictures.h"

#include <array>

namespace playtest {

namespace {

using platform::Bitmap;
using platform::Color;
using platform::Rgb;
using testsupport::Hex;

// None of the colours in the tables below equals this one, so a keyed pixel cannot pass for part
// of a block.
constexpr Color Key = Rgb(255, 0, 255);

// SpritePicture looks entries up by position, so their order matters: index 1 must stay hql.bmp.
// Each entry has its own colour, which lets one pixel tell which picture was drawn.
constexpr std::array<testsupport::PictureFile, 7> Sprites{{
    {"steinb.bmp", 40, 40, Rgb(128, 128, 128)},
    {"hql.bmp", 60, 60, Rgb(150, 0, 150)},
    {"energiel.bmp", 50, 50, Rgb(200, 200, 0)},
    {"panzerl.bmp", 60, 60, Rgb(150, 0, 0)},
    {"hubl.bmp", 60, 60, Rgb(0, 0, 150)},
    {"MELA.bmp", 40, 40, Rgb(100, 60, 20)},
    {"mauer.bmp", 30, 30, Rgb(90, 90, 90)},
}};
constexpr testsupport::PictureFile HeadquartersButton{"bhql.bmp", 49, 49, Rgb(0, 150, 150)};

// The list is filled on the first call and then shared, so references to its images stay valid
// between calls.
const platform::ImageList& UnitImages() {
    static const platform::ImageList list = [] {
        platform::ImageList images(30, 30);
        render::FillUnitImages(images);
        return images;
    }();
    return list;
}

} // namespace

// An index outside the table throws; a negative one turns into a huge size_t and throws too.
const testsupport::PictureFile& SpritePicture(int sprite) {
    return Sprites.at(static_cast<std::size_t>(sprite));
}

// One pixel in each 50 by 50 tile is white, at its lower left corner: (50, 99) is white, (50, 100)
// is Ground.
Color GroundAt(int x, int y) {
    return x % 50 == 0 && y % 50 == 49 ? platform::colors::White : Ground;
}

Level::Level(long long energy, long long metal)
    : m_lines{std::to_string(energy), std::to_string(metal)} {}

Level::Level(const std::string& energyLine, const std::string& metalLine)
    : m_lines{energyLine, metalLine} {}

// A unit takes four lines in this order, so Add("lpan", 1, 100, 120) appends lpan, 1, 100 and 120.
Level& Level::Add(const std::string& keyword, int slot, int x, int y) {
    m_lines.insert(m_lines.end(),
                   {keyword, std::to_string(slot), std::to_string(x), std::to_string(y)});
    return *this;
}

// Every copy gets the same slot and position; a count of zero or less adds nothing.
Level& Level::Repeat(const std::string& keyword, int slot, int x, int y, int times) {
    for (int i = 0; i < times; ++i) {
        Add(keyword, slot, x, y);
    }
    return *this;
}

std::string Level::Text() const {
    return testsupport::LevelText(m_lines);
}

PlayFolder::PlayFolder(const Level& level) : testsupport::SimFolder(false) {
    WriteBitmap("boden.bmp", testsupport::KeyedBlock({"boden.bmp", 50, 50, Ground}, Key));
    for (const testsupport::PictureFile& picture : Sprites) {
        WriteBitmap(picture.Name, testsupport::KeyedBlock(picture, Key));
    }
    WriteBitmap(HeadquartersButton.Name, testsupport::KeyedBlock(HeadquartersButton, Key));
    Write("lev1.dat", level.Text());
}

testsupport::SimResult RunScript(const testsupport::SimFolder& folder, const std::string& script) {
    testsupport::SimResult result = folder.Run(script);
    // EXPECT lets the result go back to the caller even after a failure; ASSERT would not compile
    // in a function that returns a value.
    EXPECT_EQ(0, result.ExitCode) << result.Err;
    return result;
}

testing::AssertionResult UnitDrawnAt(const Bitmap& world, int image, int x, int y) {
    const Bitmap& picture = UnitImages().Image(image);
    const std::vector<bool>& mask = UnitImages().Mask(image);
    for (int py = 0; py < picture.Height(); ++py) {
        for (int px = 0; px < picture.Width(); ++px) {
            // A set mask bit marks a pixel that is not compared, whatever the world shows there.
            // The mask is stored row by row: in a picture 30 wide, pixel (2, 1) is entry 32.
            if (mask[static_cast<std::size_t>(py * picture.Width() + px)]) {
                continue;
            }
            if (world.Pixel(x + px, y + py) != picture.Pixel(px, py)) {
                return testing::AssertionFailure()
                       << "image " << image << " at (" << x << "," << y << "): pixel (" << x + px
                       << "," << y + py << ") expected " << Hex(picture.Pixel(px, py)) << " actual "
                       << Hex(world.Pixel(x + px, y + py));
            }
        }
    }
    return testing::AssertionSuccess();
}

// Right and Bottom are exclusive: {100, 100, 105, 130} checks x from 100 to 104. An empty area
// succeeds.
testing::AssertionResult GroundOnly(const Bitmap& world, const platform::Rect& area) {
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            if (world.Pixel(x, y) != GroundAt(x, y)) {
                return testing::AssertionFailure()
                       << "pixel (" << x << "," << y << ") expected ground " << Hex(GroundAt(x, y))
                       << " actual " << Hex(world.Pixel(x, y));
            }
        }
    }
    return testing::AssertionSuccess();
}

} // namespace playtest
