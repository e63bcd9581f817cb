// The game's main program: the main window, the backdrop behind it, and the
// message loop until the main window is closed.
#include "app/ScaleOption.h"
#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/Application.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/sdl/SdlBackend.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    app::GameOptions options;
    try {
        options = app::ReadOptions({argv + (argc > 0 ? 1 : 0), argv + argc},
                                   std::getenv("ERZFRONT_SCALE"));
    } catch (const app::OptionError& error) {
        std::fprintf(stderr, "erzfront: %s\nTry 'erzfront --help'.\n", error.what());
        return 2;
    }
    if (options.Help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    try {
        platform::GlyphTextRenderer text(art::BuiltinFont());
        platform::SdlBackend backend(text);
        backend.SetScale(options.Scale);
        platform::Application application(backend, text, "erzfront");
        application.CreateForm<app::TForm1>();
        application.CreateForm<app::TForm2>();
        application.Run();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "erzfront: %s\n", error.what());
        return 1;
    }
}
