// Turns one finger on a touch screen into what a mouse and keys would give: a
// tap is a left click where the finger went down, a long press a right click
// there, and a drag over a control that scrolls by keys the arrow keys, one
// for each step of travel, as the keys move the picture.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class TouchGestures {
public:
    // A finger held this long without moving is a long press; lifted sooner, a tap.
    static constexpr std::int64_t LongPressMs = 500;

    // Distances in the points the finger's positions are given in.
    struct Distances {
        // Moved this far or farther, the finger neither taps nor long-presses.
        double Slop = 8;
        // Each this much travel of a drag is one arrow key.
        double KeyStep = 10;
    };

    enum class Kind {
        // A mouse move to the point, a press of the button there and its release.
        LeftClick,
        RightClick,
        // An arrow key (its virtual-key code in Key).
        Key,
    };

    struct Action {
        Kind What = Kind::LeftClick;
        double X = 0;
        double Y = 0;
        int Key = 0;
        bool operator==(const Action&) const = default;
    };

    // A finger went down at the point. Only the first finger counts; others
    // are ignored until it lifts. `scrolls`: a drag from here gives arrow keys.
    void Down(std::int64_t finger, double x, double y, std::int64_t nowMs, bool scrolls,
              const Distances& distances);
    std::vector<Action> Move(std::int64_t finger, double x, double y, std::int64_t nowMs);
    std::vector<Action> Up(std::int64_t finger, double x, double y, std::int64_t nowMs);
    // The long press, once its time is up.
    std::vector<Action> Due(std::int64_t nowMs);
    // When Due has something to give; -1 for never.
    std::int64_t Deadline() const;
    // The browser took the finger away (a cancelled touch): nothing more comes of it.
    void Cancel();
    bool Active() const { return m_state != State::Idle; }

private:
    enum class State { Idle, Pending, Dragging, Spent };

    void DragTo(double x, double y, std::vector<Action>& out);

    State m_state = State::Idle;
    std::int64_t m_finger = 0;
    double m_downX = 0;
    double m_downY = 0;
    std::int64_t m_downMs = 0;
    bool m_scrolls = false;
    Distances m_distances;
    // The arrow keys given so far, right and down positive.
    int m_keysX = 0;
    int m_keysY = 0;
};

} // namespace platform
