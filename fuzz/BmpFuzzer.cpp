// Feeds arbitrary bytes to the BMP reader. A malformed file must end in
// platform::Error and nothing else; a file that decodes must survive a round
// trip through the writer unchanged.
#include "platform/BmpFile.h"
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

std::uint32_t ReadLe(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | p[i];
    }
    return value;
}

// A few bytes of run-length codes may describe a 16384 × 16384 picture that
// the reader rightly accepts, and filling a gigabyte for each such input would
// slow the search to a crawl. Those inputs are skipped; the size checks
// themselves are covered by the unit tests.
bool IsHugeRunLengthPicture(const std::uint8_t* data, std::size_t size) {
    if (size < 34 || ReadLe(data + 14, 4) < 40) {
        return false;
    }
    const std::uint32_t compression = ReadLe(data + 30, 4);
    if (compression != 1 && compression != 2) {
        return false;
    }
    const std::int64_t width = static_cast<std::int32_t>(ReadLe(data + 18, 4));
    const std::int64_t height = static_cast<std::int32_t>(ReadLe(data + 22, 4));
    return width * height > (std::int64_t{1} << 20);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (IsHugeRunLengthPicture(data, size)) {
        return -1; // keeps the input out of the corpus
    }
    platform::Bitmap picture;
    try {
        picture = platform::DecodeBmp({data, size});
    } catch (const platform::Error&) {
        return 0;
    }
    if (picture.Width() < 1 || picture.Height() < 1 || picture.Width() > platform::MaxBmpSide ||
        picture.Height() > platform::MaxBmpSide) {
        std::abort();
    }
    if (platform::DecodeBmp(platform::EncodeBmp(picture)) != picture) {
        std::abort();
    }
    return 0;
}
