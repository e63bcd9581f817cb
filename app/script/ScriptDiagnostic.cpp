/*
 * Words diagnostics as text and writes them to a stream.
 */
#include "app/script/ScriptDiagnostic.h"

#include <ostream>
#include <utility>

namespace app {

std::string FormatDiagnostic(const ScriptDiagnostic& diagnostic) {
    if (diagnostic.Line == 0) {
        return "note: " + diagnostic.Text;
    }
    return "line " + std::to_string(diagnostic.Line) + ": " + diagnostic.Text;
}

StreamReport::StreamReport(std::ostream& out, std::string program)
    : m_out(out), m_program(std::move(program)) {}

void StreamReport::Report(const ScriptDiagnostic& diagnostic) {
    // Flushed for each diagnostic, so that a note does not sit in the stream's buffer while the
    // run goes on.
    m_out << m_program << ": " << FormatDiagnostic(diagnostic) << '\n' << std::flush;
}

} // namespace app
