#include "platform/sdl/web/SdlWebScreen.h"

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Error.h"
#include "platform/Form.h"
#include "platform/sdl/web/SdlWebPage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

PageView CurrentPage() {
    return PageView{ErzfrontPageCssWidth(), ErzfrontPageCssHeight(), ErzfrontPixelRatio()};
}

int FloorDivide(double value, int divisor) {
    return static_cast<int>(std::floor(value / divisor));
}

} // namespace

SdlWebScreen::SdlWebScreen(const ScaleChoice& scale)
    : m_choice(scale), m_page(FitPage(CurrentPage(), scale)), m_started(m_page.Layout),
      m_screen(ScreenSize{}) {
    // The screen's picture is made once, by Fit: each is a few megabytes
    // filled twice, while the page waits for its first frame.
    m_pageChanges = ErzfrontPageChanges();
    m_canvas = SDL_CreateWindow("Erzfront", 0, 0, m_page.Canvas.Width, m_page.Canvas.Height, 0);
    if (m_canvas == nullptr) {
        throw Error(SDL_GetError());
    }
    Fit(m_page);
}

SdlWebScreen::~SdlWebScreen() {
    // The page keeps showing the last picture; a destructor throws nothing.
    try {
        Update();
    } catch (...) {
    }
    SDL_DestroyWindow(m_canvas);
}

void SdlWebScreen::Fit(const PageGeometry& page) {
    m_page = page;
    // Setting the canvas's size clears it.
    SDL_SetWindowSize(m_canvas, page.Canvas.Width, page.Canvas.Height);
    const PageView view = CurrentPage();
    if (page.Smooth || m_choice.Scale > 0) {
        ErzfrontShowCanvas(view.CssWidth, view.CssHeight, page.Smooth ? 1 : 0);
    } else {
        // One canvas pixel on each device pixel.
        ErzfrontShowCanvas(page.Canvas.Width / page.CanvasPerCss,
                           page.Canvas.Height / page.CanvasPerCss, 0);
    }
    m_screen.SetScreen(page.Layout);
    m_screen.SetScale(page.WindowScale);
}

void SdlWebScreen::FollowPage() {
    // Looked at once for each change the page reports, not at every wake-up.
    const int changes = ErzfrontPageChanges();
    if (changes == m_pageChanges) {
        return;
    }
    m_pageChanges = changes;
    const PageGeometry page = FitPage(CurrentPage(), m_choice);
    if (page == m_page) {
        return;
    }
    Fit(page);
    Show(Rect{0, 0, page.Layout.Width, page.Layout.Height});
    PlaceWindows();
}

void SdlWebScreen::PlaceWindows() const {
    Rect area;
    for (const auto& [form, layer] : m_layers) {
        if (form->State != WindowState::Maximized && m_screen.Visible(layer)) {
            area = area.IsEmpty() ? m_screen.AreaOf(layer) : Union(area, m_screen.AreaOf(layer));
        }
    }
    if (area.IsEmpty()) {
        return;
    }
    const double perCss = m_page.CanvasPerCss;
    const auto css = [&](int layout, int offset) {
        return (offset + static_cast<double>(layout) * m_page.Zoom) / perCss;
    };
    ErzfrontWindowsPlaced(css(area.Left, m_page.OffsetX), css(area.Top, m_page.OffsetY),
                          css(area.Right, m_page.OffsetX), css(area.Bottom, m_page.OffsetY));
}

int SdlWebScreen::CanvasPixelsPer(const Form& form) const {
    const auto it = m_layers.find(&form);
    return (it == m_layers.end() ? 1 : m_screen.ScaleOf(it->second)) * m_page.Zoom;
}

int SdlWebScreen::CursorScale(const Form& form) const {
    return std::max(1, static_cast<int>(std::lround(CanvasPixelsPer(form) / m_page.CanvasPerCss)));
}

Form* SdlWebScreen::FormOf(Compositor::LayerId id) const {
    for (const auto& [form, layer] : m_layers) {
        if (layer == id) {
            return const_cast<Form*>(form);
        }
    }
    return nullptr;
}

void SdlWebScreen::OpenWindow(Form& form) {
    if (m_layers.count(&form) == 0) {
        m_layers[&form] = m_screen.Add(form.State == WindowState::Maximized ? Placement::Cover
                                                                            : Placement::Centre,
                                       form.Colour);
    }
}

void SdlWebScreen::ShowWindow(Form& form) {
    const auto it = m_layers.find(&form);
    if (it == m_layers.end()) {
        return;
    }
    const Rect before = m_screen.AreaOf(it->second);
    m_screen.Picture(it->second) = form.Surface();
    m_screen.Show(it->second);
    Show(Union(before, m_screen.AreaOf(it->second)));
    PlaceWindows();
}

void SdlWebScreen::HideWindow(Form& form) {
    const auto it = m_layers.find(&form);
    if (it != m_layers.end() && m_screen.Visible(it->second)) {
        m_screen.Hide(it->second);
        Show(m_screen.AreaOf(it->second));
    }
}

