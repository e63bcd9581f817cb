// The backdrop: a black window filling the screen behind the game, sprinkled
// once with white and yellow stars by its one-shot timer, which also seeds
// the game's random generator.
#pragma once

#include "platform/Form.h"

namespace app {

class TForm2 : public platform::Form {
public:
    explicit TForm2(platform::Application& app);

    platform::Timer& Timer1() { return *m_timer1; }

    static constexpr int StarPairs = 500;

private:
    void Timer1Timer(platform::Timer& sender);
    void SetStar(int x, int y, platform::Color colour);

    platform::Timer* m_timer1 = nullptr;
};

} // namespace app
