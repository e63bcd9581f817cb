#include "render/MapRenderer.h"

#include "art/builtin/BuiltinArt.h"
#include "platform/BmpFile.h"
#include "render/BuiltinPictures.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace render {

namespace {

constexpr int FirstCursorId = 100;

// A picture file and the picture made from it.
struct PictureFile {
    const char* Name;
    platform::Bitmap* Picture;
};

// Makes the pixels of the bottom-left colour white, as drawing the picture
// with its key colour onto a new (white) bitmap would.
void WhitenKeyColour(platform::Bitmap& picture) {
    const platform::Color key = picture.BottomLeft();
    for (int y = 0; y < picture.Height(); ++y) {
        platform::Color* row = picture.Row(y);
        std::replace(row, row + picture.Width(), key, platform::colors::White);
    }
}

// The part of the rectangle at (x, y) of the given size (a square for the
// unit pictures) that lies inside a bitmap
// of the given extent, in the bitmap's coordinates and in the square's own
// coordinates. Computed in 64 bits, so that a square far outside (a unit at a
// coordinate near the 32-bit limit) clips to nothing instead of wrapping.
struct SquareOverlap {
    platform::Rect InBitmap;
    platform::Rect InSquare;
};

SquareOverlap OverlapOf(std::int64_t x, std::int64_t y, std::int64_t sizeX, std::int64_t sizeY,
                        int width, int height) {
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(x + sizeX, width);
    const std::int64_t bottom = std::min<std::int64_t>(y + sizeY, height);
    if (right <= left || bottom <= top) {
        return SquareOverlap{};
    }
    const platform::Rect inBitmap{static_cast<int>(left), static_cast<int>(top),
                                  static_cast<int>(right), static_cast<int>(bottom)};
    const platform::Rect inSquare{static_cast<int>(left - x), static_cast<int>(top - y),
                                  static_cast<int>(right - x), static_cast<int>(bottom - y)};
    return SquareOverlap{inBitmap, inSquare};
}

SquareOverlap OverlapOfSquare(std::int64_t x, std::int64_t y, int size, int width, int height) {
    return OverlapOf(x, y, size, size, width, height);
}

} // namespace

MapRenderer::MapRenderer(platform::Application& app, game::GameState& state, game::MainControls& ui,
                         Assets& assets, const DataFolder& data)
    : m_app(app), m_state(state), m_ui(ui), m_assets(assets), m_data(data) {}

void MapRenderer::PrepareMap() {
    m_state.UnitSelected = 0;
    for (int i = 0; i < art::CursorCount; ++i) {
        m_app.RegisterCursor(FirstCursorId + i, ToCursor(art::Cursor(i)));
    }
    // The world image gets its width first and then its height, as two resizes.
    m_ui.Image1->SetPictureSize(WorldWidth, m_ui.Image1->Picture().Height());
    m_ui.Image1->SetPictureSize(WorldWidth, WorldHeight);
    m_app.ProcessMessages();
    m_assets.Background = platform::Bitmap(WorldWidth, WorldHeight);
    LoadPicture(PictureFileNames[0]);
    TileGround();
    platform::Canvas(m_assets.Background).Draw(0, 0, Drawing().Target());
    LoadSpritePictures();
}

void MapRenderer::TileGround() {
    // One tile more than fits in each direction: the last column and row lie
    // outside the world and change nothing, whatever the tile's size.
    platform::Canvas& world = Drawing();
    DrawnOnWorld(world.Target().Bounds());
    const platform::Bitmap& tile = m_ui.Image2->Picture();
    for (int i = 0; i <= WorldWidth / TileStep; ++i) {
        for (int j = 0; j <= WorldHeight / TileStep; ++j) {
            world.Draw(TileStep * i, TileStep * j, tile, platform::DrawMode::KeyColour);
        }
    }
}

