// The translations compiled into the game: one table for each catalogue in
// po/, written at build time by scripts/po.py (the German texts are the ids
// and need none).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace app {

struct CatalogueEntry {
    std::string_view Id;
    std::string_view Text;
};

struct Catalogue {
    std::string_view Code;
    const CatalogueEntry* Entries;
    std::size_t Count;
    // Whether the code is named where the choices are listed; the
    // pseudo-language for checking the catalogue is not.
    bool Listed;
};

// Every catalogue the build found; the generated file defines them.
extern const std::span<const Catalogue> Catalogues;

} // namespace app
