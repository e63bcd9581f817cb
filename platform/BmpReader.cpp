#include "platform/BmpFile.h"
#include "platform/Error.h"
#include "platform/WholeFile.h"

#include <algorithm>
#include <array>
#include <bit>

// Reads Windows BMP files. Every size and offset taken from the file is
// checked against the bytes at hand before it is used, in 64-bit arithmetic,
// so that no file can make the reader look outside them. Pixels that an RLE
// image never writes (skipped by a delta, an early end of line or end of
// bitmap) get the colour of palette entry 0.

namespace platform {

namespace {

constexpr std::uint32_t CompressionRgb = 0;
constexpr std::uint32_t CompressionRle8 = 1;
constexpr std::uint32_t CompressionRle4 = 2;
constexpr std::uint32_t CompressionBitFields = 3;
constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;

void Require(bool condition) {
    if (!condition) {
        throw InvalidBitmapError();
    }
}

// Little-endian reads at an offset; each checks that its bytes are there.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t Size() const { return m_bytes.size(); }
    bool Has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    std::uint8_t U8(std::uint64_t offset) const {
        Require(Has(offset, 1));
        return m_bytes[offset];
    }
    std::uint16_t U16(std::uint64_t offset) const {
        Require(Has(offset, 2));
        return static_cast<std::uint16_t>(m_bytes[offset] | (m_bytes[offset + 1] << 8));
    }
    std::uint32_t U32(std::uint64_t offset) const {
        Require(Has(offset, 4));
        return static_cast<std::uint32_t>(U16(offset)) |
               (static_cast<std::uint32_t>(U16(offset + 2)) << 16);
    }
    // The bytes from offset on, which the caller has checked with Has().
    const std::uint8_t* At(std::uint64_t offset) const { return m_bytes.data() + offset; }

private:
    std::span<const std::uint8_t> m_bytes;
};

// One colour channel of a bit-field pixel: its mask, shifted down to bit 0,
// and scaled to 0..255.
struct Channel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    std::uint32_t Max = 0;

    explicit Channel(std::uint32_t mask = 0)
        : Mask(mask), Shift(mask ? std::countr_zero(mask) : 0), Max(mask >> Shift) {}

    int Of(std::uint32_t pixel) const {
        const std::uint64_t value = (pixel & Mask) >> Shift;
        return static_cast<int>((value * 255 + Max / 2) / Max);
    }
};

struct Header {
    std::uint32_t DataOffset = 0;
    std::uint32_t HeaderSize = 0;
    std::int64_t Width = 0;
    std::int64_t Height = 0; // always positive; TopDown tells the row order
    bool TopDown = false;
    int BitCount = 0;
    std::uint32_t Compression = CompressionRgb;
    std::uint32_t ColoursUsed = 0;
    std::array<std::uint32_t, 4> Masks{}; // red, green, blue, alpha
    std::uint64_t PaletteOffset = 0;
};

void ReadCoreHeader(const Bytes& bytes, Header& header) {
    header.Width = bytes.U16(FileHeaderSize + 4);
    header.Height = bytes.U16(FileHeaderSize + 6);
    Require(bytes.U16(FileHeaderSize + 8) == 1);
    header.BitCount = bytes.U16(FileHeaderSize + 10);
    // The core format knows neither compression nor bit fields.
    Require(header.BitCount == 1 || header.BitCount == 4 || header.BitCount == 8 ||
            header.BitCount == 24);
    header.PaletteOffset = FileHeaderSize + CoreHeaderSize;
}

void ReadInfoHeader(const Bytes& bytes, Header& header) {
    const std::uint64_t base = FileHeaderSize;
    header.Width = static_cast<std::int32_t>(bytes.U32(base + 4));
    const std::int32_t height = static_cast<std::int32_t>(bytes.U32(base + 8));
    // The most negative height has no positive counterpart.
    Require(height != INT32_MIN);
    header.TopDown = height < 0;
    header.Height = height < 0 ? -std::int64_t{height} : height;
    Require(bytes.U16(base + 12) == 1);
    header.BitCount = bytes.U16(base + 14);
    header.Compression = bytes.U32(base + 16);
    header.ColoursUsed = bytes.U32(base + 32);
    header.PaletteOffset = base + header.HeaderSize;
    if (header.Compression != CompressionBitFields) {
        return;
    }
    // A plain info header is followed by the three masks; the later header
    // versions hold them (and the alpha mask) themselves.
    const std::uint64_t masks = base + InfoHeaderSize;
    const int count = header.HeaderSize == InfoHeaderSize || header.HeaderSize == 52 ? 3 : 4;
    for (int i = 0; i < count; ++i) {
        header.Masks[i] = bytes.U32(masks + 4 * static_cast<std::uint64_t>(i));
    }
    if (header.HeaderSize == InfoHeaderSize) {
        header.PaletteOffset += 12;
    }
}

