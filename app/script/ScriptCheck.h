// Checks a whole script without running it: every line is read as the
// runner reads it, so a script that passes runs without a script error
// (a dump or snapshot that cannot be written aside).
#pragma once

#include <iosfwd>
#include <string>

namespace app {

// Returns the status a run would end with for a malformed line (2) or 0, and
// writes to err what the run would write about the script's form: the
// malformed line, or a recording's cut-off last line. program names the
// messages' writer.
int CheckScript(std::istream& script, std::ostream& err, const std::string& program);

} // namespace app
