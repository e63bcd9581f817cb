// A scratch folder holding a copy of the shipped data, made the working
// directory of the fuzz target, because the game opens its level and picture
// files by bare name there.
#pragma once

#include <filesystem>

namespace fuzz {

// Rewrites libFuzzer's command line, before the folder changes the working
// directory, so that it still names the same files afterwards: inputs, corpus
// folders and the options that name files become absolute, and crashing
// inputs go to the starting directory unless -artifact_prefix says otherwise.
// For a target's LLVMFuzzerInitialize, which may change the command line.
void AnchorCommandLine(int* argc, char*** argv);

class FuzzFolder {
public:
    // Makes the folder under the system's temporary folder, copies every file
    // of the shipped data folder into it and changes into it.
    FuzzFolder();
    // Changes back and removes the folder with everything in it.
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

} // namespace fuzz
