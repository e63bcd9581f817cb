/*
 * Keeps a fuzz target's relative paths working while the process runs inside a scratch copy of the
 * game's data. Command line paths are resolved against the current directory, so AnchorCommandLine
 * has to run before a FuzzFolder is built. The folder's constructor then moves the whole process
 * into the copy, and its destructor moves it back.
 */
#include "fuzz/FuzzFolder.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fuzz {

namespace {

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "erzfront-fuzz-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it gets a writable copy that ends in a
    // null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        throw std::filesystem::filesystem_error("cannot make a scratch folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    }
    return name.data();
}

// The options whose values name a file, a folder or a file name prefix.
constexpr std::array<std::string_view, 5> PathOptions{
    "-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-features_dir=",
    "-merge_control_file="};

std::string Absolute(std::string_view path) {
    // Not canonical: a trailing slash, which makes a prefix a folder, stays.
    return (std::filesystem::current_path() / path).string();
}

std::string AnchoredArgument(const std::string& argument) {
    if (!argument.starts_with("-")) {
        return Absolute(argument);
    }
    for (const std::string_view option : PathOptions) {
        // An option with nothing after the equals sign passes unchanged. Started in /work,
        // "-dict=a.txt" becomes "-dict=/work/a.txt".
        if (argument.starts_with(option) && argument.size() > option.size()) {
            return std::string(option) + Absolute(argument.substr(option.size()));
        }
    }
    return argument;
}

} // namespace

void AnchorCommandLine(int* argc, char*** argv) {
    // The new command line lives as long as the process, as libFuzzer expects.
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    arguments.assign(*argv, *argv + *argc);
    bool hasArtifactPrefix = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        hasArtifactPrefix = hasArtifactPrefix || arguments[i].starts_with("-artifact_prefix=");
        arguments[i] = AnchoredArgument(arguments[i]);
    }
    if (!hasArtifactPrefix) {
        // Joining an empty path leaves a trailing slash, as in "/work/", so the prefix names a
        // folder.
        arguments.insert(arguments.begin() + 1, "-artifact_prefix=" + Absolute(""));
    }
    // Pointers are taken only after the insertion, which may move the strings and their
    // characters.
    pointers.clear();
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = pointers.data();
}

FuzzFolder::FuzzFolder()
    : m_previous(std::filesystem::current_path()), m_path(MakeTemporaryFolder()) {
    for (const auto& entry : std::filesystem::directory_iterator(ERZFRONT_DATA_DIR)) {
        if (entry.is_regular_file()) {
            std::filesystem::copy_file(entry.path(), m_path / entry.path().filename());
        }
    }
    std::filesystem::current_path(m_path);
}

FuzzFolder::~FuzzFolder() {
    std::error_code ignored;
    // Leaves the folder before deleting it. The error_code overloads keep file system failures
    // from throwing out of the destructor.
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace fuzz
