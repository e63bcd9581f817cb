// The game's answer to the loop's question before it sleeps: how many of the
// next ticks of each of its timers change nothing but the income counters.
// The rules it follows are the play folder's (play/Ticks.h); this maps the
// windows' timers onto them.
#pragma once

#include "platform/QuietTicks.h"

namespace app {

class TForm1;
class TForm2;

class QuietGame : public platform::QuietTicks {
public:
    QuietGame(TForm1& form1, TForm2& form2) : m_form1(form1), m_form2(form2) {}

    std::int64_t QuietTicksOf(const platform::Timer& timer) const override;

private:
    TForm1& m_form1;
    TForm2& m_form2;
};

} // namespace app
