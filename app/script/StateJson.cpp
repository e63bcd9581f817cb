/*
 * Writes the game's state as one JSON object on a single line. DumpState puts the object together
 * and takes the nested parts from the helpers above it, each of which returns a complete JSON
 * value as a string. The keys come in a fixed order, so equal states give equal text. Unit and
 * building slots count from 1 and empty ones are left out, which is why each entry names its slot.
 */
#include "app/script/StateJson.h"

#include "platform/Utf8.h"

#include <cstdio>
#include <sstream>

namespace app {

namespace {

using game::TBuilding;
using game::TMark;
using game::TUnit;

std::string MarkJson(const TMark& m) {
    std::ostringstream out;
    out << '[' << m.Left << ',' << m.Top << ',' << m.Right << ',' << m.Bottom << ']';
    return out.str();
}

// A slot counts as empty only when every field that UnitsJson writes is zero. Kind alone does not
// decide it: a unit of kind 0 with an old position left in OldX is still written. A field added to
// the output belongs in this test too, or a slot that differs only there would vanish from the
// dump.
bool IsEmpty(const TUnit& u) {
    return u.Kind == 0 && u.ImageNo == 0 && u.TargetX == 0 && u.TargetY == 0 && u.X == 0 &&
           u.Y == 0 && u.Right == 0 && u.Bottom == 0 && u.OldX == 0 && u.OldY == 0 &&
           u.Selected == 0 && u.HostileTarget == 0 && u.Mark.IsZero() && u.BuildOrder == 0 &&
           u.Frame == 0;
}

bool IsEmpty(const TBuilding& b) {
    return b.Kind == 0 && b.Left == 0 && b.Top == 0 && b.Right == 0 && b.Bottom == 0 &&
           b.Sprite == 0 && b.Order == 0 && b.ShownOrder == 0 && b.Counter == 0 && b.Mark.IsZero();
}

std::string UnitsJson(const game::GameState& state) {
    std::ostringstream out;
    out << '[';
    bool first = true;
    // The bound is inclusive and entry 0 of the array is not looked at.
    for (int slot = 1; slot <= game::UnitSlots; ++slot) {
        const TUnit& u = state.Units[slot];
        if (IsEmpty(u)) {
            continue;
        }
        // The int casts make a char-sized field come out as a number, where a stream would write
        // it as a character.
        out << (first ? "" : ",") << "{\"slot\":" << slot << ",\"kind\":" << int(u.Kind)
            << ",\"imageNo\":" << int(u.ImageNo) << ",\"x\":" << u.X << ",\"y\":" << u.Y
            << ",\"right\":" << u.Right << ",\"bottom\":" << u.Bottom
            << ",\"targetX\":" << u.TargetX << ",\"targetY\":" << u.TargetY
            << ",\"oldX\":" << u.OldX << ",\"oldY\":" << u.OldY
            << ",\"selected\":" << int(u.Selected) << ",\"hostileTarget\":" << int(u.HostileTarget)
            << ",\"buildOrder\":" << u.BuildOrder << ",\"frame\":" << u.Frame
            << ",\"mark\":" << MarkJson(u.Mark) << '}';
        // Cleared only once a slot has been written: with slots 1 and 2 empty, slot 3 still gets
        // no comma before it.
        first = false;
    }
    out << ']';
    return out.str();
}

std::string BuildingsJson(const game::GameState& state) {
    std::ostringstream out;
    out << '[';
    bool first = true;
    for (int slot = 1; slot <= game::BuildingSlots; ++slot) {
        const TBuilding& b = state.Buildings[slot];
        if (IsEmpty(b)) {
            continue;
        }
        out << (first ? "" : ",") << "{\"slot\":" << slot << ",\"kind\":" << int(b.Kind)
            << ",\"left\":" << b.Left << ",\"top\":" << b.Top << ",\"right\":" << b.Right
            << ",\"bottom\":" << b.Bottom << ",\"sprite\":" << int(b.Sprite)
            << ",\"order\":" << int(b.Order) << ",\"shownOrder\":" << int(b.ShownOrder)
            << ",\"counter\":" << int(b.Counter) << ",\"mark\":" << MarkJson(b.Mark) << '}';
        first = false;
    }
    out << ']';
    return out.str();
}

std::string ButtonsJson(const game::MainControls& ui) {
    std::ostringstream out;
    out << '{';
    bool first = true;
    for (const platform::Image* button : ui.CommandButtons()) {
        out << (first ? "" : ",") << JsonString(button->Name()) << ":{\"tag\":" << button->Tag;
        // Compared by address, so the hint is added for the one control Image3, whatever the
        // buttons are named.
        if (button == ui.Image3) {
            out << ",\"hint\":" << JsonString(button->Hint);
        }
        out << '}';
        first = false;
    }
    out << '}';
    return out.str();
}

std::string LabelsJson(const game::MainControls& ui, TextForm texts) {
    const platform::Label* labels[] = {ui.Label1, ui.Label2, ui.Label3, ui.Label4, ui.Label5};
    std::ostringstream out;
    out << '{';
    for (int i = 0; i < 5; ++i) {
        // The + binds tighter than <<, so i = 0 writes the key Label1.
        out << (i ? "," : "") << "\"Label" << i + 1 << "\":"
            << JsonString(texts == TextForm::Source ? labels[i]->Caption()
                                                    : labels[i]->ShownCaption());
    }
    out << '}';
    return out.str();
}

} // namespace

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto u = static_cast<unsigned char>(text[i]);
        // The length of the whole character that starts here, or 0 when none does; the branches
        // below work on characters, not on bytes.
        const std::size_t length = platform::Utf8SequenceLength(text, i);
        if (length == 0) {
            // A byte that starts no UTF-8 character is shown as the replacement
            // character, as the text renderer shows it.
            out += "\xEF\xBF\xBD";
        } else if (u == '"' || u == '\\') {
            out += '\\';
            out += text[i];
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            // Copies all bytes of the character at once, as JSON takes UTF-8 text unescaped.
            out.append(text, i, length);
        }
        // A bad byte counts as one, so the loop moves on in every case: the bytes 61 FF 62 give a,
        // the replacement character and b.
        i += length == 0 ? 1 : length;
    }
    return out + '"';
}

