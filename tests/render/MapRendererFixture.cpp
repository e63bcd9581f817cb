/*
 * Builds what the map drawing tests start from: pictures with telltale colours, and a window whose
 * world and scratch images are hidden and whose map pane sits off the form's corner.
 */
#include "MapRendererFixture.h"

#include "support/Pictures.h"

#include <algorithm>
#include <vector>

namespace render {

platform::Bitmap Pattern(int width, int height, int salt) {
    platform::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The colours stay distinct while x and y each fit in a byte.
            bitmap.SetPixel(x, y, platform::Rgb(x, y, 0x40 + salt));
        }
    }
    return bitmap;
}

MapRendererTest::MapRendererTest() {
    game::MainControls& ui = m_game.Ui;
    ui.Form1 = &m_form;
    ui.Image1 = &m_form.Add<platform::Image>("Image1");
    ui.Image1->AutoSize = true;
    ui.Image1->SetVisible(false);
    ui.Image2 = &m_form.Add<platform::Image>("Image2");
    ui.Image2->AutoSize = true;
    ui.Image2->Transparent = true;
    ui.Image2->SetVisible(false);
    ui.PaintBox1 = &m_form.Add<platform::PaintBox>("PaintBox1");
    ui.PaintBox1->SetBounds(3, 22, PaneWidth, PaneHeight);
    ui.ImageList1 = &m_imageList1;
    for (int k = 0; k < 4; ++k) {
        std::vector<bool> mask(game::UnitSize * game::UnitSize, false);
        // A true entry leaves its pixel undrawn, so a unit picture placed at y = 100 first shows
        // at y = 101.
        std::fill(mask.begin(), mask.begin() + game::UnitSize, true);
        m_imageList1.Add(testsupport::Filled(game::UnitSize, game::UnitSize, UnitColour(k)), mask);
    }
}

} // namespace render
