/*
 * Finds cursors by picture address and scale, and calls SDL only when the wanted cursor differs
 * from the one last set.
 */
#include "platform/sdl/SdlCursors.h"

#include "platform/sdl/SdlPixels.h"

#include <SDL.h>

namespace platform {

SDL_Cursor* SdlCursors::CursorFor(const CursorImage& image, int scale) {
    const auto key = std::make_pair(&image, scale);
    const auto it = m_cursors.find(key);
    if (it != m_cursors.end()) {
        return it->second;
    }
    SDL_Cursor* cursor = CreateColourCursor(image, scale);
    // A null result is stored too, so creation is not tried again and Show falls back to the
    // arrow.
    m_cursors[key] = cursor;
    return cursor;
}

void SdlCursors::Show(const CursorImage* image, int scale) {
    SDL_Cursor* wanted = image != nullptr ? CursorFor(*image, scale) : nullptr;
    if (wanted == nullptr) {
        if (m_arrow == nullptr) {
            m_arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        }
        wanted = m_arrow != nullptr ? m_arrow : SDL_GetDefaultCursor();
    }
    if (wanted != m_current) {
        SDL_SetCursor(wanted);
        m_current = wanted;
    }
}

void SdlCursors::FreeAll() {
    // The destructor runs this again after the backend has shut SDL down, so with nothing left to
    // free it must make no SDL call.
    if (m_cursors.empty() && m_arrow == nullptr) {
        return;
    }
    SDL_SetCursor(SDL_GetDefaultCursor());
    for (const auto& [image, cursor] : m_cursors) {
        SDL_FreeCursor(cursor);
    }
    m_cursors.clear();
    if (m_arrow != nullptr) {
        SDL_FreeCursor(m_arrow);
        m_arrow = nullptr;
    }
    m_current = nullptr;
}

} // namespace platform