void CheckFormat(const Header& header) {
    Require(header.Width >= 1 && header.Width <= MaxBmpSide);
    Require(header.Height >= 1 && header.Height <= MaxBmpSide);
    const int bits = header.BitCount;
    Require(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
    switch (header.Compression) {
    case CompressionRgb:
        break;
    case CompressionRle8:
    case CompressionRle4:
        Require(bits == (header.Compression == CompressionRle8 ? 8 : 4));
        Require(!header.TopDown);
        break;
    case CompressionBitFields:
        Require(bits == 16 || bits == 32);
        break;
    default:
        Require(false);
    }
}

void CheckMasks(const Header& header) {
    if (header.Compression != CompressionBitFields) {
        return;
    }
    const std::uint32_t pixelBits =
        header.BitCount == 32 ? 0xFFFFFFFFu : (1u << header.BitCount) - 1;
    std::uint32_t seen = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t mask = header.Masks[i];
        // Red, green and blue must each have bits; none may share a bit or
        // lie outside the pixel.
        Require(i == 3 || mask != 0);
        Require((mask & seen) == 0 && (mask & ~pixelBits) == 0);
        seen |= mask;
    }
}

Header ReadHeader(const Bytes& bytes) {
    Require(bytes.Has(0, FileHeaderSize + 4));
    Require(bytes.U8(0) == 'B' && bytes.U8(1) == 'M');
    Header header;
    header.DataOffset = bytes.U32(10);
    header.HeaderSize = bytes.U32(FileHeaderSize);
    const std::uint32_t size = header.HeaderSize;
    Require(size == CoreHeaderSize || size == InfoHeaderSize || size == 52 || size == 56 ||
            size == 108 || size == 124);
    Require(bytes.Has(FileHeaderSize, size));
    if (size == CoreHeaderSize) {
        ReadCoreHeader(bytes, header);
    } else {
        ReadInfoHeader(bytes, header);
    }
    CheckFormat(header);
    CheckMasks(header);
    Require(header.DataOffset >= header.PaletteOffset && header.DataOffset < bytes.Size());
    return header;
}

std::vector<Color> ReadPalette(const Bytes& bytes, const Header& header) {
    if (header.BitCount > 8) {
        return {};
    }
    const std::uint32_t full = 1u << header.BitCount;
    const bool core = header.HeaderSize == CoreHeaderSize;
    const std::uint32_t count = core || header.ColoursUsed == 0 ? full : header.ColoursUsed;
    Require(count <= full);
    const std::uint64_t entrySize = core ? 3 : 4;
    // The palette lies between the headers and the pixel data.
    Require(header.PaletteOffset + count * entrySize <= header.DataOffset);
    std::vector<Color> palette(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = bytes.At(header.PaletteOffset + i * entrySize);
        palette[i] = Rgb(entry[2], entry[1], entry[0]);
    }
    return palette;
}

Color PaletteColour(const std::vector<Color>& palette, unsigned index) {
    Require(index < palette.size());
    return palette[index];
}

void DecodeIndexedRow(const std::uint8_t* in, int bits, const std::vector<Color>& palette,
                      Color* out, int width) {
    const unsigned mask = (1u << bits) - 1;
    for (int x = 0; x < width; ++x) {
        const std::size_t bit = static_cast<std::size_t>(x) * bits;
        const int shift = 8 - bits - static_cast<int>(bit % 8);
        out[x] = PaletteColour(palette, (in[bit / 8] >> shift) & mask);
    }
}

std::array<Channel, 3> ChannelsOf(const Header& header) {
    if (header.Compression == CompressionBitFields) {
        return {Channel(header.Masks[0]), Channel(header.Masks[1]), Channel(header.Masks[2])};
    }
    if (header.BitCount == 16) {
        return {Channel(0x7C00), Channel(0x03E0), Channel(0x001F)};
    }
    return {Channel(0xFF0000), Channel(0x00FF00), Channel(0x0000FF)};
}

void DecodeFieldRow(const std::uint8_t* in, int bits, const std::array<Channel, 3>& channels,
                    Color* out, int width) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t pixel = 0;
        if (bits == 16) {
            const std::uint8_t* p = in + 2 * static_cast<std::size_t>(x);
            pixel = static_cast<std::uint32_t>(p[0] | (p[1] << 8));
        } else {
            const std::uint8_t* p = in + 4 * static_cast<std::size_t>(x);
            pixel = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                    (static_cast<std::uint32_t>(p[2]) << 16) |
                    (static_cast<std::uint32_t>(p[3]) << 24);
        }
        out[x] = Rgb(channels[0].Of(pixel), channels[1].Of(pixel), channels[2].Of(pixel));
    }
}

Bitmap DecodeUncompressed(const Bytes& bytes, const Header& header,
                          const std::vector<Color>& palette) {
    const std::uint64_t stride = ((header.Width * header.BitCount + 31) / 32) * 4;
    Require(bytes.Has(header.DataOffset, stride * header.Height));
    const int width = static_cast<int>(header.Width);
    const int height = static_cast<int>(header.Height);
    const std::array<Channel, 3> channels = ChannelsOf(header);
    Bitmap bitmap(width, height);
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const std::uint8_t* in = bytes.At(header.DataOffset + fileRow * stride);
        Color* out = bitmap.Row(header.TopDown ? fileRow : height - 1 - fileRow);
        if (header.BitCount <= 8) {
            DecodeIndexedRow(in, header.BitCount, palette, out, width);
        } else if (header.BitCount == 24) {
            for (int x = 0; x < width; ++x, in += 3) {
                out[x] = Rgb(in[2], in[1], in[0]);
            }
        } else {
            DecodeFieldRow(in, header.BitCount, channels, out, width);
        }
    }
    return bitmap;
}

