// Feeds arbitrary bytes to the BMP reader. A malformed file must end in
// platform::Error and nothing else; a file that decodes must survive a round
// trip through the writer unchanged. scripts/fuzz.sh runs it with a memory
// limit, so that a file costing far more than the picture it shows is found.
#include "platform/BmpFile.h"
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The round trip of a larger picture checks nothing that a small one does
// not, and would triple the memory of a picture at the side limit.
constexpr long MostRoundTripPixels = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
    if (long{picture.Width()} * picture.Height() <= MostRoundTripPixels &&
        platform::DecodeBmp(platform::EncodeBmp(picture)) != picture) {
        std::abort();
    }
    return 0;
}
