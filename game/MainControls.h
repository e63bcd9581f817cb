// The main window's controls that the game reads and writes: the labels, the
// command buttons, the map pane, the hidden pictures and the image lists.
// Some game values live in their properties: the stocks in the Tag of the two
// resource icons, the pending placement in the Tag and Cursor of the map pane,
// each button's command in its Tag and the selected factory's slot in the
// Hint of the first button. The window owns the controls; this only points.
#pragma once

#include "platform/Form.h"
#include "platform/ImageList.h"
#include "platform/LineReader.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/PaintBox.h"
#include "platform/controls/Panel.h"
#include "platform/controls/Shape.h"

#include <array>

namespace game {

struct MainControls {
    platform::Form* Form1 = nullptr;   // the main window; its caption is the status line
    platform::Image* Image1 = nullptr; // the world image
    platform::Image* Image2 = nullptr; // loads the picture files; the scratch picture
    platform::Image* Image3 = nullptr; // command buttons, left to right:
    platform::Image* Image6 = nullptr; // Image3, Image6, Image7, Image8, Image9, Image10
    platform::Image* Image7 = nullptr;
    platform::Image* Image8 = nullptr;
    platform::Image* Image9 = nullptr;
    platform::Image* Image10 = nullptr;
    platform::Image* Image4 = nullptr;       // energy icon; Tag = energy stock
    platform::Image* Image5 = nullptr;       // metal icon; Tag = metal stock
    platform::Label* Label1 = nullptr;       // name of the selection
    platform::Label* Label2 = nullptr;       // production progress
    platform::Label* Label3 = nullptr;       // tooltip line
    platform::Label* Label4 = nullptr;       // energy stock
    platform::Label* Label5 = nullptr;       // metal stock
    platform::PaintBox* PaintBox1 = nullptr; // the map pane
    platform::Panel* Panel1 = nullptr;
    platform::Shape* Shape1 = nullptr;
    platform::LineReader* Memo1 = nullptr;     // reads the level file
    platform::ImageList* ImageList1 = nullptr; // unit pictures
    platform::ImageList* ImageList2 = nullptr;

    std::array<platform::Image*, 6> CommandButtons() const {
        return {Image3, Image6, Image7, Image8, Image9, Image10};
    }
};

} // namespace game