void MapRenderer::LoadSpritePictures() {
    const std::array<PictureFile, 8> files{{
        {PictureFileNames[1], &m_assets.OreSprite},
        {PictureFileNames[2], &m_assets.BuildingSprites[2]},
        {PictureFileNames[3], &m_assets.BuildingSprites[3]},
        {PictureFileNames[4], &m_assets.BuildingSprites[4]},
        {PictureFileNames[5], &m_assets.BuildingSprites[5]},
        {PictureFileNames[6], &m_assets.HeadquartersIcon},
        {PictureFileNames[7], &m_assets.BuildingSprites[1]},
        {PictureFileNames[8], &m_assets.BuildingSprites[6]},
    }};
    // Each picture stays in the scratch until the next file has been read,
    // then moves into its place, whitened there: no copy of it is made. The
    // last one, and one followed by a file that fails, stays in the scratch
    // as it was read, so the one that takes its place is a copy.
    platform::Bitmap* waiting = nullptr;
    try {
        for (const PictureFile& file : files) {
            platform::Bitmap next = m_data.Picture(file.Name);
            if (waiting != nullptr) {
                platform::Bitmap& loaded = m_ui.Image2->GetCanvas().Target();
                WhitenKeyColour(loaded);
                std::swap(loaded, *waiting);
            }
            m_ui.Image2->SetPicture(std::move(next));
            m_pending = nullptr;
            waiting = file.Picture;
        }
    } catch (const std::exception&) {
        if (waiting != nullptr) {
            *waiting = CopyOfLoadedPicture();
        }
        throw;
    }
    *waiting = CopyOfLoadedPicture();
}

void MapRenderer::LoadPicture(const char* fileName) {
    m_ui.Image2->SetPicture(m_data.Picture(fileName));
    m_pending = nullptr;
}

platform::Bitmap MapRenderer::CopyOfLoadedPicture() {
    platform::Bitmap copy = m_ui.Image2->Picture();
    WhitenKeyColour(copy);
    return copy;
}

void MapRenderer::PresentMap() {
    // The pane's canvas clips to its 793 × 446 pixels; Draw copies row by row.
    platform::Canvas pane = m_ui.PaintBox1->GetCanvas();
    const platform::Bitmap& world = m_ui.Image1->Picture();
    const PaneShows now = WhatThePaneWouldShow();
    if (m_paneShows == now) {
        for (const platform::Rect& part : m_drawnSince) {
            const platform::Rect onPane{part.Left + m_state.ViewX, part.Top + m_state.ViewY,
                                        part.Right + m_state.ViewX, part.Bottom + m_state.ViewY};
            pane.CopyRect(onPane, world, part);
        }
    } else {
        pane.Draw(m_state.ViewX, m_state.ViewY, world);
    }
    m_drawnSince.clear();
    m_drawnArea = 0;
    // The controls a repaint paints after this may lie over the pane.
    if (m_ui.PaintBox1->OwnerForm().Painting()) {
        m_paneShows.reset();
    } else {
        m_paneShows = now;
    }
}

MapRenderer::PaneShows MapRenderer::WhatThePaneWouldShow() const {
    const platform::Bitmap& world = m_ui.Image1->Picture();
    const platform::Form& form = m_ui.PaintBox1->OwnerForm();
    const platform::Bitmap& surface = form.Surface();
    return PaneShows{world.IsEmpty() ? nullptr : world.Row(0),
                     world.Width(),
                     world.Height(),
                     m_state.ViewX,
                     m_state.ViewY,
                     surface.IsEmpty() ? nullptr : surface.Row(0),
                     surface.Width(),
                     surface.Height(),
                     m_ui.PaintBox1->BoundsInForm(),
                     form.Repaints()};
}

void MapRenderer::DrawnOnWorld(std::int64_t x, std::int64_t y, std::int64_t width,
                               std::int64_t height) {
    if (!m_paneShows) {
        return;
    }
    const platform::Bitmap& world = m_ui.Image1->Picture();
    const platform::Rect part =
        OverlapOf(x, y, width, height, world.Width(), world.Height()).InBitmap;
    if (part.IsEmpty()) {
        return;
    }
    // Past half a pane of parts one copy of the whole pane costs no more.
    m_drawnArea += std::int64_t{part.Width()} * part.Height();
    if (m_drawnArea > std::int64_t{PaneWidth} * PaneHeight / 2) {
        m_paneShows.reset();
        m_drawnSince.clear();
        return;
    }
    m_drawnSince.push_back(part);
}

void MapRenderer::DrawnOnWorld(const platform::Rect& area) {
    DrawnOnWorld(area.Left, area.Top, std::int64_t{area.Right} - area.Left,
                 std::int64_t{area.Bottom} - area.Top);
}

