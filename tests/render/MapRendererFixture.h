// The fixture of the map drawing tests: a main window with just the controls
// the map drawing uses, unit pictures of known colours, and a game on it.
#pragma once

#include "game/MainControls.h"
#include "game/State.h"
#include "platform/headless/HeadlessBackend.h"
#include "render/Assets.h"
#include "render/MapRenderer.h"
#include "support/NoText.h"

#include <gtest/gtest.h>

#include <string>

namespace render {

// A bitmap whose every pixel has its own colour, none of them white; the
// salt keeps the colours of different pictures apart.
platform::Bitmap Pattern(int width, int height, int salt);

// The unit pictures of these tests: image k is one colour, its top row masked.
constexpr platform::Color UnitColour(int k) {
    return platform::Rgb(0xA0 + k, 0x05, 0xF0);
}

// The records, the controls and the pictures a renderer draws from, with the
// renderer on them.
struct RenderedGame {
    explicit RenderedGame(platform::Application& app) : Map(app, State, Ui, Assets, Data) {}

    game::GameState State;
    game::MainControls Ui;
    render::Assets Assets;
    render::DataFolder Data; // the working folder
    MapRenderer Map;
};

class MapRendererTest : public testing::Test {
protected:
    MapRendererTest();

    MapRenderer& Map() { return m_game.Map; }
    game::GameState& State() { return m_game.State; }
    const platform::Bitmap& World() { return m_game.Ui.Image1->Picture(); }
    const platform::Bitmap& Scratch() { return m_game.Ui.Image2->Picture(); }
    void SetWorld(platform::Bitmap world) { m_game.Ui.Image1->SetPicture(std::move(world)); }
    void SetScratch(platform::Bitmap scratch) { m_game.Ui.Image2->SetPicture(std::move(scratch)); }

    platform::HeadlessBackend m_backend;
    testsupport::NoText m_text; // the map drawing writes no text
    platform::Application m_app{m_backend, m_text, "test"};
    platform::Form m_form{m_app, "Form1", 800, 584};
    platform::ImageList m_imageList1{game::UnitSize, game::UnitSize};
    RenderedGame m_game{m_app};
};

} // namespace render
