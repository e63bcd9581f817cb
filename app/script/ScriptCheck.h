// Checks a whole script without running it: every line is read as the
// runner reads it, so a script that passes runs without a script error
// (a dump or snapshot that cannot be written aside).
#pragma once

#include "app/script/ScriptDiagnostic.h"

#include <iosfwd>
#include <optional>

namespace app {

// What a run would say about the script's form: the first malformed line
// (a failure, the run would stop there), else a recording's last line cut
// off before its end (a note, the run goes on without it); nothing for a
// script that is well formed throughout.
std::optional<ScriptDiagnostic> CheckScript(std::istream& script);

// The note for a last line cut off before its end, which is not run.
ScriptDiagnostic CutOffNote(int line);

} // namespace app
