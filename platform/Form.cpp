/*
 * Keeps a window's controls, timers and one bitmap, and turns paint requests and mouse input into
 * work on them. Invalidate gathers a region, ProcessPaint composes it into the surface and passes
 * it to MarkChanged, and TakeChanged hands the gathered changes over once. Mouse input goes
 * through ControlAt, which searches from the top the same stacking order that painting follows
 * from the bottom. The tooltip stays out of the surface: its bounds are marked as changed, and
 * PaintHint draws it onto the canvas it is given.
 */
#include "platform/Form.h"

#include "platform/Application.h"

#include <algorithm>

namespace platform {

// The caption starts as a copy of m_name, not of the moved-from parameter; this relies on m_name
// being declared before m_caption.
Form::Form(Application& app, std::string name, int clientWidth, int clientHeight)
    : m_app(&app), m_name(std::move(name)), m_caption(m_name),
      m_surface(clientWidth, clientHeight) {}

Form::~Form() = default;

void Form::SetCaption(const std::string& caption) {
    if (caption == m_caption) {
        return;
    }
    m_caption = caption;
    m_app->GetBackend().SetTitle(*this);
}

void Form::SetPosition(int left, int top) {
    m_left = left;
    m_top = top;
}

void Form::SetClientSize(int width, int height) {
    m_surface.SetSize(width, height);
    Invalidate();
}

Timer& Form::AddTimer(int intervalMs) {
    m_timers.push_back(std::make_unique<Timer>(*m_app, intervalMs));
    return *m_timers.back();
}

Control* Form::FindControl(const std::string& name) const {
    for (const auto& control : m_controls) {
        if (control->Name() == name) {
            return control.get();
        }
    }
    return nullptr;
}

Rect Form::PaintClip() const {
    return m_paintClip.value_or(m_surface.Bounds());
}

void Form::Invalidate(const Rect& region) {
    m_invalid = Union(m_invalid, Intersect(region, m_surface.Bounds()));
}

void Form::Invalidate() {
    Invalidate(m_surface.Bounds());
}

void Form::ProcessPaint() {
    if (m_invalid.IsEmpty()) {
        return;
    }
    const Rect region = m_invalid;
    // Cleared before anything is painted, so that an Invalidate from OnPaint or from a control's
    // Paint is kept for the next ProcessPaint instead of being wiped at the end.
    m_invalid = Rect{};
    m_paintClip = region;
    ++m_repaints;

    Canvas background(m_surface, region, 0, 0);
    background.GetBrush().Colour = Colour;
    background.FillRect(region);
    if (OnPaint) {
        m_app->Guard(OnPaint);
    }
    // Graphic controls first, in stacking order; then each windowed control
    // with the controls it holds, above everything else.
    for (const auto& control : m_controls) {
        if (control->Parent() == nullptr && control->Layer() == ControlLayer::Graphic) {
            PaintControl(*control, region);
        }
    }
    for (const auto& control : m_controls) {
        if (control->Parent() == nullptr && control->Layer() == ControlLayer::Windowed) {
            PaintControl(*control, region);
            for (const auto& child : m_controls) {
                if (child->Parent() == control.get()) {
                    PaintControl(*child, region);
                }
            }
        }
    }
    m_paintClip.reset();
    MarkChanged(region);
}

// A control held by another is also cut to its parent's bounds, so it cannot paint beyond the
// window that holds it. When nothing is left of the area, Paint is not called.
void Form::PaintControl(Control& control, const Rect& clip) {
    if (!control.Visible()) {
        return;
    }
    Rect bounds = control.BoundsInForm();
    Rect area = Intersect(bounds, clip);
    if (control.Parent() != nullptr) {
        area = Intersect(area, control.Parent()->BoundsInForm());
    }
    if (area.IsEmpty()) {
        return;
    }
    Canvas canvas(m_surface, area, bounds.Left, bounds.Top);
    PaintContext context{canvas, m_app->Text()};
    control.Paint(context);
}

void Form::MarkChanged(const Rect& region) {
    m_changed = Union(m_changed, Intersect(region, m_surface.Bounds()));
}

Rect Form::TakeChanged() {
    const Rect changed = m_changed;
    m_changed = Rect{};
    return changed;
}

Control* Form::ControlAt(int x, int y) const {
    // Windowed controls lie above the graphic ones, and the controls a
    // windowed control holds lie on it; within a layer the one added last is
    // on top.
    const auto topLevel = [](ControlLayer layer) {
        return [layer](const Control& c) { return c.Parent() == nullptr && c.Layer() == layer; };
    };
    // A windowed control under the point ends the search here, so graphic controls beneath it get
    // no event even if it has no handler of its own.
    if (Control* window = TopmostAt(x, y, topLevel(ControlLayer::Windowed))) {
        Control* child =
            TopmostAt(x, y, [window](const Control& c) { return c.Parent() == window; });
        return child != nullptr ? child : window;
    }
    return TopmostAt(x, y, topLevel(ControlLayer::Graphic));
}

Control* Form::TopmostAt(int x, int y, const std::function<bool(const Control&)>& among) const {
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        Control& c = **it;
        if (among(c) && c.Visible() && c.BoundsInForm().Contains(x, y)) {
            return &c;
        }
    }
    return nullptr;
}

