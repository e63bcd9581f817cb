/*
 * Turns the text of a recording back into a running game. The text is first loaded and checked: it
 * must not be empty, must begin with RecordingMark and must pass CheckScript, and it comes back
 * with its snap and dump lines commented out. Restore feeds that text to the runner through
 * ProgressBuffer and then hands the application to the live backend. Run carries on with the
 * runner's session, so Restore has to come first. A refused text reaches the caller as a
 * ContinueError.
 */
#include "app/ContinuedGame.h"

#include "app/script/ScriptCheck.h"
#include "app/script/ScriptParser.h"
#include "platform/Utf8Names.h"

#include <fstream>
#include <functional>
#include <streambuf>

namespace app {

namespace {

// Hands out a script held in memory in blocks, and tells at each block how
// far the reading has come: the runner reads its lines through it.
class ProgressBuffer : public std::streambuf {
public:
    // The text is held by reference and must outlive the buffer; Restore passes its own m_script.
    ProgressBuffer(const std::string& text, std::function<void(double)> progress)
        : m_text(text), m_progress(std::move(progress)) {}

protected:
    int_type underflow() override {
        if (m_next >= m_text.size()) {
            return traits_type::eof();
        }
        // The fraction counts what was handed out before this block, so it starts at 0 and never
        // reaches 1: a text of 40000 bytes reports 0, about 0.41 and about 0.82.
        m_progress(static_cast<double>(m_next) / static_cast<double>(m_text.size()));
        const std::size_t size = std::min(Block, m_text.size() - m_next);
        // The stream reads straight from the text without a copy; the cast is there because setg
        // takes non-const pointers.
        char* begin = const_cast<char*>(m_text.data()) + m_next;
        setg(begin, begin, begin + size);
        m_next += size;
        return traits_type::to_int_type(*begin);
    }

private:
    static constexpr std::size_t Block = 16384;
    const std::string& m_text;
    std::function<void(double)> m_progress;
    std::size_t m_next = 0;
};

// The line as a comment when it would write a file or print.
bool WritesOutside(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    // The look at four letters spares other lines the splitting. The whole first word decides
    // afterwards, so a longer word that merely starts with snap does not count.
    if (first == std::string::npos ||
        (line.compare(first, 4, "snap") != 0 && line.compare(first, 4, "dump") != 0)) {
        return false;
    }
    const std::vector<std::string> words = SplitScriptLine(line);
    return !words.empty() && (words[0] == "snap" || words[0] == "dump");
}

// Lines are commented out, not dropped, so every line keeps its number: "snap a" becomes "# snap
// a".
std::string Harmless(const std::string& script) {
    std::string result;
    result.reserve(script.size());
    std::size_t begin = 0;
    while (begin < script.size()) {
        std::size_t end = script.find('\n', begin);
        end = end == std::string::npos ? script.size() : end + 1;
        const std::string line = script.substr(begin, end - begin);
        if (WritesOutside(line)) {
            result += "# ";
        }
        result += line;
        begin = end;
    }
    return result;
}

} // namespace

std::string LoadKeptGame(const std::string& path) {
    std::ifstream file(platform::PathFromUtf8(path), std::ios::binary);
    if (!file) {
        throw ContinueError(path + ": cannot be opened");
    }
    std::ostringstream content;
    content << file.rdbuf();
    // An empty file leaves the text empty, which CheckKeptGame refuses by name.
    return CheckKeptGame(content.str(), path);
}

std::string CheckKeptGame(const std::string& text, const std::string& name) {
    if (text.empty()) {
        throw ContinueError(name + ": is empty, there is no game in it");
    }
    if (text.rfind(RecordingMark, 0) != 0) {
        throw ContinueError(name + ": is not a recording of the game");
    }
    std::istringstream in(text);
    // A last line cut off is the run's to note when it gets there.
    if (const auto found = CheckScript(in); found && found->Kind == DiagnosticKind::Failure) {
        throw ContinueError(name + ": " + FormatDiagnostic(*found));
    }
    return Harmless(text);
}

ContinuedGame::ContinuedGame(platform::Backend& screen, const render::DataFolder& data,
                             std::string script, std::string name)
    : m_backend(screen), m_clock(m_backend), m_notes(std::move(name)),
      m_runner(m_out, m_notes, m_clock, data), m_script(std::move(script)) {}

ContinuedGame::~ContinuedGame() = default;

bool ContinuedGame::Restore() {
    ProgressBuffer buffer(m_script, [this](double fraction) {
        // The first block is read before any line has run, so there may be no application yet to
        // show progress on.
        if (platform::Application* app = m_runner.App()) {
            m_backend.ShowProgress(*app, fraction);
        }
    });
    std::istream in(&buffer);
    m_runner.Run(in);
    if (m_runner.App() == nullptr) {
        // The game died while it started: it starts now, as it did then.
        m_startedHere = true;
        m_runner.Execute("start");
    }
    platform::Application& app = *m_runner.App();
    app.SetInputFeed(nullptr);
    m_backend.GoLive(app);
    // False tells the caller that the application has already ended.
    return !app.Terminated();
}

int ContinuedGame::Run() {
    m_runner.Session()->Run();
    return 0;
}

} // namespace app
