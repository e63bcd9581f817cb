// Tests of one finger as a mouse and keys: a tap is a left click where it went
// down, a long press a right click, a drag over a control that scrolls the
// arrow keys that follow the finger, and nothing else.
#include "platform/sdl/TouchGestures.h"

#include "platform/Input.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

using Kind = TouchGestures::Kind;
using Action = TouchGestures::Action;

std::string Describe(const std::vector<Action>& actions) {
    std::string text;
    for (const Action& a : actions) {
        text += a.What == Kind::LeftClick    ? "left click "
                : a.What == Kind::RightClick ? "right click "
                                             : "key " + std::to_string(a.Key) + " ";
        if (a.What != Kind::Key) {
            text += "at " + std::to_string(a.X) + "," + std::to_string(a.Y) + " ";
        }
    }
    return text.empty() ? "nothing" : text;
}

std::vector<int> KeysOf(const std::vector<Action>& actions) {
    std::vector<int> keys;
    for (const Action& a : actions) {
        keys.push_back(a.What == Kind::Key ? a.Key : -1);
    }
    return keys;
}

// A finger down at (100, 100) at 0 ms, 8 points of slop, 10 per key.
struct Finger {
    explicit Finger(bool scrolls = false, double slop = 8, double step = 10) {
        gestures.Down(1, 100, 100, 0, scrolls, TouchGestures::Distances{slop, step});
    }
    TouchGestures gestures;
};

TEST(TouchGesturesTest, ATapIsALeftClickWhereTheFingerWentDown) {
    const struct {
        const char* Name;
        double UpX, UpY;
        std::int64_t UpMs;
        bool Scrolls;
        const char* Expected;
    } cases[] = {
        {"still, quick", 100, 100, 10, false, "left click at 100.000000,100.000000 "},
        {"moved a little", 105, 104, 499, false, "left click at 100.000000,100.000000 "},
        {"moved a little on the map", 93, 100, 300, true, "left click at 100.000000,100.000000 "},
        {"moved the slop", 108, 100, 100, false, "nothing"},
        {"moved the slop on the map", 100, 92, 100, true, "nothing"},
        {"held too long", 100, 100, 500, false, "right click at 100.000000,100.000000 "},
    };
    for (const auto& c : cases) {
        Finger finger(c.Scrolls);
        EXPECT_EQ(Describe(finger.gestures.Up(1, c.UpX, c.UpY, c.UpMs)), c.Expected) << c.Name;
        EXPECT_FALSE(finger.gestures.Active()) << c.Name;
    }
}

TEST(TouchGesturesTest, ALongPressIsARightClickWhenItsTimeIsUpAndNothingAfter) {
    Finger finger;
    EXPECT_EQ(finger.gestures.Deadline(), 500);
    EXPECT_EQ(Describe(finger.gestures.Move(1, 103, 103, 200)), "nothing");
    EXPECT_EQ(Describe(finger.gestures.Due(499)), "nothing");
    EXPECT_EQ(Describe(finger.gestures.Due(500)), "right click at 100.000000,100.000000 ");
    EXPECT_EQ(finger.gestures.Deadline(), -1);
    EXPECT_EQ(Describe(finger.gestures.Due(900)), "nothing");
    EXPECT_EQ(Describe(finger.gestures.Move(1, 200, 100, 950)), "nothing");
    EXPECT_EQ(Describe(finger.gestures.Up(1, 200, 100, 1000)), "nothing");
}

TEST(TouchGesturesTest, ADragGivesOneArrowKeyForEachStepOfTravelFromWhereItWentDown) {
    // A phone: 3 device pixels per CSS pixel (slop 24), 2 per game pixel (step 20).
    Finger finger(true, 24, 20);
    EXPECT_EQ(Describe(finger.gestures.Move(1, 80, 100, 50)), "nothing") << "within the slop";
    // 30 game pixels to the left: three Left keys, no click when it lifts.
    EXPECT_EQ(KeysOf(finger.gestures.Move(1, 50, 101, 80)),
              (std::vector<int>{keys::Left, keys::Left}));
    EXPECT_EQ(KeysOf(finger.gestures.Move(1, 40, 99, 90)), (std::vector<int>{keys::Left}));
    EXPECT_EQ(Describe(finger.gestures.Due(700)), "nothing") << "a drag is no long press";
    EXPECT_EQ(Describe(finger.gestures.Up(1, 40, 100, 800)), "nothing");
}

TEST(TouchGesturesTest, TheKeysFollowTheFingerBackAndAcross) {
    Finger finger(true);
    EXPECT_EQ(KeysOf(finger.gestures.Move(1, 125, 100, 10)),
              (std::vector<int>{keys::Right, keys::Right}));
    // Back past where it went down: the two Rights undone and one Left.
    EXPECT_EQ(KeysOf(finger.gestures.Move(1, 85, 100, 20)),
              (std::vector<int>{keys::Left, keys::Left, keys::Left}));
    EXPECT_EQ(KeysOf(finger.gestures.Move(1, 85, 131, 30)),
              (std::vector<int>{keys::Down, keys::Down, keys::Down}));
    EXPECT_EQ(KeysOf(finger.gestures.Up(1, 85, 79, 40)),
              (std::vector<int>{keys::Up, keys::Up, keys::Up, keys::Up, keys::Up}));
}

TEST(TouchGesturesTest, OnlyTheFirstFingerCountsAndACancelledTouchGivesNothing) {
    Finger finger;
    finger.gestures.Down(2, 300, 300, 10, false, {});
    EXPECT_EQ(Describe(finger.gestures.Up(2, 300, 300, 20)), "nothing");
    EXPECT_EQ(Describe(finger.gestures.Up(1, 100, 100, 30)),
              "left click at 100.000000,100.000000 ");

    Finger cancelled;
    cancelled.gestures.Cancel();
    EXPECT_EQ(cancelled.gestures.Deadline(), -1);
    EXPECT_EQ(Describe(cancelled.gestures.Up(1, 100, 100, 30)), "nothing");
}

} // namespace
} // namespace platform
