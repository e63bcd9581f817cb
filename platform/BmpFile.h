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
// size of the world (1000 × 800); a side of 4096 leaves room for any of them
// while a picture's pixels stay within 64 MiB.
constexpr int MaxBmpSide = 4096;

// The largest picture file read, 64 MiB: as much as the largest picture's
// pixels take in memory.
constexpr std::uint64_t MaxBmpFileBytes = std::uint64_t{MaxBmpSide} * MaxBmpSide * 4;

} // namespace platform
