// The main window: the map pane, the resource line along the top, the command
// panel along the bottom, the three timers, and the routing of every event to
// the game's handlers.
#pragma once

#include "art/builtin/BuiltinArt.h"
#include "platform/Form.h"
#include "platform/ImageList.h"
#include "platform/LineReader.h"
#include "play/Game.h"

#include <string_view>

namespace app {

class TForm1 : public platform::Form {
public:
    // data: where the show handler reads the level and the pictures.
    explicit TForm1(platform::Application& app, render::DataFolder data = {});

    play::Game& GetGame() { return m_game; }
    game::MainControls& Ui() { return m_game.Ui; }

    platform::Timer& Timer1() { return *m_timer1; }
    platform::Timer& Timer2() { return *m_timer2; }
    platform::Timer& Animate() { return *m_animate; }

    // The client size of the window.
    static constexpr int Width = 800;
    static constexpr int Height = 584;

private:
    void CreateControls();
    // The parts of the layout, each adding its controls in stacking order.
    void CreateHiddenPictures();
    void CreateButtonBand();
    void CreateCommandButton(platform::Image*& slot, const char* name, int left);
    // An icon of the resource line; its Tag holds the stock.
    void CreateResourceIcon(platform::Image*& slot, const char* name, int left,
                            std::string_view hint, const art::PixelArt& picture);
    void CreatePanel();
    void RouteEvents();
    void FormShow();

    play::Game m_game;
    platform::LineReader m_memo1;
    platform::ImageList m_imageList1{30, 30};
    platform::ImageList m_imageList2{30, 30};
    platform::Timer* m_timer1 = nullptr;
    platform::Timer* m_timer2 = nullptr;
    platform::Timer* m_animate = nullptr;
};

} // namespace app
