/*
 * Turns the finished pictures into the text of a C++ source file that holds them as string
 * literals. The colours of all pictures are gathered into one sorted index first, since both the
 * colour table and the two-character pixel codes are read from it. The fixed text blocks Head,
 * Layout and Tail go around the generated parts, and their order matters: the written code uses
 * the table, the alphabet and the picture names only after they are declared. Tail is the reading
 * side of the format, so a change to the pixel codes or the picture names must be made there too.
 */
#include "BuiltinSource.h"

#include <cstdio>
#include <map>
#include <string_view>

namespace art {

namespace {

// The digits of the pixel codes: printable, no quote, no backslash.
constexpr std::string_view Digits =
    ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-=<>()[]{}!$%&,:;@^_|~";

// How many pixels go into one string literal, so that no line passes 100
// columns.
constexpr int PixelsPerPiece = 40;

using ColourIndex = std::map<Argb, int>;

// Gathers the colours as map keys first and numbers them afterwards, because a number is only
// final once no smaller key can still be inserted. ColourTable walks the map in the same order, so
// each number is the colour's position in the written table.
ColourIndex CollectColours(const BuiltinPictures& pictures) {
    ColourIndex index;
    // Clear gets an entry even if no picture has a transparent pixel.
    index[Clear] = 0;
    auto add = [&index](const Picture& picture) {
        for (const Argb c : picture.Pixels()) {
            // Everything that is not opaque is folded into Clear. PixelCode folds the same way,
            // otherwise its lookup would throw on a colour that was never collected.
            index.emplace(IsOpaque(c) ? c : Clear, 0);
        }
    };
    for (const CursorPicture& c : pictures.Cursors) {
        add(c.Image);
    }
    for (const Picture& p : pictures.Units) {
        add(p);
    }
    for (const Picture& p : pictures.AltUnits) {
        add(p);
    }
    add(pictures.Energy);
    add(pictures.Metal);
    int next = 0;
    for (auto& [colour, i] : index) {
        i = next++;
    }
    return index;
}

// Always eight digits, so the table's columns line up; the ten characters and the terminator fit
// the buffer.
std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

std::string ColourTable(const ColourIndex& index) {
    std::string out = "// Every colour used, as 0xAARRGGBB; entry 0 is the transparent pixel.\n"
                      "// clang-format off\n"
                      "constexpr std::uint32_t Colours[] = {\n";
    int column = 0;
    for (const auto& [colour, i] : index) {
        out += column == 0 ? "    " : " ";
        out += Hex(colour) + ",";
        // Eight entries fill a line to 99 columns: 4 of indent, 8 times 11 for the entries and 7
        // spaces between them.
        if (++column == 8) {
            out += "\n";
            column = 0;
        }
    }
    // Ends a last line that is not full. Ten colours leave column at 2 and need the line break;
    // sixteen leave it at 0, and a break would add an empty line.
    if (column != 0) {
        out += "\n";
    }
    return out + "};\n// clang-format on\n\n";
}

// Writes the colour's number as two digits in base 87, the length of Digits, high digit first.
// Number 100 gives 100 / 87 = 1 and 100 % 87 = 13, thus "#l", and Decode in Tail gets back 1 * 87
// + 13 = 100. Two digits reach 87 * 87 = 7569 colours, which is the upper limit for all pictures
// together.
std::string PixelCode(const ColourIndex& index, Argb c) {
    const int base = static_cast<int>(Digits.size());
    const int i = index.at(IsOpaque(c) ? c : Clear);
    return {Digits[static_cast<std::size_t>(i / base)], Digits[static_cast<std::size_t>(i % base)]};
}

// One picture as a named array of rows; a long row is split into several
// adjacent literals.
std::string RowsArray(const ColourIndex& index, const std::string& name, const Picture& p) {
    std::string out = "// clang-format off\nconstexpr const char* " + name + "[] = {\n";
    for (int y = 0; y < p.Height(); ++y) {
        // A row 50 pixels wide becomes a piece of 40 pixels (80 characters) and one of 10 (20
        // characters).
        for (int x0 = 0; x0 < p.Width(); x0 += PixelsPerPiece) {
            out += x0 == 0 ? "    \"" : "\n    \"";
            for (int x = x0; x < p.Width() && x < x0 + PixelsPerPiece; ++x) {
                out += PixelCode(index, p.At(x, y));
            }
            out += "\"";
        }
        // The comma comes only after the last piece, so the compiler joins the pieces into one
        // string and the array keeps one element per pixel row.
        out += ",\n";
    }
    return out + "};\n// clang-format on\n";
}

// The values are positional and must keep the order of the Source struct in Layout. The suffix
// "Rows" has to match the array name that PictureSource passes to RowsArray.
std::string SourceEntry(const std::string& name, const Picture& p, int hotX, int hotY) {
    return "constexpr Source " + name + "{" + std::to_string(p.Width()) + ", " +
           std::to_string(p.Height()) + ", " + std::to_string(hotX) + ", " + std::to_string(hotY) +
           ", " + name + "Rows};\n\n";
}

// The rows come first because the entry refers to them by name. Pictures without a hotspot keep
// the default (0, 0).
std::string PictureSource(const ColourIndex& index, const std::string& name, const Picture& p,
                          int hotX = 0, int hotY = 0) {
    return RowsArray(index, name + "Rows", p) + SourceEntry(name, p, hotX, hotY);
}

// Opens namespace art and an unnamed namespace that stay open through the generated parts; Tail
// closes both.
constexpr std::string_view Head =
    R"(// The pictures built into the game: placement cursors, the unit image lists
// and the two resource icons. Written by the art program (art/src); do not
// edit by hand, change the drawing code and run erzfront-art again.
#include "art/builtin/BuiltinArt.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace art {

namespace {

)";

// The alphabet here must equal Digits above, character by character, or the written program would
// decode other colours.
constexpr std::string_view Layout =
    R"(// Each pixel is written as two digits of this alphabet: its index in Colours.
constexpr std::string_view Digits =
    ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-=<>()[]{}!$%&,:;@^_|~";

// A picture as written below: size, hotspot and one text row per pixel row.
struct Source {
    int Width;
    int Height;
    int HotX;
    int HotY;
    const char* const* Rows;
};

)";

// Each accessor keeps its set in a local static, so the pictures are decoded once, at the first
// call. The art entries point into the pixel vectors of the same set, which are not changed after
// construction.
constexpr std::string_view Tail = R"(std::vector<std::uint32_t> Decode(const Source& source) {
    const std::size_t base = Digits.size();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(source.Width) * source.Height);
    for (int y = 0; y < source.Height; ++y) {
        const std::string_view row = source.Rows[y];
        for (std::size_t i = 0; i + 1 < row.size(); i += 2) {
            pixels.push_back(Colours[Digits.find(row[i]) * base + Digits.find(row[i + 1])]);
        }
    }
    return pixels;
}

