// The page's canvas as a screen: the program's windows laid out on it as a
// desktop would (the backdrop over the page, the main window in the middle,
// the error box on top), composed and put on the canvas in device pixels,
// grown by the largest whole number at which the main window is in view.
// A resized or turned page is fitted again; the game's screen stays the one
// it started with.
#pragma once

#include "platform/Compositor.h"
#include "platform/sdl/PageFit.h"

#include <cstdint>
#include <map>
#include <vector>

struct SDL_Window;

namespace platform {

class SdlWebScreen {
public:
    // Fits the page and binds the canvas; throws Error when SDL cannot.
    explicit SdlWebScreen(const ScaleChoice& scale);
    ~SdlWebScreen();
    SdlWebScreen(const SdlWebScreen&) = delete;
    SdlWebScreen& operator=(const SdlWebScreen&) = delete;

    // The game's screen: the page's layout when the game started.
    ScreenSize Screen() const { return m_started; }
    const PageGeometry& Geometry() const { return m_page; }
    // The scale a colour cursor takes over the form, in CSS pixels.
    int CursorScale(const Form& form) const;
    // Canvas pixels per pixel of the form, in each direction.
    int CanvasPixelsPer(const Form& form) const;

    void OpenWindow(Form& form);
    void ShowWindow(Form& form);
    void HideWindow(Form& form);
    void Present(Form& form, const Rect& changed);

    // The error box's picture shown on top of everything, modal; Remove takes it away.
    Compositor::LayerId ShowDialog(const Bitmap& picture);
    void Remove(Compositor::LayerId id);

    // A canvas point on the layout (where the windows lie).
    PicturePoint ToLayout(double x, double y) const;
    // The form a press at the layout point reaches, and the point in its own
    // pixels; the window it hits keeps the moves until Release.
    Form* Press(PicturePoint at, PicturePoint& inForm);
    Form* MoveTarget(PicturePoint at, PicturePoint& inForm) const;
    void Release() { m_screen.Release(); }
    // The layer at the layout point (the top-most, or the modal one alone).
    std::optional<Compositor::LayerId> LayerAt(PicturePoint at) const {
        return m_screen.LayerAt(at.X, at.Y);
    }
    Rect AreaOf(Compositor::LayerId id) const { return m_screen.AreaOf(id); }

    // Fits a resized or turned page again and shows everything anew.
    void FollowPage();

    // Puts on the canvas what changed since the last time. The page shows
    // the canvas only while the program sleeps, so this is called just
    // before it does: what changes several times in between (a window shown,
    // painted and presented as the game starts) is put once.
    void Update();

private:
    // The most canvas pixels put on the page at once.
    static constexpr std::size_t BandCanvasPixels = 1 << 16;

    // Notes the area of the layout to be composed and put on the canvas.
    void Show(const Rect& area);
    // Composes the area of the layout and puts it on the canvas.
    void PutOnCanvas(const Rect& area);
    Form* FormOf(Compositor::LayerId id) const;
    // Tells the page where the windows lie beside the backdrop.
    void PlaceWindows() const;
    void Fit(const PageGeometry& page);

    ScaleChoice m_choice;
    PageGeometry m_page;
    ScreenSize m_started;
    Compositor m_screen;
    SDL_Window* m_canvas = nullptr;
    // The page's count of changes when it was last fitted.
    int m_pageChanges = 0;
    std::map<const Form*, Compositor::LayerId> m_layers;
    // The areas of the layout that changed since the last Update, none of
    // them overlapping another.
    std::vector<Rect> m_changed;
    // The band of the screen being put on the page, as composed, and its
    // canvas pixels, one word each with the bytes red, green, blue, alpha in
    // memory.
    Bitmap m_band;
    std::vector<std::uint32_t> m_rgba;
};

} // namespace platform
