// A game started once in the fuzz folder and put back to its start-up state
// before every input, so that an input costs a level load and some play
// rather than a whole start-up (the windows and nine pictures).
#pragma once

#include "app/sim/Simulator.h"
#include "platform/Bitmap.h"
#include "play/Game.h"

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

namespace fuzz {

class PreparedGame {
public:
    // Starts the game as the simulator's `start` does, with an empty level
    // file in the working directory, so that the show handler stops right
    // after the pictures are loaded; then keeps what start-up left in every
    // control the game writes to.
    PreparedGame();

    // Puts the game back as start-up left it: empty tables, the stocks, the
    // labels, the command buttons, the pending placement, the title, the
    // world and scratch pictures, and the random generator.
    void Reset();

    play::Game& GetGame() { return m_runner.MainForm()->GetGame(); }
    app::Simulator& Runner() { return m_runner; }

private:
    struct ButtonState {
        std::int32_t Tag = 0;
        std::string Hint;
        platform::Bitmap Picture;
    };

    void Keep();
    void RestoreWorld(play::Game& game);

    std::ostringstream m_out;
    std::ostringstream m_err;
    app::Simulator m_runner;

    platform::Bitmap m_world;
    platform::Bitmap m_scratch;
    std::array<ButtonState, 6> m_buttons;
    std::array<std::string, 5> m_labels;
    std::int32_t m_energy = 0;
    std::int32_t m_metal = 0;
    std::int32_t m_paneTag = 0;
    int m_paneCursor = 0;
    std::string m_title;
    std::uint32_t m_seed = 0;
};

} // namespace fuzz
