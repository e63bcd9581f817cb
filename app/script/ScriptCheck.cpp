/*
 * Feeds a script's lines to one parser without executing anything and turns the first refusal into
 * a diagnostic, stopping there.
 */
#include "app/script/ScriptCheck.h"

#include "app/script/ScriptLines.h"
#include "app/script/ScriptParser.h"

namespace app {

std::optional<ScriptDiagnostic> CheckScript(std::istream& script) {
    ScriptLines lines(script);
    ScriptParser parser;
    while (const auto line = lines.Next()) {
        try {
            parser.Read(*line);
        } catch (const ScriptError& error) {
            return ScriptDiagnostic{DiagnosticKind::Failure, lines.Number(),
                                    EscapeControls(error.Text())};
        }
    }
    // Asked only once the lines have run out with none refused, so a failure takes precedence over
    // this note.
    if (lines.CutOff()) {
        return CutOffNote(lines.Number());
    }
    return std::nullopt;
}

ScriptDiagnostic CutOffNote(int line) {
    return {DiagnosticKind::Note, line, "cut off before its end, not run",
            platform::Tr("Zeile %s ist abgeschnitten und wird nicht ausgeführt",
                         {std::to_string(line)})};
}

} // namespace app