void MapRenderer::RedrawMap() {
    const int unitEnd = game::ScanEnd(m_state.UnitCount, game::UnitSlots);
    const int buildingEnd = game::ScanEnd(m_state.BuildingCount, game::BuildingSlots);
    for (int slot = 1; slot <= unitEnd; ++slot) {
        m_state.Units[slot].Mark = game::TMark{};
    }
    for (int slot = 1; slot <= buildingEnd; ++slot) {
        m_state.Buildings[slot].Mark = game::TMark{};
    }
    Drawing().Draw(0, 0, m_assets.Background);
    DrawnOnWorld(0, 0, m_assets.Background.Width(), m_assets.Background.Height());
    for (int slot = 1; slot <= game::DepositSlots; ++slot) {
        const game::TDeposit& deposit = m_state.Deposits[slot];
        DrawSprite(m_assets.OreSprite, deposit.X, deposit.Y);
    }
    for (int slot = 1; slot <= buildingEnd; ++slot) {
        const game::TBuilding& building = m_state.Buildings[slot];
        // The sprite number decides, not the kind; a number without a picture draws nothing.
        if (building.Sprite != 0 && building.Sprite < m_assets.BuildingSprites.size()) {
            DrawSprite(m_assets.BuildingSprites[building.Sprite], building.Left, building.Top);
        }
    }
    for (int slot = 1; slot <= unitEnd; ++slot) {
        const game::TUnit& unit = m_state.Units[slot];
        if (unit.ImageNo != 0) {
            DrawUnitImage(unit.ImageNo - 1, unit.X, unit.Y);
        }
    }
    PresentMap();
}

void MapRenderer::DrawSprite(const platform::Bitmap& bitmap, int x, int y) {
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    // The scratch keeps whatever lies inside both its old and its new extent,
    // so the margin row may still hold a taller earlier picture: its colour
    // at (0, height) is the key colour of the final drawing.
    SettleScratch(platform::Rect{width, 0, width + 1, height + 1});
    SettleScratch(platform::Rect{0, height, width + 1, height + 1});
    m_pending = nullptr;
    ResizeScratch(width + 1, height + 1);
    platform::Canvas& world = Drawing();
    platform::Canvas& scratch = m_ui.Image2->GetCanvas();
    if (IsLoadedPicture(bitmap)) {
        // Only the part that can land in the world is copied now; the rest
        // stays owed, to be copied where a later drawing shows it.
        const SquareOverlap part =
            OverlapOf(x, y, width, height, world.Target().Width(), world.Target().Height());
        scratch.CopyRect(part.InSquare, bitmap, part.InSquare);
        m_pending = &bitmap;
        m_pendingScratch = ScratchIdentity();
    } else {
        scratch.Draw(0, 0, bitmap);
    }
    world.Draw(x, y, m_ui.Image2->Picture(), platform::DrawMode::KeyColour);
    DrawnOnWorld(x, y, width + 1, height + 1);
}

bool MapRenderer::IsLoadedPicture(const platform::Bitmap& bitmap) const {
    if (&bitmap == &m_assets.OreSprite) {
        return true;
    }
    return std::any_of(m_assets.BuildingSprites.begin(), m_assets.BuildingSprites.end(),
                       [&bitmap](const platform::Bitmap& sprite) { return &sprite == &bitmap; });
}

MapRenderer::ScratchId MapRenderer::ScratchIdentity() const {
    const platform::Bitmap& scratch = m_ui.Image2->Picture();
    return ScratchId{scratch.IsEmpty() ? nullptr : scratch.Row(0), scratch.Width(),
                     scratch.Height()};
}

void MapRenderer::SettleScratch(const platform::Rect& area) {
    // A scratch that was replaced since (a picture file loaded, a test's own
    // picture) owes nothing any more.
    if (m_pending == nullptr || !(ScratchIdentity() == m_pendingScratch)) {
        m_pending = nullptr;
        return;
    }
    const platform::Rect owed = platform::Intersect(area, m_pending->Bounds());
    if (owed.IsEmpty()) {
        return;
    }
    platform::Canvas(m_ui.Image2->GetCanvas().Target()).CopyRect(owed, *m_pending, owed);
    m_pendingScratch = ScratchIdentity();
}

