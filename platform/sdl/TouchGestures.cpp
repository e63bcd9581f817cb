/*
 * Turns the path of one finger into clicks and arrow keys. A touch starts as pending and ends as a
 * left click if it is lifted early and near its start; held long enough it gives a right click,
 * and moved far enough it drags, or is spent where nothing scrolls. No timer runs here: the caller
 * passes the time in and calls Due by the Deadline.
 */
#include "platform/sdl/TouchGestures.h"

#include "platform/Input.h"

#include <cmath>

namespace platform {

void TouchGestures::Down(std::int64_t finger, double x, double y, std::int64_t nowMs,
                         bool scrolls, const Distances& distances) {
    // The first finger owns the gesture; others are ignored until it is lifted or the gesture is
    // cancelled.
    if (m_state != State::Idle) {
        return;
    }
    m_state = State::Pending;
    m_finger = finger;
    m_downX = x;
    m_downY = y;
    m_downMs = nowMs;
    m_scrolls = scrolls;
    m_distances = distances;
    m_keysX = 0;
    m_keysY = 0;
}

std::vector<TouchGestures::Action> TouchGestures::Due(std::int64_t nowMs) {
    if (m_state != State::Pending || nowMs - m_downMs < LongPressMs) {
        return {};
    }
    // Spent keeps the finger but gives nothing more, so its release adds no left click.
    m_state = State::Spent;
    return {Action{Kind::RightClick, m_downX, m_downY}};
}

std::int64_t TouchGestures::Deadline() const {
    // -1 means that there is nothing to wait for.
    return m_state == State::Pending ? m_downMs + LongPressMs : -1;
}

std::vector<TouchGestures::Action> TouchGestures::Move(std::int64_t finger, double x, double y,
                                                       std::int64_t nowMs) {
    if (m_state == State::Idle || finger != m_finger) {
        return {};
    }
    // Time is judged before distance, so a move arriving after the long press was due still gives
    // the right click and starts no drag.
    std::vector<Action> out = Due(nowMs);
    if (m_state == State::Pending &&
        std::hypot(x - m_downX, y - m_downY) >= m_distances.Slop) {
        m_state = m_scrolls ? State::Dragging : State::Spent;
    }
    if (m_state == State::Dragging) {
        DragTo(x, y, out);
    }
    return out;
}

std::vector<TouchGestures::Action> TouchGestures::Up(std::int64_t finger, double x, double y,
                                                     std::int64_t nowMs) {
    if (m_state == State::Idle || finger != m_finger) {
        return {};
    }
    // The release counts as a last move, which catches up on overdue presses and remaining travel;
    // only a touch still pending after it is a tap.
    std::vector<Action> out = Move(finger, x, y, nowMs);
    if (m_state == State::Pending) {
        out.push_back(Action{Kind::LeftClick, m_downX, m_downY});
    }
    m_state = State::Idle;
    return out;
}

void TouchGestures::Cancel() {
    m_state = State::Idle;
}

void TouchGestures::DragTo(double x, double y, std::vector<Action>& out) {
    // Whole steps of travel from where the finger went down; going back
    // gives the opposite keys, so the picture follows the finger both ways.
    const int wantX = static_cast<int>(std::trunc((x - m_downX) / m_distances.KeyStep));
    const int wantY = static_cast<int>(std::trunc((y - m_downY) / m_distances.KeyStep));
    // m_keysX holds the net steps already sent, so only the difference goes out. With a KeyStep of
    // 20, going from 100 to 145 gives two Right keys, and returning to 115 gives two Left.
    for (; m_keysX < wantX; ++m_keysX) {
        out.push_back(Action{Kind::Key, x, y, keys::Right});
    }
    for (; m_keysX > wantX; --m_keysX) {
        out.push_back(Action{Kind::Key, x, y, keys::Left});
    }
    for (; m_keysY < wantY; ++m_keysY) {
        out.push_back(Action{Kind::Key, x, y, keys::Down});
    }
    for (; m_keysY > wantY; --m_keysY) {
        out.push_back(Action{Kind::Key, x, y, keys::Up});
    }
}

} // namespace platform
