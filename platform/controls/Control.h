// The base of every control on a form: a rectangle with the properties and
// mouse events the game uses.
#pragma once

#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/TextRenderer.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class Form;
class Control;

using MouseDownHandler =
    std::function<void(Control& sender, MouseButton, ShiftState, int x, int y)>;
using MouseMoveHandler = std::function<void(Control& sender, ShiftState, int x, int y)>;

// What a control needs while it paints itself: a canvas whose origin is the
// control's top-left corner, clipped to the control and the repainted region.
struct PaintContext {
    Canvas& Surface;
    TextRenderer& Text;
};

// A control is either drawn on its form's surface (graphic) or a child window
// that lies above every graphic control of the form (windowed).
enum class ControlLayer { Graphic, Windowed };

class Control {
public:
    Control(Form& owner, std::string name, ControlLayer layer = ControlLayer::Graphic);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return m_name; }
    Form& OwnerForm() const { return *m_owner; }
    ControlLayer Layer() const { return m_layer; }

    // The container the control lies in; nullptr for the form itself.
    Control* Parent() const { return m_parent; }
    void SetParent(Control* parent) { m_parent = parent; }

    int Left() const { return m_bounds.Left; }
    int Top() const { return m_bounds.Top; }
    int Width() const { return m_bounds.Width(); }
    int Height() const { return m_bounds.Height(); }
    // Position and size relative to the parent (or the form).
    void SetBounds(int left, int top, int width, int height);
    // The control's rectangle in the form's client coordinates.
    Rect BoundsInForm() const;

    bool Visible() const;
    void SetVisible(bool visible);

    std::int32_t Tag = 0;
    std::string Hint;
    bool ShowHint = false;

    // A finger dragged over the control gives the arrow keys, one for each
    // this many pixels of travel, as a picture that the keys scroll follows
    // the finger; 0: a drag gives nothing.
    int DragKeyStep = 0;

    int Cursor() const { return m_cursor; }
    void SetCursor(int cursorId);

    MouseDownHandler OnMouseDown;
    MouseMoveHandler OnMouseMove;

    // Asks for the control's area to be repainted when the loop next paints.
    void Invalidate();

    virtual void Paint(PaintContext& context);

private:
    Form* m_owner;
    std::string m_name;
    ControlLayer m_layer;
    Control* m_parent = nullptr;
    Rect m_bounds;
    bool m_visible = true;
    int m_cursor = 0;
};

} // namespace platform
