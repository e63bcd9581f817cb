// Presenting the whole main window at scale 2: the SDL backend grows every
// pixel of the 800 × 584 surface into a 2 × 2 block of the window surface,
// on SDL's offscreen driver, which keeps the surface in memory.
#include "art/builtin/BuiltinFont.h"
#include "bench/PairedRun.h"
#include "platform/Application.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/sdl/SdlBackend.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

namespace {

constexpr int Scale = 2;
constexpr int FormWidth = 800;
constexpr int FormHeight = 584;

void BM_PresentScaled(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::GlyphTextRenderer text(art::BuiltinFont());
    platform::SdlBackend backend(text);
    backend.SetScale(Scale);
    platform::Application app(backend, text, "erzfront-bench");
    platform::Form& form = app.CreateForm<platform::Form>("Form1", FormWidth, FormHeight);
    form.OnPaint = [&form] {
        // Pixels that differ from their neighbours, as the map's do.
        for (int y = 0; y < FormHeight; ++y) {
            for (int x = 0; x < FormWidth; ++x) {
                form.Surface().SetPixel(x, y, platform::Rgb(x * 7, y * 3, x ^ y));
            }
        }
    };
    app.ShowMainForm();
    BoundCopy bound;
    bound.Add(std::size_t{FormWidth} * Scale * FormHeight * Scale * 4);
    state.SetLabel("Present, the whole 800 x 584 window at scale 2 (1600 x 1168)");
    RunPaired(state, bound, 1.5, 1, [&] { backend.Present(form, form.Surface().Bounds()); });
}

} // namespace

BENCHMARK(BM_PresentScaled)->UseManualTime();

} // namespace bench
