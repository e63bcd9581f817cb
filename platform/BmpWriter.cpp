/*
 * Turns a Bitmap into the bytes of a 24-bit BMP and writes them to a file, the whole image being
 * encoded in memory before the target is opened. A failure to open or to write the file reaches
 * the caller as an Error naming it.
 */
#include "platform/BmpFile.h"
#include "platform/Error.h"
#include "platform/Utf8Names.h"

#include <fstream>

namespace platform {

namespace {

// Shifting the value out lowest byte first gives the order BMP needs whatever the machine's own
// is: 54 in four bytes becomes 54, 0, 0, 0.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

} // namespace

std::vector<std::uint8_t> EncodeBmp(const Bitmap& bitmap) {
    const std::uint32_t width = static_cast<std::uint32_t>(bitmap.Width());
    const std::uint32_t height = static_cast<std::uint32_t>(bitmap.Height());
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets a stride
    // of 16, a width of 4 needs 12 and stays at 12.
    const std::uint32_t stride = (width * 3 + 3) & ~3u;
    const std::uint32_t imageSize = stride * height;
    const std::uint32_t offset = 14 + 40;

    std::vector<std::uint8_t> out;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutLe(out, offset + imageSize, 4);
    PutLe(out, 0, 4);
    PutLe(out, offset, 4);
    PutLe(out, 40, 4);
    PutLe(out, width, 4);
    // A positive height declares the rows bottom-up, so the pixel loop below must start with the
    // last row.
    PutLe(out, height, 4);
    PutLe(out, 1, 2);
    PutLe(out, 24, 2);
    PutLe(out, 0, 4);
    PutLe(out, imageSize, 4);
    PutLe(out, 3780, 4); // 96 dpi
    PutLe(out, 3780, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        const Color* row = bitmap.Row(y);
        for (std::uint32_t x = 0; x < width; ++x) {
            out.push_back(static_cast<std::uint8_t>(BlueOf(row[x])));
            out.push_back(static_cast<std::uint8_t>(GreenOf(row[x])));
            out.push_back(static_cast<std::uint8_t>(RedOf(row[x])));
        }
        for (std::uint32_t pad = width * 3; pad < stride; ++pad) {
            out.push_back(0);
        }
    }
    return out;
}

void SaveBmp(const Bitmap& bitmap, const std::string& fileName) {
    const std::vector<std::uint8_t> bytes = EncodeBmp(bitmap);
    // Opening truncates, so the old contents of an existing file are gone even if the write then
    // fails.
    std::ofstream file(PathFromUtf8(fileName), std::ios::binary | std::ios::trunc);
    if (!file) {
        throw Error(Tr("Datei %s kann nicht erstellt werden", {fileName}));
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // What still sits in the stream's buffer reaches the disk only here: a
    // full disk shows itself no earlier.
    file.close();
    if (!file) {
        throw Error(Tr("Datei %s kann nicht geschrieben werden", {fileName}));
    }
}

} // namespace platform