std::string DumpState(TForm1& form, const platform::Application& application, WindowPlace window,
                      TextForm texts) {
    const play::Game& g = form.GetGame();
    const game::GameState& s = g.State;
    const game::MainControls& ui = g.Ui;
    std::ostringstream out;
    // The amounts of energy and metal are read from the Tag of the two images, not from the label
    // texts.
    out << "{\"energy\":" << ui.Image4->Tag << ",\"metal\":" << ui.Image5->Tag
        << ",\"labels\":" << LabelsJson(ui, texts) << ",\"title\":" << JsonString(form.Caption());
    if (window == WindowPlace::Included) {
        out << ",\"window\":[" << form.Left() << ',' << form.Top() << ']';
    }
    out << ",\"view\":[" << s.ViewX << ',' << s.ViewY << "],\"counts\":{\"units\":" << s.UnitCount
        << ",\"buildings\":" << s.BuildingCount << ",\"hostiles\":" << s.HostileCount
        << "},\"unitSelected\":" << int(s.UnitSelected) << ",\"placement\":" << ui.PaintBox1->Tag
        << ",\"cursor\":" << ui.PaintBox1->Cursor() << ",\"buttons\":" << ButtonsJson(ui)
        << ",\"deposits\":[";
    // No deposit is skipped, so the place in the array tells which one it is: the first element is
    // Deposits[1].
    for (int k = 1; k <= game::DepositSlots; ++k) {
        out << (k > 1 ? "," : "") << '[' << s.Deposits[k].X << ',' << s.Deposits[k].Y << ']';
    }
    out << "],\"units\":" << UnitsJson(s) << ",\"buildings\":" << BuildingsJson(s)
        << ",\"errors\":[";
    // Follows the same choice as the label captions, so that one dump does not mix the two forms
    // of text.
    const auto& errors =
        texts == TextForm::Source ? application.ErrorSources() : application.ErrorLog();
    for (std::size_t i = 0; i < errors.size(); ++i) {
        out << (i ? "," : "") << JsonString(errors[i]);
    }
    out << "]}";
    return out.str();
}

} // namespace app
