// The folder the game's own files (the level and the nine pictures) are read
// from. The game names them by their bare names, and so do its messages
// ("Datei boden.bmp kann nicht geöffnet werden"), wherever the folder is;
// every other file name the player gives means the player's own folder.
#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace render {

class DataFolder {
public:
    // The working folder: the files are opened by their bare names.
    DataFolder() = default;
    explicit DataFolder(const std::filesystem::path& folder);

    // The name the file is opened by (UTF-8, on Windows too).
    std::string PathOf(const std::string& name) const;

    // The bytes of the file, at most maxBytes; throws FileOpenError with the
    // bare name, as ReadWholeFile does with the name it is given.
    std::string Read(const std::string& name, std::uint64_t maxBytes) const;

    // The picture in the file; throws as Read, then as DecodeBmp.
    platform::Bitmap Picture(const std::string& name) const;

    // The folder in UTF-8; empty for the working folder.
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
};

} // namespace render
