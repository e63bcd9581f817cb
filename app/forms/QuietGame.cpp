#include "app/forms/QuietGame.h"

#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "play/Ticks.h"

namespace app {

std::int64_t QuietGame::QuietTicksOf(const platform::Timer& timer) const {
    play::Game& game = m_form1.GetGame();
    std::int64_t quiet = 0;
    if (&timer == &m_form1.Timer1()) {
        quiet = play::QuietTimer1Ticks(game);
    } else if (&timer == &m_form1.Timer2()) {
        quiet = play::QuietTimer2Ticks(game);
    } else if (&timer == &m_form1.Animate()) {
        quiet = play::QuietAnimateTicks(game);
    }
    // The backdrop's one tick draws the stars: it is never quiet, nor is a
    // timer the game does not know.
    return quiet == play::QuietForever ? platform::QuietTicks::Always : quiet;
}

} // namespace app
