// What the error box says for each kind of exception, how far a long text
// shows, and that nothing thrown in a handler, a repaint or the box itself
// ends the program.
#include "platform/Application.h"
#include "platform/Error.h"
#include "platform/ErrorText.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/TinyFont.h"

#include <gtest/gtest.h>

#include <functional>
#include <ios>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

using platform::Application;
using platform::Form;

struct ThrowCase {
    const char* Name;
    std::function<void()> Throw;
    std::string Shown;
};

const std::vector<ThrowCase>& ThrowCases() {
    static const std::vector<ThrowCase> cases = {
        {"OurOwnError", [] { throw platform::FileOpenError("lev1.dat"); },
         "Datei lev1.dat kann nicht geöffnet werden."},
        {"OurOwnErrorWithItsFullStop", [] { throw platform::Error("Schluss."); }, "Schluss."},
        {"MemoryShortage", [] { throw std::bad_alloc(); }, "Nicht genügend Arbeitsspeicher."},
        {"ArrayTooLong", [] { throw std::bad_array_new_length(); },
         "Nicht genügend Arbeitsspeicher."},
        {"StringTooLong", [] { std::string().reserve(std::string().max_size() + 1); },
         "Die Daten sind zu umfangreich."},
        {"IndexOutOfRange", [] { (void)std::vector<int>().at(3); },
         "Ein Wert liegt außerhalb des gültigen Bereichs."},
        {"StreamFailure", [] { throw std::ios_base::failure("basic_ios::clear"); },
         "Ein- oder Ausgabefehler."},
        {"SystemError",
         [] { throw std::system_error(std::make_error_code(std::errc::permission_denied)); },
         "Das System hat einen Vorgang abgelehnt."},
        {"OtherLibraryError", [] { throw std::runtime_error("something in English"); },
         "Interner Fehler des Programms."},
        {"NoExceptionClassAtAll", [] { throw 42; }, "Unbekannter Fehler."},
    };
    return cases;
}

// Every exception a handler lets through is shown in German, and the next
// tick runs as if nothing had happened.
TEST(ErrorText, EveryExceptionIsShownInTheGamesWordsAndTheGameGoesOn) {
    for (const ThrowCase& c : ThrowCases()) {
        platform::HeadlessBackend backend;
        platform::GlyphTextRenderer text(testsupport::TinyFont());
        Application app(backend, text, "erzfront");
        Form& form = app.CreateForm<Form>("Main", 10, 10);
        platform::Timer& timer = form.AddTimer(10);
        int ticks = 0;
        timer.OnTimer = [&](platform::Timer&) {
            if (++ticks == 1) {
                c.Throw();
            }
        };
        app.FireDueTimers(10);
        app.FireDueTimers(20);
        EXPECT_EQ(2, ticks) << c.Name;
        EXPECT_EQ(std::vector<std::string>{c.Shown}, app.ErrorLog()) << c.Name;
    }
}

struct LengthCase {
    const char* Name;
    std::string Text;
    std::string Shown;
};

// The limit counts characters, not bytes: a two-byte "ä" or a three-byte "€"
// is one character, and the cut never splits one.
TEST(ErrorText, ALongTextShowsItsFirstThousandCharactersAndAnEllipsis) {
    std::string umlauts;
    for (int i = 0; i < 999; ++i) {
        umlauts += "ä";
    }
    const LengthCase cases[] = {
        {"Short", "kurz", "kurz."},
        {"Empty", "", "."},
        {"ExactlyAtTheLimit", std::string(1000, 'x'), std::string(1000, 'x') + "."},
        {"AtTheLimitWithItsFullStop", std::string(999, 'x') + ".", std::string(999, 'x') + "."},
        {"OnePastTheLimit", std::string(1001, 'x'), std::string(1000, 'x') + "…."},
        {"TenMillionCharacters", std::string(10000000, '0'), std::string(1000, '0') + "…."},
        {"MultiByteAtTheCut", umlauts + "€€", umlauts + "€…."},
        {"MultiByteWithinTheLimit", umlauts + "€", umlauts + "€."},
    };
    for (const LengthCase& c : cases) {
        EXPECT_EQ(c.Shown, platform::BoxedText(c.Text)) << c.Name;
        EXPECT_EQ(c.Shown, platform::ErrorBoxText(platform::Error(c.Text))) << c.Name;
    }
}

// A backend whose box fails, as the SDL box does when its window or its
// bitmap cannot be made.
class FailingBoxBackend : public platform::HeadlessBackend {
public:
    void ShowError(const std::string& caption, const std::string& text) override {
        Shown.push_back(caption + ": " + text);
        if (Shown.size() == 1) {
            throw std::bad_alloc();
        }
    }
    std::vector<std::string> Shown;
};

// A box that fails for lack of memory is tried once more with the shortest
// text, and neither failure leaves the application.
TEST(ErrorText, ABoxThatFailsIsTriedOnceWithTheShortageAndTheGameGoesOn) {
    FailingBoxBackend backend;
    platform::GlyphTextRenderer text(testsupport::TinyFont());
    Application app(backend, text, "erzfront");
    app.CreateForm<Form>("Main", 10, 10);
    EXPECT_NO_THROW(app.Guard([] { throw platform::InvalidBitmapError(); }));
    const std::vector<std::string> shown{"erzfront: Bitmap ist ungültig.",
                                         "erzfront: Nicht genügend Arbeitsspeicher."};
    EXPECT_EQ(shown, backend.Shown);
    EXPECT_EQ(std::vector<std::string>{"Bitmap ist ungültig."}, app.ErrorLog());
}

class ThrowingControl : public platform::Control {
public:
    using platform::Control::Control;
    void Paint(platform::PaintContext&) override {
        if (Throws) {
            throw std::bad_alloc();
        }
    }
    bool Throws = true;
};

// A control whose painting fails is reported once in the box; the repaint
// that the box's own flush makes does not report it a second time.
TEST(ErrorText, AFailingRepaintIsReportedOnceAndThePaintingGoesOn) {
    platform::HeadlessBackend backend;
    platform::GlyphTextRenderer text(testsupport::TinyFont());
    Application app(backend, text, "erzfront");
    Form& form = app.CreateForm<Form>("Main", 20, 20);
    ThrowingControl& control = form.Add<ThrowingControl>("Bad");
    control.SetBounds(0, 0, 10, 10);
    app.ShowMainForm();
    EXPECT_EQ(std::vector<std::string>{"Nicht genügend Arbeitsspeicher."}, app.ErrorLog());
    control.Throws = false;
    control.Invalidate();
    EXPECT_NO_THROW(app.Flush());
    EXPECT_EQ(1u, app.ErrorLog().size());
}

} // namespace
