// A top-level window: its client area is composed into one bitmap by our own
// code (background, the paint handler, then the controls in stacking order,
// windowed controls last), which the backend puts on screen.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Input.h"
#include "platform/Timer.h"
#include "platform/controls/Control.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Application;

enum class FormPosition { Designed, ScreenCenter };
enum class WindowState { Normal, Maximized };

// A tooltip the layer shows over a form while the mouse rests on a control.
struct HintBox {
    std::string Text;
    Rect Bounds; // in the form's client coordinates
};

class Form {
public:
    Form(Application& app, std::string name, int clientWidth, int clientHeight);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Application& App() const { return *m_app; }
    const std::string& Name() const { return m_name; }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    void SetPosition(int left, int top);
    int ClientWidth() const { return m_surface.Width(); }
    int ClientHeight() const { return m_surface.Height(); }
    void SetClientSize(int width, int height);

    Color Colour = colors::BtnFace;
    bool KeyPreview = false;
    FormPosition Position = FormPosition::Designed;
    WindowState State = WindowState::Normal;
    // Shown at creation (the layout makes it visible) or only by Run.
    bool VisibleAtCreation = false;

    bool Visible() const { return m_visible; }
    bool Closed() const { return m_closed; }

    // Adds a control; the form owns it. Controls are stacked in the order they
    // are added, each later one above the earlier ones.
    template <class T, class... Args> T& Add(Args&&... args) {
        auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *control;
        m_controls.push_back(std::move(control));
        return ref;
    }
    // Adds a timer owned by the form; it runs from now on.
    Timer& AddTimer(int intervalMs);

    const std::vector<std::unique_ptr<Control>>& Controls() const { return m_controls; }
    Control* FindControl(const std::string& name) const;

    // Events of the window itself.
    std::function<void()> OnShow;
    std::function<void()> OnPaint;
    std::function<void(int key, ShiftState)> OnKeyDown;

    // The composed client area, exactly as the window shows it.
    Bitmap& Surface() { return m_surface; }
    const Bitmap& Surface() const { return m_surface; }

    // The region the current repaint is limited to; the whole client area
    // when no repaint is running.
    Rect PaintClip() const;

    // Marks a region to be repainted by the next ProcessPaint.
    void Invalidate(const Rect& region);
    void Invalidate();
    bool NeedsPaint() const { return !m_invalid.IsEmpty(); }
    // Repaints the invalid region: background, OnPaint, controls, windowed controls.
    void ProcessPaint();
    // Whether a repaint is running, and how many have begun: code that keeps
    // pixels of its own on the surface learns from them whether a repaint has
    // painted over them.
    bool Painting() const { return m_paintClip.has_value(); }
    std::uint64_t Repaints() const { return m_repaints; }

    // Records that surface pixels changed; the next presentation sends them.
    void MarkChanged(const Rect& region);
    // The changed region since the last call, and forgets it.
    Rect TakeChanged();

    // Input from the backend, in client coordinates. They go to the topmost
    // visible control at the point (the key to the form when KeyPreview).
    void MouseDown(MouseButton button, ShiftState shift, int x, int y);
    void MouseMove(ShiftState shift, int x, int y);
    void KeyDown(int key, ShiftState shift);

    Control* ControlAt(int x, int y) const;

    // The cursor id the window shows at the point: that of the control under it.
    int CursorAt(int x, int y) const;

    // Show: runs OnShow (errors reach the application's error box), places
    // the window and makes it visible. Hide: the window is off screen.
    void Show();
    void Close();

    // The tooltip shown over the client area, if any.
    const std::optional<HintBox>& Hint() const { return m_hint; }
    void ShowHintBox(const std::string& text, int x, int y);
    void HideHintBox();
    // Draws the tooltip onto a copy of the surface (the backends' last step).
    void PaintHint(Canvas& canvas, TextRenderer& text) const;

private:
    void PaintControl(Control& control, const Rect& clip);
    // The visible control at the point, added last among those `among` accepts.
    Control* TopmostAt(int x, int y, const std::function<bool(const Control&)>& among) const;

    Application* m_app;
    std::string m_name;
    std::string m_caption;
    int m_left = 0;
    int m_top = 0;
    bool m_visible = false;
    bool m_shown = false;
    bool m_closed = false;
    Bitmap m_surface;
    Rect m_invalid;
    Rect m_changed;
    std::optional<Rect> m_paintClip;
    std::uint64_t m_repaints = 0;
    std::vector<std::unique_ptr<Control>> m_controls;
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::optional<HintBox> m_hint;
};

} // namespace platform
