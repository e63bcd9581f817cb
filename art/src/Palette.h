// The colours every picture of the game shares, so that buildings, units and
// ground look like one world: greys and steel blue, rust, warm accents.
#pragma once

#include "Argb.h"

namespace art::palette {

// Outlines and the deepest shade.
constexpr Argb Ink = Rgb(22, 24, 30);
// Shadows cast on the ground (drawn on every other pixel).
constexpr Argb GroundShadow = Rgb(14, 18, 14);

// Steel greys, dark to light.
constexpr Argb Steel1 = Rgb(46, 52, 62);
constexpr Argb Steel2 = Rgb(74, 82, 96);
constexpr Argb Steel3 = Rgb(108, 118, 132);
constexpr Argb Steel4 = Rgb(146, 156, 168);
constexpr Argb Steel5 = Rgb(190, 198, 206);

// Concrete, slightly warm.
constexpr Argb Concrete1 = Rgb(86, 84, 78);
constexpr Argb Concrete2 = Rgb(122, 118, 108);
constexpr Argb Concrete3 = Rgb(158, 154, 140);
constexpr Argb Concrete4 = Rgb(192, 188, 172);
constexpr Argb Concrete5 = Rgb(222, 218, 202);

// Steel blue, the colour of our side.
constexpr Argb Blue1 = Rgb(30, 46, 78);
constexpr Argb Blue2 = Rgb(48, 74, 116);
constexpr Argb Blue3 = Rgb(70, 106, 156);
constexpr Argb Blue4 = Rgb(104, 144, 194);
constexpr Argb Blue5 = Rgb(156, 190, 226);

// Rust and brick.
constexpr Argb Rust1 = Rgb(76, 36, 26);
constexpr Argb Rust2 = Rgb(120, 54, 34);
constexpr Argb Rust3 = Rgb(164, 76, 42);
constexpr Argb Rust4 = Rgb(204, 112, 62);
constexpr Argb Rust5 = Rgb(230, 158, 104);

// Warm accents: hazard yellow, orange, signal red.
constexpr Argb Yellow1 = Rgb(150, 104, 20);
constexpr Argb Yellow2 = Rgb(214, 160, 30);
constexpr Argb Yellow3 = Rgb(244, 204, 52);
constexpr Argb Yellow4 = Rgb(252, 232, 130);
constexpr Argb Orange = Rgb(236, 130, 36);
constexpr Argb SignalRed = Rgb(214, 44, 36);
constexpr Argb LampRed = Rgb(255, 96, 70);

// Glass and the glow of screens.
constexpr Argb Glass1 = Rgb(22, 44, 64);
constexpr Argb Glass2 = Rgb(40, 88, 122);
constexpr Argb Glass3 = Rgb(76, 150, 192);
constexpr Argb Glass4 = Rgb(150, 220, 242);

// Steam and light highlights (never pure white).
constexpr Argb Steam1 = Rgb(150, 158, 166);
constexpr Argb Steam2 = Rgb(196, 202, 208);
constexpr Argb Steam3 = Rgb(232, 236, 236);
constexpr Argb Shine = Rgb(248, 248, 240);

// Rock of the ore outcrop and the metal in it.
constexpr Argb Rock1 = Rgb(52, 44, 42);
constexpr Argb Rock2 = Rgb(84, 72, 66);
constexpr Argb Rock3 = Rgb(118, 104, 94);
constexpr Argb Rock4 = Rgb(156, 142, 126);
constexpr Argb Rock5 = Rgb(192, 180, 160);
constexpr Argb Ore1 = Rgb(124, 70, 40);
constexpr Argb Ore2 = Rgb(200, 132, 60);
constexpr Argb Ore3 = Rgb(240, 196, 100);
constexpr Argb OreBlue = Rgb(150, 196, 226);

// The key colour behind the buildings in their files.
constexpr Argb FileKey = Rgb(255, 0, 255);

} // namespace art::palette