void SdlWebScreen::Present(Form& form, const Rect& changed) {
    const auto it = m_layers.find(&form);
    if (it == m_layers.end()) {
        return;
    }
    Bitmap& picture = m_screen.Picture(it->second);
    if (picture.Width() != form.ClientWidth() || picture.Height() != form.ClientHeight()) {
        // A window of another size covers another area: show it whole.
        const Rect before = m_screen.AreaOf(it->second);
        picture = form.Surface();
        Show(Union(before, m_screen.AreaOf(it->second)));
        return;
    }
    const Rect area = Intersect(changed, picture.Bounds());
    if (area.IsEmpty()) {
        return;
    }
    Canvas(picture).CopyRect(area, form.Surface(), area);
    const auto& hint = form.Hint();
    if (hint && !Intersect(hint->Bounds, area).IsEmpty()) {
        // The tooltip lies over the window's pixels only on the screen.
        Canvas canvas(picture, area, 0, 0);
        form.PaintHint(canvas, form.App().Text());
    }
    Show(m_screen.ScreenArea(it->second, area));
}

Compositor::LayerId SdlWebScreen::ShowDialog(const Bitmap& picture) {
    const Compositor::LayerId id = m_screen.Add(Placement::Dialog);
    m_screen.Picture(id) = picture;
    m_screen.SetModal(id, true);
    // A press that went to a game window ends here.
    m_screen.Release();
    m_screen.Show(id);
    Show(m_screen.AreaOf(id));
    return id;
}

void SdlWebScreen::Remove(Compositor::LayerId id) {
    const Rect area = m_screen.AreaOf(id);
    m_screen.Remove(id);
    Show(area);
}

PicturePoint SdlWebScreen::ToLayout(double x, double y) const {
    return PicturePoint{FloorDivide(x - m_page.OffsetX, m_page.Zoom),
                        FloorDivide(y - m_page.OffsetY, m_page.Zoom)};
}

Form* SdlWebScreen::Press(PicturePoint at, PicturePoint& inForm) {
    const std::optional<Compositor::LayerId> layer = m_screen.Press(at.X, at.Y);
    if (!layer) {
        return nullptr;
    }
    inForm = m_screen.ToPicture(*layer, at.X, at.Y);
    return FormOf(*layer);
}

Form* SdlWebScreen::MoveTarget(PicturePoint at, PicturePoint& inForm) const {
    const std::optional<Compositor::LayerId> layer = m_screen.MoveTarget(at.X, at.Y);
    if (!layer) {
        return nullptr;
    }
    inForm = m_screen.ToPicture(*layer, at.X, at.Y);
    return FormOf(*layer);
}

void SdlWebScreen::Show(const Rect& area) {
    if (area.IsEmpty()) {
        return;
    }
    // An area the new one overlaps joins it, and the two joined may overlap
    // another, so that no pixel is put twice; past a few areas apart, all of
    // them become one.
    constexpr std::size_t MaxAreas = 8;
    Rect merged = area;
    const auto overlapped = [&merged](const Rect& other) {
        return !Intersect(other, merged).IsEmpty();
    };
    for (auto it = std::find_if(m_changed.begin(), m_changed.end(), overlapped);
         it != m_changed.end(); it = std::find_if(m_changed.begin(), m_changed.end(), overlapped)) {
        merged = Union(merged, *it);
        m_changed.erase(it);
    }
    if (m_changed.size() >= MaxAreas) {
        for (const Rect& other : m_changed) {
            merged = Union(merged, other);
        }
        m_changed.clear();
    }
    m_changed.push_back(merged);
}

void SdlWebScreen::Update() {
    for (const Rect& area : m_changed) {
        PutOnCanvas(area);
    }
    m_changed.clear();
}

void SdlWebScreen::PutOnCanvas(const Rect& area) {
    const ScreenSize size = m_screen.Size();
    const Rect clipped = Intersect(area, Rect{0, 0, size.Width, size.Height});
    if (clipped.IsEmpty()) {
        return;
    }
    // Each layout pixel becomes a Zoom x Zoom block of canvas pixels. The
    // page's memory is little-endian: red is a word's lowest byte.
    const auto canvasWord = [](Color pixel) {
        return 0xFF000000u | ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
    };
    const int zoom = m_page.Zoom;
    const std::size_t width = static_cast<std::size_t>(clipped.Width()) * zoom;
    // A band of rows at a time: the program's memory holds a band's pixels
    // twice, not the whole screen's, and memory touched for the first time
    // costs more than the drawing (much of the first frame's time).
    const int bandRows =
        static_cast<int>(std::max<std::size_t>(1, BandCanvasPixels / (width * zoom)));
    for (int top = clipped.Top; top < clipped.Bottom; top += bandRows) {
        const Rect drawn = m_screen.Compose(
            Rect{clipped.Left, top, clipped.Right, std::min(top + bandRows, clipped.Bottom)},
            m_band);
        m_rgba.resize(width * drawn.Height() * zoom);
        std::uint32_t* out = m_rgba.data();
        for (int y = 0; y < m_band.Height(); ++y) {
            const Color* row = m_band.Row(y);
            std::uint32_t* first = out;
            if (zoom == 1) {
                out = std::transform(row, row + m_band.Width(), out, canvasWord);
            } else {
                for (int x = 0; x < m_band.Width(); ++x) {
                    out = std::fill_n(out, zoom, canvasWord(row[x]));
                }
            }
            for (int i = 1; i < zoom; ++i, out += width) {
                std::copy(first, first + width, out);
            }
        }
        ErzfrontPutPixels(reinterpret_cast<std::uint8_t*>(m_rgba.data()),
                          m_page.OffsetX + drawn.Left * zoom, m_page.OffsetY + drawn.Top * zoom,
                          static_cast<int>(width), drawn.Height() * zoom);
    }
}

} // namespace platform
