/*
 * Builds the manual page as one string of roff source: fixed sections written with their escapes
 * in place, and between them texts the program also uses elsewhere, passed through RoffText.
 * Requests such as .TP and .SH work only at the start of a line, so every piece put in before one
 * has to end with a line break.
 */
#include "app/launch/ManPage.h"

#include "app/launch/CommandLine.h"

namespace app {

// Works one character at a time, with lineStart telling whether the next one opens a line. The
// start of the text counts as such, so ".a-b" becomes "\&.a\-b"; the \& prints nothing but keeps
// the dot from being read as a request.
std::string RoffText(const std::string& text) {
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        if (lineStart && (c == '.' || c == '\'')) {
            out += "\\&";
        }
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
        // Set after the character is handled, so a line break affects the character that follows
        // it.
        lineStart = c == '\n';
    }
    return out;
}

std::string ManPage(const std::string& version, const std::string& date) {
    std::string page = ".TH ERZFRONT 6 \"" + RoffText(date) + "\" \"Erzfront " + RoffText(version) +
                       "\" \"Games\"\n";
    page += ".SH NAME\n"
            "erzfront \\- small real\\-time strategy game: mine ore, build, fight\n"
            ".SH SYNOPSIS\n"
            ".B erzfront\n"
            "[\\fIOPTION\\fR]...\n"
            ".SH DESCRIPTION\n"
            "Erzfront is a single\\-player real\\-time strategy game in a window of\n"
            "800 \\(mu 584 pixels. Worker robots build a headquarters, power plants,\n"
            "tank and helicopter factories, mines on ore deposits and walls; power\n"
            "plants earn energy and mines earn metal, which pay for light tanks and\n"
            "light helicopters. The texts on screen are German.\n"
            ".PP\n"
            "Left click selects a unit or a building, Shift and left click adds units,\n"
            "right click sends the selected units there. Arrow keys scroll, F5 redraws\n"
            "the map. Closing the window ends the game.\n"
            ".PP\n"
            "Every game is kept as it is played: closed by mistake, killed or lost with\n"
            "the computer, it goes on where it stood with\n"
            ".B \"erzfront \\-\\-continue\"\n"
            "(the desktop entry's action \"Weiterspielen\").\n"
            ".SH OPTIONS\n";
    for (const OptionHelp& option : Options()) {
        page += ".TP\n.B " + RoffText(option.Name);
        // An empty Value marks an option without an argument; a null one would be dereferenced
        // here. Name --scale with Value N would give .B \-\-scale "\fIN\fR", the name bold and the
        // value italic. Value goes in as it stands, without RoffText.
        if (*option.Value != '\0') {
            page += std::string(" \"\\fI") + option.Value + "\\fR\"";
        }
        // The full stop is added here, so an option's Text should come without one.
        page += "\n" + RoffText(option.Text) + ".\n";
    }
    // DataSearchText has to end with a line break, or the .PP after it would print as text; the
    // same holds for KeptGamesText before .SH ENVIRONMENT.
    page += ".SH FILES\n" + RoffText(DataSearchText());
    page += ".PP\n"
            "A data folder holds the level,\n"
            ".IR lev1.dat ,\n"
            "and the nine pictures the game shows, Windows bitmaps (.bmp).\n"
            ".PP\n" +
            RoffText(KeptGamesText()) +
            ".SH ENVIRONMENT\n"
            ".TP\n"
            ".B ERZFRONT_SCALE\n"
            "The scale when \\-\\-scale is not given, a whole number from 1 to 4.\n"
            ".TP\n"
            ".B ERZFRONT_LANGUAGE\n"
            "The language of the game's texts when \\-\\-language is not given: de (German)\n"
            "or en (English).\n"
            ".TP\n"
            ".B XDG_STATE_HOME\n"
            "The folder whose erzfront folder keeps the games; ~/.local/state when unset.\n"
            ".SH EXIT STATUS\n"
            ".TP\n"
            "0\n"
            "The window was closed, or \\-\\-help was given.\n"
            ".TP\n"
            "1\n"
            "The game could not start (no display, for example).\n"
            ".TP\n"
            "2\n"
            "An option was wrong, the recording could not be created, or the\n"
            "replayed script was refused.\n";
    return page;
}

} // namespace app
