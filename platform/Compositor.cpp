/*
 * Keeps the program's windows as one list of layers, bottom first, and derives each window's place
 * from the screen size, the scale and its picture's size. Places are worked out afresh at each
 * call, so a resized picture or screen takes effect at once. Mouse input runs through Press,
 * MoveTarget and Release, which share the pressed window, while ToPicture turns screen points into
 * picture pixels. Compose paints the visible layers over one another into the caller's bitmap.
 */
#include "platform/Compositor.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

// Division that rounds towards minus infinity: a point left of or above a
// window belongs to the block before its first pixel, not to that pixel.
int FloorDivide(int value, int divisor) {
    // The divisor must be positive. With divisor 2, -1 and -2 give -1 and -3 gives -2, where plain
    // division would turn -1 into 0.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

Compositor::Compositor(ScreenSize screen) {
    SetScreen(screen);
}

void Compositor::SetScreen(ScreenSize screen) {
    // A negative size becomes zero, which leaves Compose nothing to draw.
    m_size = ScreenSize{std::max(screen.Width, 0), std::max(screen.Height, 0)};
}

void Compositor::SetScale(int scale) {
    m_scale = std::clamp(scale, 0, MaxScale);
}

Compositor::LayerId Compositor::Add(Placement placement, Color fill) {
    Layer layer;
    layer.Id = m_nextId++;
    layer.Where = placement;
    layer.Fill = fill;
    // The end of the list is the top. Ids count up and are not handed out again, so the id of a
    // removed window matches no later one.
    m_layers.push_back(std::move(layer));
    return m_layers.back().Id;
}

void Compositor::Remove(LayerId id) {
    std::erase_if(m_layers, [id](const Layer& layer) { return layer.Id == id; });
    // A window that goes away must give up the mouse, or Press and MoveTarget would keep returning
    // its id until Release.
    if (m_pressed == id) {
        m_pressed.reset();
    }
}

const Compositor::Layer* Compositor::Find(LayerId id) const {
    const auto it = std::find_if(m_layers.begin(), m_layers.end(),
                                 [id](const Layer& layer) { return layer.Id == id; });
    return it == m_layers.end() ? nullptr : &*it;
}

Compositor::Layer* Compositor::Find(LayerId id) {
    return const_cast<Layer*>(static_cast<const Compositor*>(this)->Find(id));
}

const Compositor::Layer& Compositor::Get(LayerId id) const {
    const Layer* layer = Find(id);
    if (layer == nullptr) {
        throw std::invalid_argument("no window " + std::to_string(id) + " on the screen");
    }
    return *layer;
}

Bitmap& Compositor::Picture(LayerId id) {
    // The reference points into the layer list. Fetch it again after Add, Remove or Show, which
    // may move the layers in memory or reorder them.
    return const_cast<Layer&>(Get(id)).Picture;
}

void Compositor::Show(LayerId id) {
    const auto it = std::find_if(m_layers.begin(), m_layers.end(),
                                 [id](const Layer& layer) { return layer.Id == id; });
    if (it == m_layers.end()) {
        return;
    }
    // The other windows keep their order: showing A in A, B, C gives B, C, A.
    it->Visible = true;
    // Raised: moved to the end of the list, the top.
    std::rotate(it, it + 1, m_layers.end());
}

void Compositor::Hide(LayerId id) {
    if (Layer* layer = Find(id)) {
        layer->Visible = false;
        if (m_pressed == id) {
            m_pressed.reset();
        }
    }
}

bool Compositor::Visible(LayerId id) const {
    const Layer* layer = Find(id);
    return layer != nullptr && layer->Visible;
}

void Compositor::SetModal(LayerId id, bool modal) {
    if (Layer* layer = Find(id)) {
        layer->Modal = modal;
    }
}

int Compositor::ScaleOf(const Layer& layer) const {
    if (layer.Where != Placement::Centre) {
        return 1;
    }
    if (m_scale > 0) {
        return m_scale;
    }
    // An empty picture counts as one pixel, which avoids a division by zero.
    const int width = std::max(layer.Picture.Width(), 1);
    const int height = std::max(layer.Picture.Height(), 1);
    // The tighter direction decides: a 320 by 200 picture on a 1000 by 500 screen gets min(3, 2) =
    // 2. A picture larger than the screen yields 0 and is raised to 1.
    return std::clamp(std::min(m_size.Width / width, m_size.Height / height), 1, MaxScale);
}

int Compositor::ScaleOf(LayerId id) const {
    const Layer* layer = Find(id);
    return layer == nullptr ? 1 : ScaleOf(*layer);
}

Rect Compositor::AreaOf(const Layer& layer) const {
    if (layer.Where == Placement::Cover) {
        return Rect{0, 0, m_size.Width, m_size.Height};
    }
    const int scale = ScaleOf(layer);
    const int width = layer.Picture.Width() * scale;
    const int height = layer.Picture.Height() * scale;
    // A window wider than the screen would get a negative left edge; it starts at 0 instead and
    // runs over the right side, which Compose clips.
    const int left = std::max(0, (m_size.Width - width) / 2);
    const int top = std::max(0, (m_size.Height - height) / 2);
    return Rect{left, top, left + width, top + height};
}

Rect Compositor::AreaOf(LayerId id) const {
    const Layer* layer = Find(id);
    return layer == nullptr ? Rect{} : AreaOf(*layer);
}

Rect Compositor::ScreenArea(LayerId id, const Rect& pictureArea) const {
    const Layer* layer = Find(id);
    if (layer == nullptr || pictureArea.IsEmpty()) {
        return Rect{};
    }
    const Rect area = AreaOf(*layer);
    const int scale = ScaleOf(*layer);
    // With the window at column 20 and scale 2, picture columns 3 to 5 (half-open) become 26 to
    // 30. The result is not limited to the screen.
    return Rect{area.Left + pictureArea.Left * scale, area.Top + pictureArea.Top * scale,
                area.Left + pictureArea.Right * scale, area.Top + pictureArea.Bottom * scale};
}

PicturePoint Compositor::ToPicture(LayerId id, int x, int y) const {
    const Layer* layer = Find(id);
    if (layer == nullptr) {
        return PicturePoint{x, y};
    }
    const Rect area = AreaOf(*layer);
    const int scale = ScaleOf(*layer);
    // With the window at column 100 and scale 2, x = 99 gives -1, while 100 and 101 both give 0.
    // Points past the right or bottom edge give values beyond the picture.
    return PicturePoint{FloorDivide(x - area.Left, scale), FloorDivide(y - area.Top, scale)};
}

std::optional<Compositor::LayerId> Compositor::LayerAt(int x, int y) const {
    // The top-most visible modal window decides alone, even when a window that is not modal lies
    // above it.
    for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it) {
        if (it->Visible && it->Modal) {
            return AreaOf(*it).Contains(x, y) ? std::optional<LayerId>(it->Id) : std::nullopt;
        }
    }
    for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it) {
        if (it->Visible && AreaOf(*it).Contains(x, y)) {
            return it->Id;
        }
    }
    return std::nullopt;
}

