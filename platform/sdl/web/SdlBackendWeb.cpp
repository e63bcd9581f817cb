// SdlBackend in a web page: SDL binds the page's canvas and delivers its
// mouse and keys; SdlWebScreen composes the windows into that one canvas.
#include "platform/sdl/SdlBackend.h"

#include "platform/Error.h"
#include "platform/sdl/web/SdlWebScreen.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace platform {

SdlBackend::SdlBackend(TextRenderer& text) : m_text(text) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw Error(SDL_GetError());
    }
    // The game reads keys, never typed text; without text input SDL keeps
    // every key it takes from the browser (no page scrolling, no reload).
    SDL_StopTextInput();
    m_web = std::make_unique<SdlWebScreen>(m_text);
}

SdlBackend::~SdlBackend() {
    m_web.reset();
    SDL_Quit();
}

SDL_Window* SdlBackend::WindowOf(const Form&) const {
    return m_web->CanvasWindow();
}

Form* SdlBackend::FormOf(std::uint32_t) const {
    return nullptr;
}

void SdlBackend::SetScale(int scale) {
    m_scale = std::clamp(scale, 1, MaxScale);
    m_web->SetScale(m_scale);
}

int SdlBackend::ScaleOf(const Form& form) const {
    return m_web->ScaleOf(form);
}

Rect SdlBackend::WindowArea(const Form& form) const {
    return m_web->WindowArea(form);
}

void SdlBackend::OpenWindow(Form& form) {
    m_web->OpenWindow(form);
}

void SdlBackend::ShowWindow(Form& form) {
    m_web->ShowWindow(form);
}

void SdlBackend::HideWindow(Form& form) {
    m_web->HideWindow(form);
}

void SdlBackend::SetTitle(Form&) {
    // The page's title is its own.
}

void SdlBackend::Present(Form& form, const Rect& changed) {
    m_web->Present(form, changed);
}

void SdlBackend::SetCursor(Form& form, const CursorImage* cursor) {
    m_web->SetCursor(form, cursor);
}

void SdlBackend::ShowError(const std::string& caption, const std::string& text) {
    m_web->ShowError(caption, text);
}

ScreenSize SdlBackend::Screen() const {
    return m_web->Screen();
}

std::int64_t SdlBackend::NowMs() const {
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

std::uint32_t SdlBackend::ClockSeed() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    return static_cast<std::uint32_t>(ms) + static_cast<std::uint32_t>(SDL_GetTicks64());
}

bool SdlBackend::WaitEvents(Application& app, std::int64_t deadlineMs) {
    return m_web->WaitEvents(app, deadlineMs);
}

void SdlBackend::PumpEvents(Application& app) {
    m_web->PumpEvents(app);
}

} // namespace platform
