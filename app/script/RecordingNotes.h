// The comment lines a recording carries so that a replay can tell whether it
// runs on what the game ran on: one `# data` line for each file the game
// reads at start (its name, size and digest), and a `# state` line with a
// digest of the game's state about once a second of play. They are comments,
// so a reader that does not know them runs the script all the same.
#pragma once

#include "app/forms/TForm1.h"
#include "platform/Application.h"
#include "render/DataFolder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A file as a recording saw it; Size and Digest mean nothing when Missing.
struct DataFingerprint {
    std::string Name;
    bool Missing = false;
    std::uint64_t Size = 0;
    std::uint32_t Digest = 0;

    bool operator==(const DataFingerprint&) const = default;
};

// The files the game reads at start, by the names it opens them by: the level, then the pictures.
std::vector<std::string> DataFileNames();
// Whether the name is one of those, exactly: no other file is ever looked at
// for a recording's data line.
bool IsDataFileName(const std::string& name);

// The file of that name in the data folder, now; missing when it cannot be read.
DataFingerprint FingerprintOf(const render::DataFolder& data, const std::string& name);

// "# data NAME SIZE DIGEST", or "# data NAME missing".
std::string FormatDataLine(const DataFingerprint& file);
// The fingerprint a data line holds; nothing for any other line.
std::optional<DataFingerprint> ReadDataLine(const std::string& line);

// A digest of everything a dump shows of the game, but where the window
// stands on the screen, and of the random generator's state: two runs whose
// digests differ have parted.
std::uint32_t StateDigest(TForm1& form, const platform::Application& app);
// "# state DIGEST".
std::string FormatStateLine(std::uint32_t digest);
// The digest a state line holds; nothing for any other line.
std::optional<std::uint32_t> ReadStateLine(const std::string& line);

// The 32-bit FNV-1a digest of the bytes.
std::uint32_t Digest(const std::string& bytes);

} // namespace app
