// What a script's check or run has to say about it: a note, after which the
// run goes on (a data file that differs from the recording, a state that
// parts from it, a last line cut off), or the failure of a line, where the
// run stops. Each says it once; where it goes is the reader's choice.
#pragma once

#include "platform/Message.h"

#include <iosfwd>
#include <string>

namespace app {

enum class DiagnosticKind { Note, Failure };

struct ScriptDiagnostic {
    DiagnosticKind Kind = DiagnosticKind::Note;
    // The line it is about (1-based); 0 for a note about the whole script.
    int Line = 0;
    // The words of the script language's readers (the simulator's standard
    // error, a console), English as the rest of its messages.
    std::string Text;
    // The same for a player's error box, from the game's catalogue; empty
    // where none is written (a failing line, which no game is continued past).
    platform::Message Words;

    bool operator==(const ScriptDiagnostic& other) const {
        return Kind == other.Kind && Line == other.Line && Text == other.Text;
    }
};

// "line N: TEXT", or "note: TEXT" for a note about no line: the message
// without its writer's name.
std::string FormatDiagnostic(const ScriptDiagnostic& diagnostic);

// Where a run's diagnostics go, as they arise.
class ScriptReport {
public:
    virtual ~ScriptReport() = default;
    virtual void Report(const ScriptDiagnostic& diagnostic) = 0;
};

// One line on the stream for each: "PROGRAM: line N: TEXT" (the simulator's
// standard error).
class StreamReport : public ScriptReport {
public:
    StreamReport(std::ostream& out, std::string program);
    void Report(const ScriptDiagnostic& diagnostic) override;

private:
    std::ostream& m_out;
    std::string m_program;
};

} // namespace app
