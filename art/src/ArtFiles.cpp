/*
 * Draws the pictures and writes them below the root in three steps: bitmaps for the game to load,
 * generated C++ sources, and the icon. Each step creates its folders before writing into them. An
 * error ends the run by exception, and the files written before it stay.
 */
#include "ArtFiles.h"

#include "AppIcon.h"
#include "BuiltinSource.h"
#include "Cursors.h"
#include "FontSource.h"
#include "GlyphRaster.h"
#include "GroundTile.h"
#include "Headquarters.h"
#include "HeliFactory.h"
#include "Mine.h"
#include "OreDeposit.h"
#include "Palette.h"
#include "PowerPlant.h"
#include "ResourceIcons.h"
#include "TankFactory.h"
#include "UnitSprites.h"
#include "WallBlock.h"

#include "platform/BmpFile.h"
#include "platform/Error.h"

#include <fstream>

namespace art {

namespace {

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps each line end a single byte on every platform. A failed open is noticed by
    // the check below too, because output to a failed stream leaves it failed.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        throw platform::Error("Datei " + file.string() + " kann nicht geschrieben werden");
    }
}

// A building or deposit on the key background that the game makes white.
void SaveSubject(const Picture& picture, const std::filesystem::path& file) {
    platform::SaveBmp(picture.Flatten(palette::FileKey), file.string());
}

void WriteDataFiles(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    // The ground tile bypasses SaveSubject and so gets no key colour as its background.
    platform::SaveBmp(DrawGroundTile().Flatten(Clear), (data / "boden.bmp").string());
    SaveSubject(DrawOreDeposit(), data / "steinb.bmp");
    SaveSubject(DrawPowerPlant(), data / "energiel.bmp");
    SaveSubject(DrawTankFactory(), data / "panzerl.bmp");
    SaveSubject(DrawHeliFactory(), data / "hubl.bmp");
    SaveSubject(DrawMine(), data / "MELA.bmp");
    SaveSubject(DrawHeadquartersButton(), data / "bhql.bmp");
    SaveSubject(DrawHeadquarters(), data / "hql.bmp");
    SaveSubject(DrawWallBlock(), data / "mauer.bmp");
}

BuiltinPictures DrawBuiltinPictures() {
    BuiltinPictures pictures;
    pictures.Cursors = DrawCursors();
    const Livery ours = PlayerLivery();
    // The position in the list is the image index the game uses, so the order must match
    // BuiltinArt.h: the helicopter's two rotor positions take 2 and 3.
    pictures.Units = {DrawWorkerRobot(ours), DrawLightTank(ours), DrawHelicopter(ours, 0),
                      DrawHelicopter(ours, 1)};
    const Livery theirs = EnemyLivery();
    // The second list has a single helicopter, which makes three images to match
    // AltUnitImageCount.
    pictures.AltUnits = {DrawWorkerRobot(theirs), DrawLightTank(theirs), DrawHelicopter(theirs, 0)};
    pictures.Energy = DrawEnergyIcon();
    pictures.Metal = DrawMetalIcon();
    return pictures;
}

} // namespace

void WriteArtFiles(const std::filesystem::path& root) {
    WriteDataFiles(root / "data");
    std::filesystem::create_directories(root / "art" / "builtin");
    WriteText(root / "art" / "builtin" / "BuiltinArt.cpp", BuiltinArtSource(DrawBuiltinPictures()));
    // The whole source text is built before WriteText opens the file, so an exception while
    // rasterising leaves the existing BuiltinFont.cpp untouched.
    WriteText(root / "art" / "builtin" / "BuiltinFont.cpp",
              BuiltinFontSource(RasteriseFont(ERZFRONT_ART_FONT)));
    std::filesystem::create_directories(root / "art" / "icon");
    WriteText(root / "art" / "icon" / "erzfront.xpm", EncodeXpm(DrawAppIcon(), "erzfront"));
}

} // namespace art