int Form::CursorAt(int x, int y) const {
    const Control* control = ControlAt(x, y);
    return control != nullptr ? control->Cursor() : DefaultCursor;
}

void Form::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    Control* control = ControlAt(x, y);
    if (control != nullptr && control->OnMouseDown) {
        // Handlers get coordinates relative to the control: a click at x = 130 on a control whose
        // left edge is at 100 arrives as 30.
        const Rect b = control->BoundsInForm();
        control->OnMouseDown(*control, button, shift, x - b.Left, y - b.Top);
    }
}

void Form::MouseMove(ShiftState shift, int x, int y) {
    Control* control = ControlAt(x, y);
    if (control != nullptr && control->OnMouseMove) {
        const Rect b = control->BoundsInForm();
        control->OnMouseMove(*control, shift, x - b.Left, y - b.Top);
    }
}

void Form::KeyDown(int key, ShiftState shift) {
    if (KeyPreview && OnKeyDown) {
        OnKeyDown(key, shift);
    }
}

void Form::Show() {
    if (m_visible) {
        return;
    }
    // OnShow runs on the first Show only, and before size and place are worked out, so a handler
    // that changes State, Position or the client size still takes effect.
    if (!m_shown) {
        m_shown = true;
        if (OnShow) {
            m_app->Guard(OnShow);
        }
    }
    const ScreenSize screen = m_app->Screen();
    if (State == WindowState::Maximized) {
        m_left = 0;
        m_top = 0;
        m_surface.SetSize(screen.Width, screen.Height);
    } else if (Position == FormPosition::ScreenCenter) {
        // A form 800 wide on a screen 1920 wide starts at (1920 - 800) / 2 = 560. One larger than
        // the screen starts at 0, which keeps its top-left corner on screen.
        m_left = std::max(0, (screen.Width - ClientWidth()) / 2);
        m_top = std::max(0, (screen.Height - ClientHeight()) / 2);
    }
    m_visible = true;
    m_app->GetBackend().ShowWindow(*this);
    Invalidate();
}

void Form::Close() {
    if (m_closed) {
        return;
    }
    m_closed = true;
    m_visible = false;
    m_app->GetBackend().HideWindow(*this);
}

void Form::ShowHintBox(const std::string& text, int x, int y) {
    const TextSize size = m_app->Text().Measure(text);
    const int w = size.Width + 8;
    const int h = size.Height + 4;
    // With a client width of 640 and w = 108, x = 600 is pulled back to 532. For a box wider than
    // the form, the inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow.
    int left = std::clamp(x, 0, std::max(0, ClientWidth() - w));
    int top = y + 20;
    // A box that would pass the bottom edge goes above the point: with y = 460, h = 17 and a
    // client height of 480, 480 + 17 is too low, so top becomes 460 - 17 - 4 = 439.
    if (top + h > ClientHeight()) {
        top = std::max(0, y - h - 4);
    }
    if (m_hint) {
        MarkChanged(m_hint->Bounds);
    }
    m_hint = HintBox{text, Rect{left, top, left + w, top + h}};
    MarkChanged(m_hint->Bounds);
}

void Form::HideHintBox() {
    if (m_hint) {
        MarkChanged(m_hint->Bounds);
        m_hint.reset();
    }
}

void Form::PaintHint(Canvas& canvas, TextRenderer& text) const {
    if (!m_hint) {
        return;
    }
    const Rect& b = m_hint->Bounds;
    canvas.GetBrush().Colour = Rgb(255, 255, 225);
    canvas.FillRect(b);
    canvas.GetPen().Colour = colors::Black;
    canvas.GetPen().Mode = PenMode::Copy;
    canvas.GetBrush().Style = BrushStyle::Clear;
    canvas.Rectangle(b.Left, b.Top, b.Right, b.Bottom);
    canvas.GetBrush().Style = BrushStyle::Solid;
    text.Draw(canvas, b.Left + 4, b.Top + 2, m_hint->Text, colors::Black);
}

} // namespace platform
