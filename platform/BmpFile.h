// Reading and writing Windows BMP files.
#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Decodes a whole BMP file held in memory: 1, 4, 8, 16, 24 and 32 bits per
// pixel; uncompressed, bit fields, RLE8 and RLE4; bottom-up and top-down.
// Throws InvalidBitmapError() for anything malformed; never reads outside
// the given bytes. Each side is at most MaxBmpSide pixels, and no picture is
// made before the bytes that fill it are known to be there.
Bitmap DecodeBmp(std::span<const std::uint8_t> fileBytes);

// Reads the file by the name as given. Throws FileOpenError(name) as
// ReadWholeFile does (no regular file, larger than MaxBmpFileBytes, a failed
// read), else as DecodeBmp.
Bitmap LoadBmp(const std::string& fileName);

// Encodes a bitmap as an uncompressed bottom-up 24-bit BMP.
std::vector<std::uint8_t> EncodeBmp(const Bitmap& bitmap);

// Writes EncodeBmp's bytes; throws Error when the file cannot be written.
void SaveBmp(const Bitmap& bitmap, const std::string& fileName);

// The game's pictures are at most 64 × 64 pixels and its ground tile is the
// size of the world (1000 × 800); no picture it shows can use more than the
// world's 1000 pixels a side. A side of 2048 leaves room for any of them and
// keeps a picture's pixels within 16 MiB, so that a file of a few bytes that
// declares the largest picture costs the game, with the copies it makes of a
// picture, well under 64 MB and a second.
constexpr int MaxBmpSide = 2048;

// The largest picture file read, 64 MiB: room for any layout of the largest
// picture, padding included; more is no picture the game can use.
constexpr std::uint64_t MaxBmpFileBytes = std::uint64_t{64} << 20;

} // namespace platform
