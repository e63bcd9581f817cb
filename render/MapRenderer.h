// Everything that draws the map: the start-up preparation of the world image
// and the pictures, the presentation of the world image in the map pane at
// the view offset, the full redraw, the transparent sprite drawing through the
// scratch picture, the inverted selection marks and the steps that move a
// unit's picture without a redraw.
#pragma once

#include "game/MainControls.h"
#include "game/State.h"
#include "platform/Application.h"
#include "render/Assets.h"
#include "render/DataFolder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace render {

// The picture files the game reads at start, in the order it reads them: the
// ground tile, then the sprites.
inline constexpr std::array<const char*, 9> PictureFileNames{
    "boden.bmp", "steinb.bmp", "energiel.bmp", "panzerl.bmp", "hubl.bmp",
    "MELA.bmp",  "bhql.bmp",   "hql.bmp",      "mauer.bmp"};

// Whether erasing the selection marks takes the units' marks too.
enum class UnitMarks { Erase, Keep };

class MapRenderer {
public:
    // The picture files are read from the data folder, which must outlive the renderer.
    MapRenderer(platform::Application& app, game::GameState& state, game::MainControls& ui,
                Assets& assets, const DataFolder& data);

    // The first half of the show handler: cursors 100 to 105, the white world
    // image, one message pump, the ground tiled into the world image and
    // Background, then the picture files in order through the scratch picture.
    // A file error ends it at the failing file.
    void PrepareMap();

    // Copies the world image onto the map pane at the view offset. Where the
    // pane already holds the world at this view, only the parts of the world
    // drawn on since the last presentation are copied: the pixels are the same.
    void PresentMap();

    // Rebuilds the world image from Background and the tables, then presents it.
    void RedrawMap();

    // Draws a deposit or building picture onto the world image at (x, y)
    // through the scratch picture, whose one-pixel margin sets the key colour.
    void DrawSprite(const platform::Bitmap& bitmap, int x, int y);

    // Inverts the outline of the half-open rectangle on the world image; a
    // second call with the same rectangle removes it again.
    void DrawMark(const game::TMark& rect);

    // Inverts the recorded marks of the buildings up to the building count
    // and, unless kept, of the units up to the unit count: the outlines drawn
    // before disappear. The records keep their marks; the caller forgets them.
    void EraseMarks(UnitMarks units);

    // The unit picture steps. Capture: the world square at (X, Y) into the
    // unit's Underlay, made white first when the unit has none. Restore: the
    // Underlay back onto the world at (OldX, OldY).
    void CaptureUnit(game::TUnit& unit);
    void RestoreUnit(const game::TUnit& unit);
    // Draws picture `imageIndex` of the unit image list at (x, y) through its mask.
    void DrawUnitImage(int imageIndex, int x, int y);
    // A new unit's first picture: the scratch set to 31 × 31, the image drawn
    // into it at (1, 1), the scratch drawn onto the world at (x, y) with its key colour.
    void DrawNewUnit(int imageIndex, int x, int y);

    // The world image (Image1's picture) and the canvas on it; as with any
    // image's canvas, asking for it counts as drawing on Image1. What is
    // drawn through them is unknown to the renderer, so its next
    // presentation copies the whole pane.
    platform::Bitmap& World();
    platform::Canvas& WorldCanvas();

private:
    // The world's canvas for the renderer's own drawing, each of which notes
    // the part of the world it drew on (DrawnOnWorld).
    platform::Canvas& Drawing();
    void DrawnOnWorld(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height);
    void DrawnOnWorld(const platform::Rect& area);

    // What a presentation left on the map pane: the world picture at a view,
    // on a window surface, between repaints. When all of it is still the same,
    // the pane differs from the world at the view only where the world was
    // drawn on since.
    struct PaneShows {
        const platform::Color* World = nullptr;
        int WorldWidth = 0;
        int WorldHeight = 0;
        std::int32_t ViewX = 0;
        std::int32_t ViewY = 0;
        const platform::Color* Surface = nullptr;
        int SurfaceWidth = 0;
        int SurfaceHeight = 0;
        platform::Rect Pane;
        std::uint64_t Repaints = 0;
        bool operator==(const PaneShows&) const = default;
    };
    PaneShows WhatThePaneWouldShow() const;

    void LoadPicture(const char* fileName);
    platform::Bitmap CopyOfLoadedPicture();
    void TileGround();
    // The picture files after the ground tile, each with the bitmaps made from it.
    void LoadSpritePictures();
    // The outline of a mark drawn inverted on a canvas whose pen is in Not mode.
    void InvertOutline(platform::Canvas& world, const game::TMark& rect);
    // Resizes the scratch picture to the width, then to the height.
    void ResizeScratch(int width, int height);

    // A drawn loaded picture is copied into the scratch only where it can
    // land in the world; the rest is owed. Settling copies what is owed
    // within the area, before a drawing lets the scratch show it.
    bool IsLoadedPicture(const platform::Bitmap& bitmap) const;
    void SettleScratch(const platform::Rect& area);
    // The scratch picture's pixels and size: when they change behind the
    // renderer's back, nothing is owed any more.
    struct ScratchId {
        const platform::Color* Pixels = nullptr;
        int Width = 0;
        int Height = 0;
        bool operator==(const ScratchId&) const = default;
    };
    ScratchId ScratchIdentity() const;

    platform::Application& m_app;
    game::GameState& m_state;
    game::MainControls& m_ui;
    Assets& m_assets;
    const DataFolder& m_data;
    // The loaded picture last drawn through the scratch, of which the scratch
    // holds only what landed in the world, and the scratch it was drawn into.
    const platform::Bitmap* m_pending = nullptr;
    ScratchId m_pendingScratch;
    // What the pane holds, if known, and the parts of the world drawn on
    // since (world coordinates); too many parts make the next copy whole.
    std::optional<PaneShows> m_paneShows;
    std::vector<platform::Rect> m_drawnSince;
    std::int64_t m_drawnArea = 0;
};

} // namespace render
