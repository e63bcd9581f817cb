// erzfront-art ROOT: draws every picture of the game, rasterises its glyphs
// and writes them below the source tree ROOT. The output depends on nothing
// but this program and the font file it reads, so a second run writes the
// same bytes.
#include "ArtFiles.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: erzfront-art ROOT\n";
        return 2;
    }
    try {
        art::WriteArtFiles(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "erzfront-art: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
