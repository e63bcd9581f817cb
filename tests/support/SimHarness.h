// Runs erzfront-sim scripts for the tests, each in a temporary folder that
// holds a copy of the shipped data (pictures and level) which a test may
// change: write a level, replace or remove a picture, put a folder in its place.
#pragma once

#include "platform/Bitmap.h"
#include "support/Json.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct SimResult {
    int ExitCode = -1;
    std::string Out; // standard output and error, their lines ending in LF
    std::string Err;
    std::vector<Json> Dumps; // one per dump line, in order

    const Json& Last() const { return Dumps.back(); }
};

class SimFolder {
public:
    // A new temporary folder; with copyData, the files of data/ are copied into it.
    explicit SimFolder(bool copyData = true);
    ~SimFolder();
    SimFolder(const SimFolder&) = delete;
    SimFolder& operator=(const SimFolder&) = delete;

    std::filesystem::path Path(const std::string& name = "") const { return m_dir / name; }

    void Write(const std::string& name, const std::string& content) const;
    void WriteBitmap(const std::string& name, const platform::Bitmap& bitmap) const;
    void Remove(const std::string& name) const;
    void MakeDirectory(const std::string& name) const;

    // Runs the script in the folder; Dumps holds the parsed dump lines.
    SimResult Run(const std::string& script) const;

    // Reads a snapshot (or any BMP) the script wrote into the folder.
    platform::Bitmap ReadBitmap(const std::string& name) const;

private:
    std::filesystem::path m_dir;
};

// The dump's unit or building object for a slot; a null Json when absent.
const Json& UnitInSlot(const Json& dump, int slot);
const Json& BuildingInSlot(const Json& dump, int slot);

// The shipped data folder of the source tree.
std::filesystem::path DataDir();

// A level file from its lines, joined with CR LF.
std::string LevelText(const std::vector<std::string>& lines);

// The whole content of a file, byte for byte; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);

} // namespace testsupport