void MapRenderer::DrawMark(const game::TMark& rect) {
    platform::Canvas& world = Drawing();
    world.GetPen().Mode = platform::PenMode::Not;
    world.GetBrush().Style = platform::BrushStyle::Clear;
    InvertOutline(world, rect);
    world.GetPen().Mode = platform::PenMode::Copy;
}

void MapRenderer::EraseMarks(UnitMarks units) {
    platform::Canvas& world = Drawing();
    world.GetPen().Mode = platform::PenMode::Not;
    world.GetBrush().Style = platform::BrushStyle::Clear;
    if (units == UnitMarks::Erase) {
        const int unitEnd = game::ScanEnd(m_state.UnitCount, game::UnitSlots);
        for (int slot = 1; slot <= unitEnd; ++slot) {
            InvertOutline(world, m_state.Units[slot].Mark);
        }
    }
    const int buildingEnd = game::ScanEnd(m_state.BuildingCount, game::BuildingSlots);
    for (int slot = 1; slot <= buildingEnd; ++slot) {
        InvertOutline(world, m_state.Buildings[slot].Mark);
    }
    world.GetPen().Mode = platform::PenMode::Copy;
}

void MapRenderer::InvertOutline(platform::Canvas& world, const game::TMark& rect) {
    world.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
    DrawnOnWorld(rect.Left, rect.Top, std::int64_t{rect.Right} - rect.Left,
                 std::int64_t{rect.Bottom} - rect.Top);
}

void MapRenderer::CaptureUnit(game::TUnit& unit) {
    if (!unit.Underlay) {
        unit.Underlay = std::make_unique<platform::Bitmap>(game::UnitSize, game::UnitSize);
    }
    const platform::Bitmap& world = Drawing().Target();
    const SquareOverlap part =
        OverlapOfSquare(unit.X, unit.Y, game::UnitSize, world.Width(), world.Height());
    if (part.InBitmap.IsEmpty()) {
        return;
    }
    platform::Canvas(*unit.Underlay).CopyRect(part.InSquare, world, part.InBitmap);
}

void MapRenderer::RestoreUnit(const game::TUnit& unit) {
    if (!unit.Underlay) {
        return;
    }
    platform::Canvas& world = Drawing();
    const SquareOverlap part = OverlapOfSquare(unit.OldX, unit.OldY, game::UnitSize,
                                               world.Target().Width(), world.Target().Height());
    if (part.InBitmap.IsEmpty()) {
        return;
    }
    world.CopyRect(part.InBitmap, *unit.Underlay, part.InSquare);
    DrawnOnWorld(part.InBitmap);
}

void MapRenderer::DrawUnitImage(int imageIndex, int x, int y) {
    m_ui.ImageList1->Draw(Drawing(), x, y, imageIndex);
    DrawnOnWorld(x, y, m_ui.ImageList1->Width(), m_ui.ImageList1->Height());
}

void MapRenderer::DrawNewUnit(int imageIndex, int x, int y) {
    // The image goes over whatever the scratch holds; the scratch's bottom-left
    // pixel, outside the image, is the key colour of the final drawing.
    SettleScratch(platform::Rect{0, 0, game::UnitSize + 1, game::UnitSize + 1});
    m_pending = nullptr;
    ResizeScratch(game::UnitSize + 1, game::UnitSize + 1);
    m_ui.ImageList1->Draw(m_ui.Image2->GetCanvas(), 1, 1, imageIndex);
    Drawing().Draw(x, y, m_ui.Image2->Picture(), platform::DrawMode::KeyColour);
    DrawnOnWorld(x, y, m_ui.Image2->Picture().Width(), m_ui.Image2->Picture().Height());
}

void MapRenderer::ResizeScratch(int width, int height) {
    // Width first, then height: two resizes, each keeping the overlap.
    m_ui.Image2->SetPictureSize(width, m_ui.Image2->Picture().Height());
    m_ui.Image2->SetPictureSize(width, height);
}

platform::Bitmap& MapRenderer::World() {
    return WorldCanvas().Target();
}

platform::Canvas& MapRenderer::WorldCanvas() {
    m_paneShows.reset();
    return Drawing();
}

platform::Canvas& MapRenderer::Drawing() {
    return m_ui.Image1->GetCanvas();
}

} // namespace render
