/*
 * Runs the simulator on a script in a temporary folder of its own and gathers the results. A
 * SimFolder creates the folder, its Write methods add files, Run starts the program there and
 * parses the output lines into dumps, and the destructor deletes the folder. UnitInSlot and
 * BuildingInSlot then look up entries in a dump.
 */
#include "support/SimHarness.h"

#include "platform/BmpFile.h"
#include "support/Program.h"

#include <fstream>
#include <sstream>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// The simulator's output as text with LF line ends: on Windows its text
// output ends each line with CR LF.
std::string TextLines(std::string text) {
#ifdef _WIN32
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only right before an LF: "a\r\nb\rc" becomes "a\nb\rc".
        if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') {
            lines += text[i];
        }
    }
    return lines;
#else
    return text;
#endif
}

} // namespace

fs::path DataDir() {
    return fs::path(ERZFRONT_SOURCE_DIR) / "data";
}

// Copies only the files directly in the data folder, not its subfolders. If the data folder does
// not exist, the new folder stays empty.
SimFolder::SimFolder(bool copyData) : m_dir(MakeTempFolder("erzfront-test")) {
    if (copyData && fs::exists(DataDir())) {
        for (const auto& entry : fs::directory_iterator(DataDir())) {
            if (entry.is_regular_file()) {
                fs::copy_file(entry.path(), m_dir / entry.path().filename());
            }
        }
    }
}

SimFolder::~SimFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
}

// Binary mode keeps the bytes as given, such as the CR LF ends from LevelText; an existing file is
// replaced.
void SimFolder::Write(const std::string& name, const std::string& content) const {
    std::ofstream out(m_dir / name, std::ios::binary | std::ios::trunc);
    out << content;
}

void SimFolder::WriteBitmap(const std::string& name, const platform::Bitmap& bitmap) const {
    platform::SaveBmp(bitmap, (m_dir / name).string());
}

void SimFolder::Remove(const std::string& name) const {
    std::error_code ignored;
    fs::remove_all(m_dir / name, ignored);
}

// Whatever had the name goes first, a file or a filled folder, so the result is an empty folder.
void SimFolder::MakeDirectory(const std::string& name) const {
    Remove(name);
    fs::create_directory(m_dir / name);
}

SimResult SimFolder::Run(const std::string& script) const {
    Write("script.sim", script);
    ProgramCall sim;
    sim.Arguments = {ERZFRONT_SIM, "script.sim"};
    // The script is named without a path, so it is found only because the program starts in this
    // folder.
    sim.WorkingDir = m_dir;
    sim.Output = m_dir / "sim.out";
    sim.Errors = m_dir / "sim.err";
    SimResult result;
    result.ExitCode = RunProgram(sim);
    // RunProgram has waited for the program's end, so both files are complete here.
    result.Out = TextLines(ReadText(m_dir / "sim.out"));
    result.Err = TextLines(ReadText(m_dir / "sim.err"));
    std::istringstream lines(result.Out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            // Each line that is not empty must be JSON by itself; otherwise Parse throws and Run
            // returns no result.
            result.Dumps.push_back(Json::Parse(line));
        }
    }
    return result;
}

platform::Bitmap SimFolder::ReadBitmap(const std::string& name) const {
    return platform::LoadBmp((m_dir / name).string());
}

namespace {

// Returns the first item with the slot, or a Null value if there is none. That value is static so
// the reference stays valid; a found item lives only as long as the dump it belongs to.
const Json& InSlot(const Json& list, int slot) {
    static const Json none;
    for (const Json& item : list.Items()) {
        if (item["slot"].Int() == slot) {
            return item;
        }
    }
    return none;
}

} // namespace

const Json& UnitInSlot(const Json& dump, int slot) {
    return InSlot(dump["units"], slot);
}

const Json& BuildingInSlot(const Json& dump, int slot) {
    return InSlot(dump["buildings"], slot);
}

// The last line gets its end too: "a" and "b" give "a\r\nb\r\n".
std::string LevelText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// A file that cannot be opened gives an empty text, not an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace testsupport
