// One running game: the shared state, the main window's controls it works
// through, the pictures and the map renderer, bundled for the handlers.
#pragma once

#include "game/MainControls.h"
#include "game/State.h"
#include "platform/Application.h"
#include "render/Assets.h"
#include "render/MapRenderer.h"

namespace play {

struct Game {
    explicit Game(platform::Application& app) : App(app), Map(app, State, Ui, Assets) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    platform::Application& App;
    game::GameState State;
    game::MainControls Ui;
    render::Assets Assets;
    render::MapRenderer Map;
};

} // namespace play
