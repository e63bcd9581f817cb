// Pictures written by the tools a level author uses: ImageMagick's convert
// and netpbm's ppmtobmp write one small source picture in each BMP form they
// offer, and each file must load as the writer itself reads it back
// (`convert FILE -depth 8 ppm:-`). The source is 50 pixels wide, so that
// ImageMagick pads the runs of every RLE row past the width.
#include "platform/BmpFile.h"
#include "platform/Error.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int SourceWidth = 50;
constexpr int SourceHeight = 7;

// Twenty colours: more than a 16-colour palette holds, so the writers must
// reduce them for the smaller depths.
Color SourceColour(int x, int y) {
    // Long runs on the left, a colour for every pixel on the right, so that
    // RLE writers use both encoded and absolute runs.
    const int index = x < 30 ? (x / 3 + y * 3) % 20 : (x * 7 + y * 13) % 20;
    return Rgb(index * 12, 255 - index * 9, (index * 71) % 256);
}

std::string SourcePpm() {
    std::string ppm =
        "P6\n" + std::to_string(SourceWidth) + " " + std::to_string(SourceHeight) + "\n255\n";
    for (int y = 0; y < SourceHeight; ++y) {
        for (int x = 0; x < SourceWidth; ++x) {
            const Color c = SourceColour(x, y);
            ppm += {static_cast<char>(RedOf(c)), static_cast<char>(GreenOf(c)),
                    static_cast<char>(BlueOf(c))};
        }
    }
    return ppm;
}

// The picture of a binary PPM with 8-bit samples; empty when the text is none.
Bitmap ParsePpm(const std::string& text) {
    std::istringstream in(text);
    std::string magic;
    int width = 0;
    int height = 0;
    int maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    const auto start = static_cast<std::size_t>(in.tellg()) + 1;
    if (!in || magic != "P6" || maxValue != 255 ||
        text.size() < start + static_cast<std::size_t>(width) * height * 3) {
        return {};
    }
    Bitmap picture(width, height);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data() + start);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 3) {
            picture.SetPixel(x, y, Rgb(p[0], p[1], p[2]));
        }
    }
    return picture;
}

// What a shell command writes to its standard output.
std::string OutputOf(const std::string& command) {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string output;
    char buffer[4096];
    for (std::size_t got = 0;
         pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
        output.append(buffer, got);
    }
    return output;
}

// One way of writing the source as a BMP: a shell command that reads
// source.ppm and writes out.bmp, and how far a channel may differ from the
// writer's own reading (decoders widen channels of fewer than 8 bits
// differently).
struct ToolCase {
    const char* Name;
    const char* Command;
    int Tolerance;
};

// Names the case in the test's output.
void PrintTo(const ToolCase& c, std::ostream* out) {
    *out << c.Name << ": " << c.Command;
}

const ToolCase ToolCases[] = {
    {"ImageMagick24Bits", "convert source.ppm BMP3:out.bmp", 0},
    {"ImageMagick32BitsBitFields", "convert source.ppm -alpha on BMP:out.bmp", 8},
    {"ImageMagickRle8", "convert source.ppm -type Palette -compress RLE BMP3:out.bmp", 0},
    {"ImageMagickRle16Colours",
     "convert source.ppm -colors 16 -type Palette -compress RLE BMP3:out.bmp", 0},
    {"ImageMagick4Bits", "convert source.ppm -colors 16 BMP3:out.bmp", 0},
    {"ImageMagick1Bit", "convert source.ppm -monochrome BMP3:out.bmp", 0},
    {"ImageMagickOs2", "convert source.ppm BMP2:out.bmp", 0},
    {"ImageMagickOs2Palette", "convert source.ppm -type Palette BMP2:out.bmp", 0},
    // One step of a 5-bit channel is 255 / 31.
    {"ImageMagick16BitsRgb565", "convert source.ppm -define bmp:subtype=RGB565 BMP:out.bmp", 8},
    {"PpmtobmpWindows1Bit", "pnmquant 2 source.ppm | ppmtobmp -windows -bpp 1 > out.bmp", 0},
    {"PpmtobmpWindows4Bits", "pnmquant 16 source.ppm | ppmtobmp -windows -bpp 4 > out.bmp", 0},
    {"PpmtobmpWindows8Bits", "ppmtobmp -windows -bpp 8 source.ppm > out.bmp", 0},
    {"PpmtobmpWindows24Bits", "ppmtobmp -windows -bpp 24 source.ppm > out.bmp", 0},
    {"PpmtobmpOs21Bit", "pnmquant 2 source.ppm | ppmtobmp -os2 -bpp 1 > out.bmp", 0},
    {"PpmtobmpOs24Bits", "pnmquant 16 source.ppm | ppmtobmp -os2 -bpp 4 > out.bmp", 0},
    {"PpmtobmpOs28Bits", "ppmtobmp -os2 -bpp 8 source.ppm > out.bmp", 0},
    {"PpmtobmpOs224Bits", "ppmtobmp -os2 -bpp 24 source.ppm > out.bmp", 0},
};

// Whether every channel of every pixel is within `tolerance` of the other
// picture's; a failure names the first pixel that is not.
testing::AssertionResult Near(const Bitmap& expected, const Bitmap& actual, int tolerance) {
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
        return testsupport::SameImage(expected, actual);
    }
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            const Color e = expected.Pixel(x, y);
            const Color a = actual.Pixel(x, y);
            if (std::abs(RedOf(e) - RedOf(a)) > tolerance ||
                std::abs(GreenOf(e) - GreenOf(a)) > tolerance ||
                std::abs(BlueOf(e) - BlueOf(a)) > tolerance) {
                return testing::AssertionFailure()
                       << "at (" << x << ", " << y << ") expected " << testsupport::Hex(e)
                       << ", actual " << testsupport::Hex(a);
            }
        }
    }
    return testing::AssertionSuccess();
}

class BmpToolsTest : public testing::TestWithParam<ToolCase> {
protected:
    void SetUp() override {
#ifdef _WIN32
        GTEST_SKIP() << "ImageMagick and netpbm write the files on Linux, through its shell";
#endif
        m_folder = fs::path(testing::TempDir()) /
                   ("erzfront-bmp-tools-" + std::string(GetParam().Name) + "-" +
                    std::to_string(::getpid()));
        fs::create_directories(m_folder);
        std::ofstream(m_folder / "source.ppm", std::ios::binary) << SourcePpm();
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    fs::path m_folder;
};

TEST_P(BmpToolsTest, LoadsAsTheWriterReadsIt) {
    const ToolCase& c = GetParam();
    const std::string in = "cd '" + m_folder.string() + "' && ";
    ASSERT_EQ(0, std::system((in + c.Command + " 2>/dev/null").c_str()))
        << c.Command << " failed: are ImageMagick and netpbm installed (scripts/setup.sh)?";
    const Bitmap expected = ParsePpm(OutputOf(in + "convert out.bmp -depth 8 ppm:-"));
    ASSERT_EQ(SourceWidth, expected.Width()) << "convert did not read its file back";
    ASSERT_EQ(SourceHeight, expected.Height());

    Bitmap actual;
    try {
        actual = LoadBmp((m_folder / "out.bmp").string());
    } catch (const Error& error) {
        FAIL() << error.what();
    }
    if (c.Tolerance == 0) {
        EXPECT_TRUE(testsupport::SameImage(expected, actual));
    } else {
        EXPECT_TRUE(Near(expected, actual, c.Tolerance));
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, BmpToolsTest, testing::ValuesIn(ToolCases),
                         [](const testing::TestParamInfo<ToolCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
} // namespace platform
