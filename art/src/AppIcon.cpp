/*
 * Draws the desktop icon from scaled sketches and turns a picture into XPM source text. The
 * encoder first gathers the distinct colours in a sorted map, then numbers them, and last writes
 * the size line, the colour table and the pixel rows. Table and rows must use the same code width,
 * or a reader could not match them.
 */
#include "AppIcon.h"

#include "Geometry.h"
#include "Headquarters.h"
#include "OreDeposit.h"
#include "Render.h"

#include <cstdio>
#include <map>

namespace art {

namespace {

// Characters for the colour codes: printable, none that needs escaping in a
// C string, and no slash or star, which could read as a comment.
constexpr char CodeDigits[] =
    ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-=<>()[]{}!$%&,:;@^_|~";

// Writes index as a number in base 87, the count of code digits, padded on the left with '.'. With
// width 2, index 88 becomes "##": 88 % 87 is 1, and the remaining 1 gives the same digit. Digits
// beyond width would be dropped, so index must be below 87 to the power of width.
std::string Code(int index, int width) {
    const int base = static_cast<int>(sizeof(CodeDigits) - 1);
    std::string code(static_cast<std::size_t>(width), ' ');
    for (int i = width - 1; i >= 0; --i) {
        code[static_cast<std::size_t>(i)] = CodeDigits[index % base];
        index /= base;
    }
    return code;
}

std::string HexColour(Argb c) {
    // Exactly '#', six hex digits and the closing NUL.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

} // namespace

Picture DrawAppIcon() {
    Picture icon = RenderSketch(
        [](Sketch& sketch) {
            sketch.SetTransform(1.0, -1.0, -4.0);
            SketchCommandCentre(sketch);
            sketch.SetTransform(0.56, 22.0, 21.0);
            SketchOreDeposit(sketch);
            // A bright glint on the ore: a four-pointed star.
            sketch.SetTransform(1.0, 0.0, 0.0);
            sketch.Polygon(Star({33.5, 31.0}, 4, 5.5, 1.0, 0.0), Solid(Rgb(248, 248, 240)));
        },
        AppIconSize, AppIconSize);
    return Finish(icon, 0);
}

std::string EncodeXpm(const Picture& picture, const std::string& name) {
    std::map<Argb, int> indices;
    // The transparent entry exists even when no pixel needs it. Clear is 0, the smallest key, so
    // it gets index 0.
    indices[Clear] = 0;
    for (const Argb c : picture.Pixels()) {
        if (IsOpaque(c) && !indices.contains(c)) {
            indices[c] = 0;
        }
    }
    // Numbering waits until all colours are known and follows the map's order, so the codes depend
    // on the set of colours and not on where each first appears.
    int next = 0;
    for (auto& [colour, index] : indices) {
        index = next++;
    }
    const int base = static_cast<int>(sizeof(CodeDigits) - 1);
    // The count includes the transparent entry: 87 entries still fit one character, 88 make every
    // code two characters long.
    const int width = next <= base ? 1 : 2;
    std::string out = "/* XPM */\nstatic const char* " + name + "[] = {\n";
    out += "\"" + std::to_string(picture.Width()) + " " + std::to_string(picture.Height()) + " " +
           std::to_string(next) + " " + std::to_string(width) + "\",\n";
    for (const auto& [colour, index] : indices) {
        out += "\"" + Code(index, width) + " c " +
               (IsOpaque(colour) ? HexColour(colour) : std::string("None")) + "\",\n";
    }
    for (int y = 0; y < picture.Height(); ++y) {
        out += "\"";
        for (int x = 0; x < picture.Width(); ++x) {
            const Argb c = picture.At(x, y);
            // Every transparent pixel is looked up as Clear, since one with leftover colour bits
            // has no entry and at() would throw.
            out += Code(indices.at(IsOpaque(c) ? c : Clear), width);
        }
        out += y + 1 < picture.Height() ? "\",\n" : "\"\n";
    }
    out += "};\n";
    return out;
}

} // namespace art
