/*
 * Saves what start-up left in the game's controls and writes it back before each input. Keep runs
 * once, after the start command has created the form and its pictures; Reset then copies the saved
 * values back in the same index order. A control that play changes but these two methods do not
 * cover would carry its value into the next input.
 */
#include "fuzz/PreparedGame.h"

#include "play/LevelLoader.h"

#include <cstring>
#include <fstream>

namespace fuzz {

namespace {

std::array<platform::Label*, 5> Labels(const game::MainControls& ui) {
    return {ui.Label1, ui.Label2, ui.Label3, ui.Label4, ui.Label5};
}

} // namespace

PreparedGame::PreparedGame() : m_runner(m_out, m_err) {
    // Creates or empties the level file before the start command runs.
    std::ofstream(play::LevelFileName, std::ios::binary | std::ios::trunc).flush();
    m_runner.Execute("start");
    Keep();
}

void PreparedGame::Keep() {
    const play::Game& game = GetGame();
    const game::MainControls& ui = game.Ui;
    m_world = ui.Image1->Picture();
    m_scratch = ui.Image2->Picture();
    const auto buttons = ui.CommandButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        m_buttons[i] = ButtonState{buttons[i]->Tag, buttons[i]->Hint, buttons[i]->Picture()};
    }
    const auto labels = Labels(ui);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        m_labels[i] = labels[i]->Caption();
    }
    m_energy = ui.Image4->Tag;
    m_metal = ui.Image5->Tag;
    m_paneTag = ui.PaintBox1->Tag;
    m_paneCursor = ui.PaintBox1->Cursor();
    m_title = ui.Form1->Caption();
    // Saved so that every input begins from the same point in the random sequence.
    m_seed = m_runner.App()->Rng().Seed();
}

void PreparedGame::RestoreWorld(play::Game& game) {
    // The world is copied in place: a new 3 MB picture per input would cost
    // more than the rest of a short input together.
    platform::Bitmap& world = game.Map.World();
    // Copying in place needs equal sizes and at least one pixel; otherwise the control gets the
    // saved picture whole.
    if (world.Width() != m_world.Width() || world.Height() != m_world.Height() ||
        m_world.IsEmpty()) {
        game.Ui.Image1->SetPicture(m_world);
        return;
    }
    const std::size_t pixels = static_cast<std::size_t>(m_world.Width()) * m_world.Height();
    // One copy covers all rows, which relies on them lying one after another from row 0 without
    // gaps.
    std::memcpy(world.Row(0), m_world.Row(0), pixels * sizeof(platform::Color));
}

void PreparedGame::Reset() {
    play::Game& game = GetGame();
    game::MainControls& ui = game.Ui;
    // Nothing of State is saved by Keep: a default-built one stands for the tables at start-up.
    game.State = game::GameState{};
    RestoreWorld(game);
    ui.Image2->SetPicture(m_scratch);
    const auto buttons = ui.CommandButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->Tag = m_buttons[i].Tag;
        buttons[i]->Hint = m_buttons[i].Hint;
        buttons[i]->SetPicture(m_buttons[i].Picture);
    }
    const auto labels = Labels(ui);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->SetCaption(m_labels[i]);
    }
    ui.Image4->Tag = m_energy;
    ui.Image5->Tag = m_metal;
    ui.PaintBox1->Tag = m_paneTag;
    ui.PaintBox1->SetCursor(m_paneCursor);
    ui.Form1->SetCaption(m_title);
    m_runner.App()->Rng().SetSeed(m_seed);
}

} // namespace fuzz
