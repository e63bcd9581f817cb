#include "support/SimHarness.h"

#include "platform/BmpFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

} // namespace

fs::path DataDir() {
    return fs::path(ERZFRONT_SOURCE_DIR) / "data";
}

SimFolder::SimFolder(bool copyData) {
    std::string pattern = (fs::temp_directory_path() / "erzfront-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    m_dir = pattern;
    if (copyData && fs::exists(DataDir())) {
        for (const auto& entry : fs::directory_iterator(DataDir())) {
            if (entry.is_regular_file()) {
                fs::copy_file(entry.path(), m_dir / entry.path().filename());
            }
        }
    }
}

SimFolder::~SimFolder() {
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
}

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

void SimFolder::MakeDirectory(const std::string& name) const {
    Remove(name);
    fs::create_directory(m_dir / name);
}

SimResult SimFolder::Run(const std::string& script) const {
    Write("script.sim", script);
    const std::string command =
        "cd " + Quoted(m_dir) + " && " + Quoted(ERZFRONT_SIM) + " script.sim > sim.out 2> sim.err";
    const int status = std::system(command.c_str());
    SimResult result;
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.Out = ReadText(m_dir / "sim.out");
    result.Err = ReadText(m_dir / "sim.err");
    std::istringstream lines(result.Out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            result.Dumps.push_back(Json::Parse(line));
        }
    }
    return result;
}

platform::Bitmap SimFolder::ReadBitmap(const std::string& name) const {
    return platform::LoadBmp((m_dir / name).string());
}

namespace {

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

std::string LevelText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace testsupport
