#include "app/forms/TForm2.h"

#include "platform/Application.h"

namespace app {

TForm2::TForm2(platform::Application& app)
    : platform::Form(app, "Form2", app.Screen().Width, app.Screen().Height) {
    SetCaption("Form2");
    Colour = platform::colors::Black;
    State = platform::WindowState::Maximized;
    VisibleAtCreation = true;
    m_timer1 = &AddTimer(100);
    m_timer1->OnTimer = [this](platform::Timer& sender) { Timer1Timer(sender); };
}

void TForm2::Timer1Timer(platform::Timer& sender) {
    sender.SetEnabled(false);
    platform::Application& app = App();
    app.Randomize();
    // The bounds are the whole screen's size, and each star draws its height first.
    const platform::ScreenSize screen = app.Screen();
    for (int i = 0; i < StarPairs; ++i) {
        int y = app.Rng().Next(screen.Height);
        int x = app.Rng().Next(screen.Width);
        SetStar(x, y, platform::colors::White);
        y = app.Rng().Next(screen.Height);
        x = app.Rng().Next(screen.Width);
        SetStar(x, y, platform::colors::Yellow);
    }
}

void TForm2::SetStar(int x, int y, platform::Color colour) {
    // The stars go straight onto the window; where another of the program's
    // windows covers the backdrop, the pixel is not drawn at all.
    for (const auto& form : App().Forms()) {
        if (form.get() != this && form->Visible() &&
            platform::Rect{form->Left(), form->Top(), form->Left() + form->ClientWidth(),
                           form->Top() + form->ClientHeight()}
                .Contains(x + Left(), y + Top())) {
            return;
        }
    }
    Surface().SetPixel(x, y, colour);
    MarkChanged(platform::Rect{x, y, x + 1, y + 1});
}

} // namespace app
