// What pictures cost: a picture larger than the side limit is refused before
// any pixel buffer is made; a few bytes of bad run-length codes cost no
// picture-sized buffer; a picture that loads costs about its own pixels; and
// a picture file larger than the reader can use is refused unread.
#include "BmpBuilder.h"
#include "CostMeter.h"

#include "platform/BmpFile.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

const std::string Invalid = "Bitmap ist ungültig";

// Processor time far above what a correct reader spends on these files, far
// below what making and filling a picture of the declared size costs (64 MiB
// at the side limit, a gigabyte past it).
constexpr double MostCpuSeconds = 5;
constexpr long MostKiBForNothing = 16 * 1024;
constexpr long PictureKiB = long{MaxBmpSide} * MaxBmpSide * 4 / 1024;

// An RLE file that declares a square picture and holds only the codes given.
ByteVector Bomb(int bitCount, int side, const ByteVector& codes, int colours = 4) {
    return Build({.Width = side,
                  .Height = side,
                  .BitCount = bitCount,
                  .Compression = bitCount == 8 ? 1u : 2u,
                  .ColoursUsed = static_cast<std::uint32_t>(colours),
                  .Palette = Palette(colours),
                  .Pixels = codes});
}

// Codes that fill every row of a side × side RLE8 picture with runs of
// colours 1 and 2, then end the bitmap.
ByteVector FullRows(int side) {
    ByteVector codes;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; x += 255) {
            codes.push_back(static_cast<std::uint8_t>(std::min(255, side - x)));
            codes.push_back(static_cast<std::uint8_t>(1 + (y & 1)));
        }
        codes.insert(codes.end(), {0, 0});
    }
    codes.insert(codes.end(), {0, 1});
    return codes;
}

// Codes that move up past the last row of a side × side RLE8 picture by
// deltas, then give one more pixel.
ByteVector PastTheTop(int side) {
    ByteVector codes;
    for (int y = 0; y < side; y += 255) {
        codes.insert(codes.end(), {0, 2, 0, static_cast<std::uint8_t>(std::min(255, side - y))});
    }
    codes.insert(codes.end(), {1, 1, 0, 1});
    return codes;
}

std::string Outcome(const ByteVector& file, Bitmap& picture) {
    try {
        picture = DecodeBmp(file);
        return "loaded";
    } catch (const Error& error) {
        return error.what();
    }
}

TEST(BmpCost, BadFilesDeclaringHugePicturesAreRefusedForAlmostNothing) {
    const int side = MaxBmpSide;
    const struct {
        const char* Name;
        ByteVector File;
    } cases[] = {
        // The 120-byte file that loaded in 7.8 s with 2.1 GB.
        {"RLE4 of 120 bytes declaring 16384 x 16384", Bomb(4, 16384, {0, 1}, 16)},
        {"RLE4 one pixel past the side limit", Bomb(4, side + 1, {0, 1}, 16)},
        {"RLE8 at the side limit without any codes", Bomb(8, side, {})},
        {"RLE8 at the side limit whose codes stop after a run", Bomb(8, side, {255, 1})},
        {"RLE8 at the side limit with a run of a colour beyond the palette",
         Bomb(8, side, {255, 1, 0, 0, 255, 9, 0, 1})},
        {"RLE8 at the side limit with pixels after its last row", Bomb(8, side, PastTheTop(side))},
        {"24 bits at the side limit with one row of pixels",
         Build({.Width = side, .Height = side, .BitCount = 24, .Pixels = ByteVector(side * 3)})},
    };
    for (const auto& c : cases) {
        Bitmap picture;
        std::string outcome;
        const Cost cost = Measure([&] { outcome = Outcome(c.File, picture); });
        EXPECT_EQ(Invalid, outcome) << c.Name;
        EXPECT_LT(cost.CpuSeconds, MostCpuSeconds) << c.Name;
        EXPECT_LT(cost.PeakGrowthKiB, MostKiBForNothing) << c.Name;
    }
}

TEST(BmpCost, APictureAtTheSideLimitCostsItsOwnPixels) {
    const int side = MaxBmpSide;
    const struct {
        const char* Name;
        ByteVector File;
        Color Bottom; // the colour of the bottom row; the row above has the other
        Color Above;
    } cases[] = {
        {"end of bitmap at once: every pixel palette colour 0", Bomb(8, side, {0, 1}), C0, C0},
        {"every row filled by runs", Bomb(8, side, FullRows(side)), C1, C2},
    };
    for (const auto& c : cases) {
        Bitmap picture;
        std::string outcome;
        const Cost cost = Measure([&] { outcome = Outcome(c.File, picture); });
        ASSERT_EQ("loaded", outcome) << c.Name;
        EXPECT_LT(cost.CpuSeconds, MostCpuSeconds) << c.Name;
        EXPECT_LT(cost.PeakGrowthKiB, PictureKiB + MostKiBForNothing) << c.Name;
        EXPECT_EQ(side, picture.Width()) << c.Name;
        EXPECT_EQ(side, picture.Height()) << c.Name;
        for (const int x : {0, 254, 255, side - 1}) {
            EXPECT_EQ(c.Bottom, picture.Pixel(x, side - 1)) << c.Name << " x " << x;
            EXPECT_EQ(c.Above, picture.Pixel(x, side - 2)) << c.Name << " x " << x;
            EXPECT_EQ(c.Above, picture.Pixel(x, 0)) << c.Name << " x " << x;
        }
    }
}

class BmpCostFileTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        m_folder = fs::path(testing::TempDir()) /
                   ("erzfront-bmp-cost-" + name + "-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // A file of the bytes, made as large as `size` with a hole after them.
    std::string Sparse(const std::string& name, const ByteVector& bytes, std::uint64_t size) const {
        const std::string path = (m_folder / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        fs::resize_file(path, size);
        return path;
    }

    fs::path m_folder;
};

TEST_F(BmpCostFileTest, PictureFilesOfMoreThan64MiBAreRefusedUnread) {
    const ByteVector picture =
        Build({.Width = 40, .Height = 40, .BitCount = 32, .Pixels = ByteVector(40 * 40 * 4, 0x55)});
    const struct {
        const char* Name;
        std::uint64_t Size;
        std::string Outcome;
        long MostKiB;
    } cases[] = {
        {"a picture padded to 64 MiB loads", std::uint64_t{64} << 20, "loaded",
         64 * 1024 + MostKiBForNothing},
        {"a picture padded to one byte more", (std::uint64_t{64} << 20) + 1, "open error",
         MostKiBForNothing},
        {"a picture padded to 3 GB", std::uint64_t{3} << 30, "open error", MostKiBForNothing},
    };
    for (const auto& c : cases) {
        const std::string path = Sparse("padded.bmp", picture, c.Size);
        std::string outcome = "loaded";
        const Cost cost = Measure([&] {
            try {
                LoadBmp(path);
            } catch (const Error& error) {
                outcome = error.what();
            }
        });
        EXPECT_EQ(c.Outcome == "loaded" ? c.Outcome
                                        : "Datei " + path + " kann nicht geöffnet werden",
                  outcome)
            << c.Name;
        EXPECT_LT(cost.CpuSeconds, MostCpuSeconds) << c.Name;
        EXPECT_LT(cost.PeakGrowthKiB, c.MostKiB) << c.Name;
    }
}

} // namespace
} // namespace platform
