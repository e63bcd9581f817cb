// One running game: the shared state, the main window's controls it works
// through, the pictures and the map renderer, bundled for the handlers.
#pragma once

#include "game/MainControls.h"
#include "game/State.h"
#include "platform/Application.h"
#include "render/Assets.h"
#include "render/DataFolder.h"
#include "render/MapRenderer.h"

#include <utility>

namespace play {

struct Game {
    // data: where the level and the pictures are read from.
    explicit Game(platform::Application& app, render::DataFolder data = {})
        : App(app), Data(std::move(data)), Map(app, State, Ui, Assets, Data) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    platform::Application& App;
    const render::DataFolder Data;
    game::GameState State;
    game::MainControls Ui;
    render::Assets Assets;
    render::MapRenderer Map;
};

} // namespace play
