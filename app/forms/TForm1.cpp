/*
 * Builds the main window in code and ties it to the game state it owns. The constructor creates
 * the controls, puts their addresses into the game's Ui record, adds the timers and attaches the
 * handlers last. The handlers do little themselves: they pass the event on together with a
 * reference to m_game. The level is not loaded until the window is shown, when FormShow prepares
 * the map, loads the level and draws it.
 */
#include "app/forms/TForm1.h"

#include "game/Catalogue.h"
#include "platform/Convert.h"
#include "play/LevelLoader.h"
#include "play/Ticks.h"
#include "render/BuiltinPictures.h"
#include "ui/CommandPanel.h"
#include "ui/MapClicks.h"
#include "ui/Scrolling.h"

#include <utility>

namespace app {

namespace {

// Shared by the button band, the panel and the panel's two labels, so a label's background does
// not stand out from the panel behind it.
constexpr platform::Color PanelGrey = platform::Rgb(92, 92, 92);

platform::Label& AddLabel(platform::Form& form, const char* name, int left, int top) {
    auto& label = form.Add<platform::Label>(name);
    label.SetBounds(left, top, 0, 0);
    label.SetCaption("");
    return label;
}

} // namespace

TForm1::TForm1(platform::Application& app, render::DataFolder data)
    : platform::Form(app, "Form1", Width, Height), m_game(app, std::move(data)) {
    SetCaption("Form1");
    Colour = platform::colors::BtnFace;
    KeyPreview = true;
    Position = platform::FormPosition::ScreenCenter;
    CreateControls();
    // QuietGame recognises these three timers by address and reports 0 quiet ticks for any other,
    // so a timer added here needs its own branch there before its ticks can count as quiet.
    m_timer1 = &AddTimer(100);
    m_timer2 = &AddTimer(50);
    m_animate = &AddTimer(250);
    // Has to come last: it dereferences the timer pointers, which are null until AddTimer has run,
    // and the controls that CreateControls made.
    RouteEvents();
}

void TForm1::CreateControls() {
    // The record holds plain addresses. The memo and the image lists are members of this form, as
    // m_game is, so they last as long as the game that uses them.
    game::MainControls& ui = m_game.Ui;
    ui.Form1 = this;
    ui.Memo1 = &m_memo1;
    ui.ImageList1 = &m_imageList1;
    ui.ImageList2 = &m_imageList2;
    render::FillUnitImages(m_imageList1);
    render::FillAltUnitImages(m_imageList2);

    // In stacking order, bottom to top; the panel, a child window, lies above all.
    CreateHiddenPictures();
    CreateButtonBand();
    // The six command buttons stand 56 apart, from 184 to 464: 49 wide with a gap of 7. Their
    // calls are spread among the other controls because the order of creation is the stacking
    // order; grouping them would change what lies over what.
    CreateCommandButton(ui.Image3, "Image3", 184);
    CreateResourceIcon(ui.Image4, "Image4", 10, platform::TextId("Energie"), art::EnergyIcon());
    CreateResourceIcon(ui.Image5, "Image5", 98, platform::TextId("Metall"), art::MetalIcon());
    ui.Label4 = &AddLabel(*this, "Label4", 39, 5);
    // Shows the same DesignStock that CreateResourceIcon puts into the icon's Tag, so text and
    // stock agree from the start.
    ui.Label4->SetCaption(platform::IntToStr(game::DesignStock));
    ui.Label5 = &AddLabel(*this, "Label5", 135, 5);
    ui.Label5->SetCaption(platform::IntToStr(game::DesignStock));
    CreateCommandButton(ui.Image6, "Image6", 240);
    CreateCommandButton(ui.Image7, "Image7", 296);

    ui.Label3 = &AddLabel(*this, "Label3", 3, 452);
    ui.Label3->FontColour = platform::colors::Aqua;
    ui.Label3->Background = platform::LabelBackground::Transparent;

    CreateCommandButton(ui.Image8, "Image8", 352);
    CreateCommandButton(ui.Image9, "Image9", 408);
    ui.PaintBox1 = &Add<platform::PaintBox>("PaintBox1");
    ui.PaintBox1->SetBounds(3, 22, render::PaneWidth, render::PaneHeight);
    // On a touch screen a finger drags the map as the arrow keys scroll it.
    ui.PaintBox1->DragKeyStep = ui::ScrollStep;
    CreateCommandButton(ui.Image10, "Image10", 464);
    CreatePanel();
}

void TForm1::CreateHiddenPictures() {
    game::MainControls& ui = m_game.Ui;
    ui.Image1 = &Add<platform::Image>("Image1");
    ui.Image1->SetBounds(384, 88, 0, 0);
    ui.Image1->AutoSize = true;
    ui.Image1->SetVisible(false);

    ui.Image2 = &Add<platform::Image>("Image2");
    ui.Image2->SetBounds(424, 472, 0, 0);
    ui.Image2->AutoSize = true;
    ui.Image2->Transparent = true;
    ui.Image2->SetVisible(false);
}

void TForm1::CreateButtonBand() {
    platform::Shape& band = Add<platform::Shape>("Shape1");
    // Reaches from 468 to 581, around the buttons at 480 to 529. At 801 it is one wider than the
    // client area, so its right end falls outside the window.
    band.SetBounds(0, 468, 801, 113);
    band.BrushColour = PanelGrey;
    band.PenColour = platform::Rgb(51, 51, 51);
    band.PenWidth = 3;
    m_game.Ui.Shape1 = &band;
}

void TForm1::CreateCommandButton(platform::Image*& slot, const char* name, int left) {
    // Writes through the reference into the caller's Ui pointer, by which RouteEvents later finds
    // the button.
    slot = &Add<platform::Image>(name);
    slot->SetBounds(left, 480, 49, 49);
    slot->Transparent = true;
}

void TForm1::CreateResourceIcon(platform::Image*& slot, const char* name, int left,
                                std::string_view hint, const art::PixelArt& picture) {
    slot = &Add<platform::Image>(name);
    slot->SetBounds(left, 1, 30, 20);
    slot->Tag = game::DesignStock;
    slot->Hint = platform::Tr(hint).Shown();
    slot->ShowHint = true;
    slot->Transparent = true;
    slot->SetPicture(render::ToBitmap(picture));
}

void TForm1::CreatePanel() {
    game::MainControls& ui = m_game.Ui;
    ui.Panel1 = &Add<platform::Panel>("Panel1");
    ui.Panel1->SetBounds(3, 472, 175, 111);
    ui.Panel1->Colour = PanelGrey;
    ui.Panel1->BevelOuter = platform::Bevel::Lowered;

    ui.Label1 = &AddLabel(*this, "Label1", 12, 16);
    // AddLabel puts the label on the form; without this call it would stay there, at (12, 16)
    // among the resource icons instead of on the panel.
    ui.Label1->SetParent(ui.Panel1);
    ui.Label1->FontColour = platform::colors::Yellow;
    ui.Label1->Colour = PanelGrey;

    ui.Label2 = &AddLabel(*this, "Label2", 24, 48);
    ui.Label2->SetParent(ui.Panel1);
    ui.Label2->FontColour = platform::colors::Blue;
    ui.Label2->Colour = PanelGrey;
}

void TForm1::RouteEvents() {
    // The handlers capture this reference, not a copy, so they act on the live game and must not
    // be called once the form is gone.
    play::Game& g = m_game;
    OnShow = [this] { FormShow(); };
    OnPaint = [&g] { g.Map.PresentMap(); };
    OnKeyDown = [&g](int key, platform::ShiftState shift) { ui::FormKeyDown(g, key, shift); };

    g.Ui.PaintBox1->OnMouseDown = [&g](platform::Control&, platform::MouseButton button,
                                       platform::ShiftState shift, int x,
                                       int y) { ui::PaintBox1MouseDown(g, button, shift, x, y); };
    g.Ui.PaintBox1->OnMouseMove = [&g](platform::Control&, platform::ShiftState shift, int x,
                                       int y) { ui::PaintBox1MouseMove(g, shift, x, y); };
    // The buttons share one pair of handlers, and the sender tells which one was meant. The casts
    // to Image hold because the handlers are attached to Image pointers only.
    for (platform::Image* button : g.Ui.CommandButtons()) {
        button->OnMouseDown = [&g](platform::Control& sender, platform::MouseButton mouseButton,
                                   platform::ShiftState shift, int x, int y) {
            ui::Image3MouseDown(g, static_cast<platform::Image&>(sender), mouseButton, shift, x, y);
        };
        button->OnMouseMove = [&g](platform::Control& sender, platform::ShiftState shift, int x,
                                   int y) {
            ui::Image3MouseMove(g, static_cast<platform::Image&>(sender), shift, x, y);
        };
    }
    // Serves both the panel and the band. The sender is dropped, so Panel1MouseMove cannot tell
    // which of them the mouse is over.
    const auto clearTooltip = [&g](platform::Control&, platform::ShiftState shift, int x, int y) {
        ui::Panel1MouseMove(g, shift, x, y);
    };
    g.Ui.Panel1->OnMouseMove = clearTooltip;
    g.Ui.Shape1->OnMouseMove = clearTooltip;

    m_timer1->OnTimer = [&g](platform::Timer&) { play::Timer1Timer(g); };
    m_timer2->OnTimer = [&g](platform::Timer&) { play::Timer2Timer(g); };
    m_animate->OnTimer = [&g](platform::Timer&) { play::AnimateTimer(g); };
}

void TForm1::FormShow() {
    // An error in any step ends the handler there; the window is shown with
    // whatever was prepared.
    m_game.Map.PrepareMap();
    play::LoadLevel(m_game);
    // Comes after LoadLevel so that the level just loaded is what gets drawn.
    m_game.Map.RedrawMap();
}

} // namespace app
