// The game's main program: the main window, the backdrop behind it, and the
// message loop until the main window is closed.
#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/Application.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/sdl/SdlBackend.h"

#include <cstdio>
#include <exception>

int main(int, char**) {
    try {
        platform::GlyphTextRenderer text(art::BuiltinFont());
        platform::SdlBackend backend(text);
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
