// Writes the game's manual page to standard output, for the build to install:
// erzfront-manpage VERSION DATE.
#include "app/launch/ManPage.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: erzfront-manpage VERSION DATE\n", stderr);
        return 2;
    }
    std::fputs(app::ManPage(argv[1], argv[2]).c_str(), stdout);
    return std::ferror(stdout) ? 1 : 0;
}
