// The words of the script language that the recorder writes and every reader
// reads: key names, mouse-button words, timer words, the controls a script
// may press or hover over, and the commands an `early` line may hold back.
// Each table is the only place its words are spelled.
#pragma once

#include "platform/Input.h"

#include <array>
#include <optional>
#include <string_view>

namespace app {

// The four timers a script ticks: the main window's three and the backdrop's.
enum class TimerId { Timer1, Timer2, Animate, Backdrop };

struct TimerWord {
    std::string_view Word;
    TimerId Timer;
};
inline constexpr std::array<TimerWord, 4> TimerWords{{
    {"timer1", TimerId::Timer1},
    {"timer2", TimerId::Timer2},
    {"animate", TimerId::Animate},
    {"backdrop", TimerId::Backdrop},
}};

struct ButtonWord {
    std::string_view Word;
    platform::MouseButton Button;
};
inline constexpr std::array<ButtonWord, 3> ButtonWords{{
    {"left", platform::MouseButton::Left},
    {"right", platform::MouseButton::Right},
    {"middle", platform::MouseButton::Middle},
}};

// Keys with a name; any other key is written as its decimal virtual-key code.
struct KeyName {
    std::string_view Word;
    int Code;
};
inline constexpr std::array<KeyName, 5> KeyNames{{
    {"Left", platform::keys::Left},
    {"Up", platform::keys::Up},
    {"Right", platform::keys::Right},
    {"Down", platform::keys::Down},
    {"F5", platform::keys::F5},
}};
// The largest virtual-key code a `key` line takes.
inline constexpr int MaxKeyCode = 255;

// The six command buttons of the panel, which `press` and `hover` name.
inline constexpr std::array<std::string_view, 6> CommandButtonNames{"Image3", "Image6", "Image7",
                                                                    "Image8", "Image9", "Image10"};
// Controls besides the command buttons that `hover` names.
inline constexpr std::array<std::string_view, 2> OtherHoverNames{"Panel1", "Shape1"};

// The commands of the language.
enum class Verb {
    Screen,
    Language,
    Seed,
    Start,
    Tick,
    Run,
    Click,
    Move,
    Press,
    Hover,
    Key,
    Paint,
    Dump,
    Snap
};

struct VerbWord {
    std::string_view Word;
    Verb Kind;
    // Whether an `early` line may hold it back for the start-up's message pump:
    // the ticks and the inputs.
    bool MayBeEarly;
};
// The timer words are verbs too (Verb::Tick); they are listed in TimerWords.
inline constexpr std::array<VerbWord, 13> VerbWords{{
    {"screen", Verb::Screen, false},
    {"language", Verb::Language, false},
    {"seed", Verb::Seed, false},
    {"start", Verb::Start, false},
    {"run", Verb::Run, false},
    {"click", Verb::Click, true},
    {"move", Verb::Move, true},
    {"press", Verb::Press, true},
    {"hover", Verb::Hover, true},
    {"key", Verb::Key, true},
    {"paint", Verb::Paint, true},
    {"dump", Verb::Dump, false},
    {"snap", Verb::Snap, false},
}};
inline constexpr std::string_view EarlyWord = "early";
inline constexpr std::string_view ShiftWord = "shift";

// What `snap` writes.
enum class SnapTarget { World, Window, Backdrop };
struct SnapWord {
    std::string_view Word;
    SnapTarget Target;
};
inline constexpr std::array<SnapWord, 3> SnapWords{{
    {"world", SnapTarget::World},
    {"window", SnapTarget::Window},
    {"backdrop", SnapTarget::Backdrop},
}};

// Look-ups both ways; a word that is not in its table gives nothing.
std::optional<TimerId> TimerOf(std::string_view word);
std::string_view WordOf(TimerId timer);
std::optional<platform::MouseButton> ButtonOf(std::string_view word);
std::string_view WordOf(platform::MouseButton button);
std::optional<int> KeyOfName(std::string_view word);
// The name of a named key, or nothing for a key written as its code.
std::optional<std::string_view> NameOfKey(int code);
// The entry of VerbWords for the word, or nullptr (a timer word is not in it).
const VerbWord* FindVerb(std::string_view word);
// The word of a verb of VerbWords (a tick is written by its timer's word).
std::string_view WordOf(Verb verb);
std::optional<SnapTarget> SnapOf(std::string_view word);
std::string_view WordOf(SnapTarget target);
bool IsCommandButtonName(std::string_view name);
bool IsHoverName(std::string_view name);

} // namespace app
