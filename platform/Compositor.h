// Lays a program's windows onto one screen picture as a desktop does, for a
// window system that gives the program a single surface (a web page's
// canvas): where each window lies, which one the mouse reaches, and the
// screen's pixels.
#pragma once

#include "platform/Backend.h"
#include "platform/Bitmap.h"

#include <optional>
#include <vector>

namespace platform {

// Where a window lies on the screen.
enum class Placement {
    // From the screen's top-left corner over the whole screen, never scaled;
    // where the screen is larger than its picture, its fill colour shows.
    Cover,
    // Centred, grown by the scale, its top-left corner kept on the screen.
    Centre,
    // Centred at the screen's own pixels, never scaled (a message box).
    Dialog,
};

// A point in a window's own picture pixels.
struct PicturePoint {
    int X = 0;
    int Y = 0;
    bool operator==(const PicturePoint&) const = default;
};

class Compositor {
public:
    using LayerId = int;

    explicit Compositor(ScreenSize screen);

    // The screen takes a new size: every window is placed again. The caller
    // composes the whole screen afterwards.
    void SetScreen(ScreenSize screen);
    ScreenSize Size() const { return m_size; }

    // The scale of centred windows, 1 to 4; 0 (the default) picks for each
    // the largest whole number, at most 4, at which it fits the screen.
    void SetScale(int scale);

    // A new window, hidden, above every other one.
    LayerId Add(Placement placement, Color fill = colors::Black);
    void Remove(LayerId id);
    // The window's picture as the screen shows it: the caller draws into it
    // (its size sets the window's) and composes the area it changed.
    Bitmap& Picture(LayerId id);
    // Makes the window visible and raises it above every other one.
    void Show(LayerId id);
    void Hide(LayerId id);
    bool Visible(LayerId id) const;
    // While a modal window is visible the mouse reaches it alone.
    void SetModal(LayerId id, bool modal);

    int ScaleOf(LayerId id) const;
    // Where the window lies, in screen pixels (also while it is hidden).
    Rect AreaOf(LayerId id) const;
    // The screen pixels that show an area of the window's picture.
    Rect ScreenArea(LayerId id, const Rect& pictureArea) const;
    // A screen point in the window's picture pixels; left of or above the
    // window it is negative.
    PicturePoint ToPicture(LayerId id, int x, int y) const;

    // The top-most visible window at the screen point, if any; while a modal
    // window is visible, it or nothing.
    std::optional<LayerId> LayerAt(int x, int y) const;
    // A button went down at the point: the window hit takes the moves until
    // every button is up again.
    std::optional<LayerId> Press(int x, int y);
    // Every button is up.
    void Release();
    // The window that a move to the point goes to: the pressed one while a
    // button is held, else the one under the point.
    std::optional<LayerId> MoveTarget(int x, int y) const;

    // Draws the area of the screen (clipped to it) from the visible windows,
    // bottom to top, black where none lies, into out, which takes the size of
    // the area drawn (its top-left pixel is the area's); returns that area.
    // The screen itself is the caller's: a page's canvas keeps what it shows.
    Rect Compose(const Rect& area, Bitmap& out) const;

private:
    struct Layer {
        LayerId Id = 0;
        Placement Where = Placement::Centre;
        Color Fill = colors::Black;
        Bitmap Picture;
        bool Visible = false;
        bool Modal = false;
    };

    const Layer* Find(LayerId id) const;
    Layer* Find(LayerId id);
    const Layer& Get(LayerId id) const;
    int ScaleOf(const Layer& layer) const;
    Rect AreaOf(const Layer& layer) const;
    // Draws the area of the layer into out, whose top-left pixel lies at origin.
    void Draw(const Layer& layer, const Rect& area, Bitmap& out, PicturePoint origin) const;

    ScreenSize m_size;
    int m_scale = 0;
    LayerId m_nextId = 1;
    // Bottom first.
    std::vector<Layer> m_layers;
    std::optional<LayerId> m_pressed;
};

} // namespace platform