// Decoded pictures that live as long as the program.
template <std::size_t N> class PictureSet {
public:
    explicit PictureSet(const std::array<const Source*, N>& sources) {
        for (std::size_t i = 0; i < N; ++i) {
            const Source& s = *sources[i];
            m_pixels[i] = Decode(s);
            m_art[i] = PixelArt{s.Width, s.Height, s.HotX, s.HotY, m_pixels[i].data()};
        }
    }

    const PixelArt& At(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= N) {
            throw std::out_of_range("no built-in picture with this index");
        }
        return m_art[static_cast<std::size_t>(index)];
    }

private:
    std::array<std::vector<std::uint32_t>, N> m_pixels;
    std::array<PixelArt, N> m_art{};
};

} // namespace

const PixelArt& Cursor(int index) {
    static const PictureSet<CursorCount> set(
        {&CursorHq, &CursorEn, &CursorPan, &CursorHub, &CursorMela, &CursorMauer});
    return set.At(index);
}

const PixelArt& UnitImage(int index) {
    static const PictureSet<UnitImageCount> set(
        {&UnitRobot, &UnitTank, &UnitHeli, &UnitHeliTurned});
    return set.At(index);
}

const PixelArt& AltUnitImage(int index) {
    static const PictureSet<AltUnitImageCount> set({&AltRobot, &AltTank, &AltHeli});
    return set.At(index);
}

const PixelArt& EnergyIcon() {
    static const PictureSet<1> set({&Energy});
    return set.At(0);
}

const PixelArt& MetalIcon() {
    static const PictureSet<1> set({&Metal});
    return set.At(0);
}

} // namespace art
)";

} // namespace

// The name lists run parallel to the picture vectors, and Tail refers to every name in them. The
// vectors must therefore hold exactly six cursors, four units and three alternative units, in this
// order.
std::string BuiltinArtSource(const BuiltinPictures& pictures) {
    static const char* const CursorNames[] = {"CursorHq",  "CursorEn",   "CursorPan",
                                              "CursorHub", "CursorMela", "CursorMauer"};
    static const char* const UnitNames[] = {"UnitRobot", "UnitTank", "UnitHeli", "UnitHeliTurned"};
    static const char* const AltNames[] = {"AltRobot", "AltTank", "AltHeli"};
    const ColourIndex index = CollectColours(pictures);
    std::string out(Head);
    out += ColourTable(index);
    out += Layout;
    for (std::size_t i = 0; i < pictures.Cursors.size(); ++i) {
        const CursorPicture& c = pictures.Cursors[i];
        out += PictureSource(index, CursorNames[i], c.Image, c.HotX, c.HotY);
    }
    for (std::size_t i = 0; i < pictures.Units.size(); ++i) {
        out += PictureSource(index, UnitNames[i], pictures.Units[i]);
    }
    for (std::size_t i = 0; i < pictures.AltUnits.size(); ++i) {
        out += PictureSource(index, AltNames[i], pictures.AltUnits[i]);
    }
    out += PictureSource(index, "Energy", pictures.Energy);
    out += PictureSource(index, "Metal", pictures.Metal);
    return out + std::string(Tail);
}

} // namespace art
