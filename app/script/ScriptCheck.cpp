#include "app/script/ScriptCheck.h"

#include "app/script/ScriptLines.h"
#include "app/script/ScriptParser.h"

#include <ostream>

namespace app {

int CheckScript(std::istream& script, std::ostream& err, const std::string& program) {
    ScriptLines lines(script);
    ScriptParser parser;
    while (const auto line = lines.Next()) {
        try {
            parser.Read(*line);
        } catch (const ScriptError& error) {
            err << program << ": line " << lines.Number() << ": " << EscapeControls(error.Text())
                << '\n';
            return 2;
        }
    }
    if (lines.CutOff()) {
        err << program << ": line " << lines.Number() << ": cut off before its end, not run\n";
    }
    return 0;
}

} // namespace app
