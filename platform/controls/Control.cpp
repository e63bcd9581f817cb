/*
 * Keeps a control's place, visibility and cursor, and tells the owning form which area to repaint.
 * Bounds are relative to the parent, so they are summed up the parent chain before they reach the
 * form.
 */
#include "platform/controls/Control.h"

#include "platform/Form.h"

namespace platform {

Control::Control(Form& owner, std::string name, ControlLayer layer)
    : m_owner(&owner), m_name(std::move(name)), m_layer(layer) {}

void Control::SetBounds(int left, int top, int width, int height) {
    // Taken before the bounds change, so that the area the control leaves is repainted too.
    const Rect old = BoundsInForm();
    m_bounds = Rect{left, top, left + width, top + height};
    if (Visible()) {
        m_owner->Invalidate(old);
        Invalidate();
    }
}

Rect Control::BoundsInForm() const {
    Rect r = m_bounds;
    for (const Control* p = m_parent; p != nullptr; p = p->m_parent) {
        r.Left += p->m_bounds.Left;
        r.Right += p->m_bounds.Left;
        r.Top += p->m_bounds.Top;
        r.Bottom += p->m_bounds.Top;
    }
    return r;
}

bool Control::Visible() const {
    return m_visible && (m_parent == nullptr || m_parent->Visible());
}

void Control::SetVisible(bool visible) {
    if (visible == m_visible) {
        return;
    }
    m_visible = visible;
    // Goes straight to the form: Invalidate() would do nothing for a control that has just been
    // hidden.
    m_owner->Invalidate(BoundsInForm());
}

void Control::SetCursor(int cursorId) {
    m_cursor = cursorId;
}

void Control::Invalidate() {
    if (Visible()) {
        m_owner->Invalidate(BoundsInForm());
    }
}

void Control::Paint(PaintContext&) {}

} // namespace platform
