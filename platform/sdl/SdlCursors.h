// The cursors a backend shows: each colour cursor made once for its picture
// and scale and kept until the backend frees them all, and the arrow where a
// control has no cursor of its own.
#pragma once

#include "platform/Cursor.h"

#include <map>
#include <utility>

struct SDL_Cursor;

namespace platform {

class SdlCursors {
public:
    SdlCursors() = default;
    ~SdlCursors() { FreeAll(); }
    SdlCursors(const SdlCursors&) = delete;
    SdlCursors& operator=(const SdlCursors&) = delete;

    // Shows the picture grown by scale, so that it covers the same pane
    // points as the window; nullptr shows the arrow.
    void Show(const CursorImage* image, int scale);

    // Frees every cursor made, SDL's default showing again; call it before
    // SDL is shut down.
    void FreeAll();

private:
    SDL_Cursor* CursorFor(const CursorImage& image, int scale);

    std::map<std::pair<const CursorImage*, int>, SDL_Cursor*> m_cursors;
    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_current = nullptr;
};

} // namespace platform