// Walks the run-length codes of an RLE8 or RLE4 image, bottom row first, and
// writes the pixels into the target when there is one. A walk without a
// target only checks the codes: it throws where a walk with one would.
class RleWalker {
public:
    RleWalker(const Bytes& bytes, const Header& header, const std::vector<Color>& palette,
              Bitmap* target)
        : m_bytes(bytes), m_palette(palette), m_target(target), m_fourBit(header.BitCount == 4),
          m_width(static_cast<int>(header.Width)), m_height(static_cast<int>(header.Height)),
          m_position(header.DataOffset) {}

    void Walk() {
        // The loop ends at the end-of-bitmap code; running out of bytes
        // before it throws from the reads.
        for (;;) {
            const int count = m_bytes.U8(m_position);
            const int value = m_bytes.U8(m_position + 1);
            m_position += 2;
            if (count > 0) {
                Run(count, value);
            } else if (value == 0) {
                Require(m_y < m_height);
                m_x = 0;
                ++m_y;
            } else if (value == 1) {
                return;
            } else if (value == 2) {
                Delta();
            } else {
                Absolute(value);
            }
        }
    }

private:
    // How many of a run's pixels fit in the current row from the current
    // column; the rest are dropped, as other readers drop them (ImageMagick
    // pads every row's runs to a multiple of four pixels). The run must
    // start inside the picture's rows.
    int Fit(int count) {
        Require(m_y < m_height);
        return std::min(count, m_width - m_x);
    }

    // Where the next pixels go, or null when only checking.
    Color* Out() const {
        return m_target != nullptr ? m_target->Row(m_height - 1 - m_y) + m_x : nullptr;
    }

    void Run(int count, int value) {
        const Color pair[2] = {PaletteColour(m_palette, m_fourBit ? value >> 4 : value),
                               PaletteColour(m_palette, m_fourBit ? value & 0x0F : value)};
        const int fit = Fit(count);
        if (Color* out = Out()) {
            for (int i = 0; i < fit; ++i) {
                out[i] = pair[i & 1];
            }
        }
        m_x += fit;
    }

    void Delta() {
        const int dx = m_bytes.U8(m_position);
        const int dy = m_bytes.U8(m_position + 1);
        m_position += 2;
        Require(dx <= m_width - m_x && dy <= m_height - m_y);
        m_x += dx;
        m_y += dy;
    }

    void Absolute(int count) {
        // The pixels are stored as they are, padded to a whole 16-bit word.
        // Every stored index must name a colour, even of a pixel dropped.
        const std::uint64_t dataBytes = m_fourBit ? (count + 1) / 2 : count;
        Require(m_bytes.Has(m_position, dataBytes));
        const std::uint8_t* in = m_bytes.At(m_position);
        const int fit = Fit(count);
        Color* out = Out();
        for (int i = 0; i < count; ++i) {
            const unsigned index = !m_fourBit ? in[i] : (i & 1) ? in[i / 2] & 0x0F : in[i / 2] >> 4;
            const Color colour = PaletteColour(m_palette, index);
            if (out != nullptr && i < fit) {
                out[i] = colour;
            }
        }
        m_x += fit;
        m_position += dataBytes + (dataBytes & 1);
    }

    const Bytes& m_bytes;
    const std::vector<Color>& m_palette;
    Bitmap* m_target;
    bool m_fourBit;
    int m_width;
    int m_height;
    std::uint64_t m_position;
    int m_x = 0;
    int m_y = 0;
};

// The codes are walked once to check them before the picture is made: a few
// bytes of codes may declare the largest picture, and bad ones must not cost
// a buffer of its size. Pixels that no code writes keep palette colour 0.
Bitmap DecodeRle(const Bytes& bytes, const Header& header, const std::vector<Color>& palette) {
    RleWalker(bytes, header, palette, nullptr).Walk();
    Bitmap bitmap(static_cast<int>(header.Width), static_cast<int>(header.Height));
    bitmap.Fill(PaletteColour(palette, 0));
    RleWalker(bytes, header, palette, &bitmap).Walk();
    return bitmap;
}

} // namespace

Bitmap DecodeBmp(std::span<const std::uint8_t> fileBytes) {
    const Bytes bytes(fileBytes);
    const Header header = ReadHeader(bytes);
    const std::vector<Color> palette = ReadPalette(bytes, header);
    if (header.Compression == CompressionRle8 || header.Compression == CompressionRle4) {
        return DecodeRle(bytes, header, palette);
    }
    return DecodeUncompressed(bytes, header, palette);
}

Bitmap LoadBmp(const std::string& fileName) {
    const std::string bytes = ReadWholeFile(fileName, MaxBmpFileBytes);
    return DecodeBmp({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

} // namespace platform