std::optional<Compositor::LayerId> Compositor::Press(int x, int y) {
    // A second button pressed during a hold leaves the first window in charge. If the first press
    // hit nothing, the next one looks again.
    if (!m_pressed) {
        m_pressed = LayerAt(x, y);
    }
    return m_pressed;
}

void Compositor::Release() {
    m_pressed.reset();
}

std::optional<Compositor::LayerId> Compositor::MoveTarget(int x, int y) const {
    return m_pressed ? m_pressed : LayerAt(x, y);
}

void Compositor::Draw(const Layer& layer, const Rect& area, Bitmap& out,
                      PicturePoint origin) const {
    // The area must lie inside both the layer and out, as Compose ensures. The offsets below are
    // then never negative, so plain division is enough.
    const Rect where = AreaOf(layer);
    const int scale = ScaleOf(layer);
    const Bitmap& picture = layer.Picture;
    for (int y = area.Top; y < area.Bottom; ++y) {
        Color* row = out.Row(y - origin.Y) + (area.Left - origin.X);
        const int pictureY = (y - where.Top) / scale;
        // Only a Cover window can reach past its picture, since the area of the others is exactly
        // the picture times the scale.
        if (pictureY >= picture.Height()) {
            std::fill(row, row + area.Width(), layer.Fill);
            continue;
        }
        const Color* source = picture.Row(pictureY);
        for (int x = area.Left; x < area.Right; ++x) {
            const int pictureX = (x - where.Left) / scale;
            *row++ = pictureX < picture.Width() ? source[pictureX] : layer.Fill;
        }
    }
}

Rect Compositor::Compose(const Rect& area, Bitmap& out) const {
    const Rect clipped = Intersect(area, Rect{0, 0, m_size.Width, m_size.Height});
    if (clipped.IsEmpty()) {
        return Rect{};
    }
    // A bitmap of the right size is reused, but must be blackened first, or old pixels would
    // remain where no window lies.
    if (out.Width() == clipped.Width() && out.Height() == clipped.Height()) {
        out.Fill(colors::Black);
    } else {
        out = Bitmap(clipped.Width(), clipped.Height(), colors::Black);
    }
    const PicturePoint origin{clipped.Left, clipped.Top};
    for (const Layer& layer : m_layers) {
        if (layer.Visible) {
            const Rect part = Intersect(clipped, AreaOf(layer));
            if (!part.IsEmpty()) {
                Draw(layer, part, out, origin);
            }
        }
    }
    return clipped;
}

} // namespace platform
