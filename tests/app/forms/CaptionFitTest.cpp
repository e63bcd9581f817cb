// Every caption the game can show, drawn with the game's own glyphs, fits the
// place the main window's layout gives its label: names and progress inside
// the command panel's bevel, tooltips on the map pane, the stocks along the
// top line; in every language the game has, and every text of every catalogue
// drawn by a glyph of the game's own, none by the replacement.
#include "app/forms/TForm1.h"
#include "app/texts/Catalogues.h"
#include "app/texts/Language.h"
#include "art/builtin/BuiltinFont.h"
#include "game/Catalogue.h"
#include "platform/Application.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/Message.h"
#include "platform/Utf8.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/PaintBox.h"
#include "platform/controls/Panel.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The panel's lowered bevel is one pixel wide on each side.
constexpr int BevelWidth = 1;

class CaptionFit : public testing::Test {
protected:
    platform::HeadlessBackend m_backend;
    platform::GlyphTextRenderer m_text{art::BuiltinFont()};
    platform::Application m_app{m_backend, m_text, "erzfront"};
    app::TForm1& m_form = m_app.CreateForm<app::TForm1>();
    game::MainControls& m_ui = m_form.Ui();
};

// A label and the edges, in its parent's coordinates, that its caption must
// stay within, with the texts it shows.
struct Place {
    const char* Why;
    platform::Label* Label;
    int Right;
    int Bottom;
    std::vector<std::string> Texts;
};

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int kind = 1; kind <= 6; ++kind) {
        if (const game::BuildingInfo* building = game::FindBuilding(kind)) {
            names.push_back(platform::Tr(building->Name).Shown());
        }
    }
    for (int kind = 1; kind <= 3; ++kind) {
        names.push_back(platform::Tr(game::FindUnit(kind)->Name).Shown());
    }
    return names;
}

// Every progress text of every unit, from 0 % to a finished 100 %.
std::vector<std::string> ProgressTexts() {
    std::vector<std::string> texts;
    for (int kind = 1; kind <= 3; ++kind) {
        for (int progress = 0; progress <= 100; ++progress) {
            texts.push_back(platform::Tr(game::FindUnit(kind)->ProgressPrefix).Shown() +
                            std::to_string(progress) + " %");
        }
    }
    return texts;
}

std::vector<std::string> Tooltips() {
    std::vector<std::string> texts;
    for (const int code : {1, 2, 3, 4, 5, 6, 7, 20, 30}) {
        texts.push_back(platform::Tr(game::FindCommand(code)->Tooltip).Shown());
    }
    return texts;
}

TEST_F(CaptionFit, EveryCaptionStaysInsideItsPlace) {
    for (const std::string& language : app::LanguageCodes()) {
        app::ShowLanguage(language);
        SCOPED_TRACE("language " + language);
        const platform::Panel& panel = *m_ui.Panel1;
        const platform::PaintBox& pane = *m_ui.PaintBox1;
        // A stock stays within the 32-bit range; the widest values in decimal.
        const std::vector<std::string> widestStocks = {"-2147483648", "2147483647"};
        const Place places[] = {
            {"names inside the panel's bevel", m_ui.Label1, panel.Width() - BevelWidth,
             panel.Height() - BevelWidth, Names()},
            {"progress with 2 pixels to spare inside the bevel", m_ui.Label2,
             panel.Width() - BevelWidth - 2, panel.Height() - BevelWidth, ProgressTexts()},
            {"tooltips on the map pane", m_ui.Label3, pane.Left() + pane.Width(),
             pane.Top() + pane.Height(), Tooltips()},
            {"energy stocks of up to nine digits left of the metal icon",
             m_ui.Label4,
             m_ui.Image5->Left(),
             m_ui.Image5->Top() + m_ui.Image5->Height(),
             {"999999999", "-99999999", "2000"}},
            {"every energy stock left of the metal stock", m_ui.Label4, m_ui.Label5->Left(),
             pane.Top(), widestStocks},
            {"every metal stock inside the window", m_ui.Label5, app::TForm1::Width, pane.Top(),
             widestStocks},
        };
        for (const Place& place : places) {
            for (const std::string& text : place.Texts) {
                place.Label->SetCaption(text);
                const int right = place.Label->Left() + place.Label->Width();
                const int bottom = place.Label->Top() + place.Label->Height();
                EXPECT_LE(right, place.Right)
                    << place.Why << ": \"" << text << "\" is " << place.Label->Width()
                    << " pixels wide from " << place.Label->Left();
                EXPECT_LE(bottom, place.Bottom)
                    << place.Why << ": \"" << text << "\" is " << place.Label->Height()
                    << " pixels high from " << place.Label->Top();
            }
        }
    }
    app::ShowLanguage(app::DefaultLanguage);
}

// Every text of every catalogue is drawn by the game's own glyphs: a language
// needs no glyph the art program does not make.
TEST(CatalogueGlyphs, EveryTextHasItsGlyphs) {
    const platform::GlyphFont& font = art::BuiltinFont();
    const auto has = [&font](char32_t c) {
        for (const platform::Glyph& glyph : font.Glyphs) {
            if (glyph.CodePoint == c) {
                return c != font.Replacement;
            }
        }
        return false;
    };
    std::size_t texts = 0;
    for (const app::Catalogue& catalogue : app::Catalogues) {
        for (std::size_t i = 0; i < catalogue.Count; ++i) {
            const std::string text(catalogue.Entries[i].Text);
            ++texts;
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t length = platform::Utf8SequenceLength(text, at);
                ASSERT_NE(length, 0u) << catalogue.Code << ": not UTF-8: " << text;
                const char32_t c = platform::DecodeUtf8(text, at).CodePoint;
                if (c != U'\n') {
                    EXPECT_TRUE(has(c))
                        << catalogue.Code << ": no glyph for U+" << std::hex
                        << static_cast<std::uint32_t>(c) << " in \"" << text << "\"";
                }
                at += length;
            }
        }
    }
    EXPECT_GT(texts, 0u) << "the build compiled in no catalogue";
}

// The restore bar's text and the error box's texts fit where they are drawn.
TEST_F(CaptionFit, EnglishBoxTextsFitOneLineOfTheWindow) {
    app::ShowLanguage("en");
    for (const char* id : {"Das Spiel wird fortgesetzt ...", "Nicht genügend Arbeitsspeicher",
                           "Bitmap ist ungültig", "Das Spiel läuft schon."}) {
        const std::string shown = platform::Tr(id).Shown() + ".";
        EXPECT_NE(shown, std::string(id) + ".") << "not translated: " << id;
        EXPECT_LE(m_text.Measure(shown).Width, app::TForm1::Width) << shown;
    }
    app::ShowLanguage(app::DefaultLanguage);
}

} // namespace
