/*
 * Paints an error message once into a bitmap, then shows it in an SDL window of the same size and
 * runs an event loop of its own until the box is closed. The constructor does the measuring and
 * drawing, so Run only has to copy pixels when the window is exposed. Handle turns each event into
 * an action, and Run carries it out: redraw, close, or set the event aside. Events set aside
 * return to SDL's queue in their order of arrival before Run ends, so the program's own loop still
 * receives them.
 */
#include "platform/sdl/SdlErrorBox.h"

#include "platform/Backend.h"
#include "platform/Canvas.h"
#include "platform/ErrorText.h"
#include "platform/TextWrap.h"
#include "platform/sdl/SdlPixels.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

constexpr int Padding = 16;
constexpr int IconSize = 32;
constexpr int IconGap = 12;
constexpr int MinimumWidth = 200;
constexpr int TextLeft = Padding + IconSize + IconGap;
// The screen a box is laid out for when the screen's size is not known.
constexpr int BandHeight = 40;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;

constexpr Color MessageBackground = colors::White;
constexpr Color BandColour = Rgb(240, 240, 240);
constexpr Color ButtonFace = Rgb(225, 225, 225);
constexpr Color DefaultButtonFrame = Rgb(0, 120, 215);
constexpr Color IconRed = Rgb(232, 17, 35);

// The error icon: a red disc with a white cross, drawn without smoothing.
void DrawIcon(Canvas& canvas, int left, int top) {
    const double centre = IconSize / 2.0;
    for (int y = 0; y < IconSize; ++y) {
        for (int x = 0; x < IconSize; ++x) {
            const double dx = x + 0.5 - centre;
            const double dy = y + 0.5 - centre;
            // Offsets are measured from pixel centres, which keeps the disc symmetric. Its radius
            // is 15, and pixels outside it keep the background.
            if (dx * dx + dy * dy > (centre - 1) * (centre - 1)) {
                continue;
            }
            // Both offsets end in .5, so their sum and difference are whole numbers: the limit 1.6
            // admits -1, 0 and 1, which makes each arm three pixels wide in a row. The limit 6.5
            // ends the arms in a 14-pixel square, columns 9 to 22 of the icon.
            const bool onCross =
                (dx - dy <= 1.6 && dy - dx <= 1.6) || (dx + dy <= 1.6 && -dx - dy <= 1.6);
            const bool inCross = dx >= -6.5 && dx <= 6.5 && dy >= -6.5 && dy <= 6.5;
            canvas.SetPixel(left + x, top + y, onCross && inCross ? colors::White : IconRed);
        }
    }
}

// The OK button, framed as the default button.
void DrawButton(Canvas& canvas, TextRenderer& text, const Rect& button) {
    // The brush still holds the band's colour when Draw gets here, so it is set anew.
    canvas.GetBrush().Colour = ButtonFace;
    canvas.GetBrush().Style = BrushStyle::Solid;
    canvas.GetPen().Colour = DefaultButtonFrame;
    canvas.GetPen().Mode = PenMode::Copy;
    canvas.Rectangle(button.Left, button.Top, button.Right, button.Bottom);
    const TextSize label = text.Measure("OK");
    text.Draw(canvas, button.Left + (button.Width() - label.Width) / 2,
              button.Top + (button.Height() - label.Height) / 2, "OK", colors::Black);
}

std::uint32_t WindowIdOf(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    default:
        // No window has the id 0, so such an event never counts as the box's own.
        return 0;
    }
}

} // namespace

SdlErrorBox::SdlErrorBox(TextRenderer& text, std::string caption, const std::string& message,
                         ScreenSize screen)
    : m_caption(std::move(caption)) {
    Draw(text, message, screen);
}

std::vector<std::string> SdlErrorBox::Layout(TextRenderer& text, const std::string& message,
                                             ScreenSize screen, int lineHeight) {
    // The text wraps to the screen's width; lines that would make the box
    // taller than the screen are left out, the last one shown ending in "…".
    const int screenWidth = screen.Width > 0 ? screen.Width : FallbackScreen.Width;
    const int screenHeight = screen.Height > 0 ? screen.Height : FallbackScreen.Height;
    std::vector<std::string> lines =
        WrapText(text, CutToLimit(message), std::max(1, screenWidth - TextLeft - Padding));
    // A screen 600 high leaves 600 - 32 - 40 = 528 pixels, which is 33 lines of height 16. At
    // least one line is kept even on a tiny screen, so back() below has a line to work on.
    const int room = screenHeight - 2 * Padding - BandHeight;
    const std::size_t most = static_cast<std::size_t>(std::max(1, room / std::max(1, lineHeight)));
    if (lines.size() > most) {
        lines.resize(most);
        lines.back() += "…";
    }
    return lines;
}

void SdlErrorBox::Draw(TextRenderer& text, const std::string& message, ScreenSize screen) {
    const int lineHeight = text.Measure("").Height;
    const std::vector<std::string> lines = Layout(text, message, screen, lineHeight);
    int textWidth = 0;
    for (const std::string& line : lines) {
        textWidth = std::max(textWidth, text.Measure(line).Width);
    }
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    const int rowHeight = std::max(IconSize, textHeight);
    const int textLeft = TextLeft;
    int width = std::max(MinimumWidth, textLeft + textWidth + Padding);
    int bandTop = Padding + rowHeight + Padding;
    // Never larger than the screen it stands on, whatever the text.
    if (screen.Width > 0) {
        width = std::min(width, screen.Width);
    }
    if (screen.Height > 0) {
        // The message area gives way, not the band, so the button stays in the picture on a low
        // screen.
        bandTop = std::min(bandTop, std::max(0, screen.Height - BandHeight));
    }
    m_picture = Bitmap(width, bandTop + BandHeight);
    m_button = Rect{width - Padding - ButtonWidth, bandTop + (BandHeight - ButtonHeight) / 2,
                    width - Padding, bandTop + (BandHeight + ButtonHeight) / 2};

    Canvas canvas(m_picture);
    canvas.GetBrush().Colour = MessageBackground;
    canvas.FillRect(Rect{0, 0, width, bandTop});
    canvas.GetBrush().Colour = BandColour;
    canvas.FillRect(Rect{0, bandTop, width, m_picture.Height()});
    // The icon and the text block are each centred in the row, so the shorter of the two lines up
    // with the middle of the taller.
    DrawIcon(canvas, Padding, Padding + (rowHeight - IconSize) / 2);
    int y = Padding + (rowHeight - textHeight) / 2;
    for (const std::string& line : lines) {
        text.Draw(canvas, textLeft, y, line, colors::Black);
        y += lineHeight;
    }
    DrawButton(canvas, text, m_button);
}

SdlErrorBox::Action SdlErrorBox::Handle(const SDL_Event& event, std::uint32_t boxWindow) {
    const bool ours = WindowIdOf(event) == boxWindow;
    switch (event.type) {
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        // Keys count whichever window they name, since without a window manager SDL may not know
        // which one has the keyboard.
        const bool closes =
            key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE;
        // A key held down from before the box came up does not close it.
        return closes && event.key.repeat == 0 ? Action::Dismiss : Action::None;
    }
    case SDL_MOUSEBUTTONDOWN:
        // Only remembers where the press began; a press outside the button or with another mouse
        // button clears the mark. Event points compare directly with m_button because the window
        // shows the picture unscaled.
        m_pressed = ours && event.button.button == SDL_BUTTON_LEFT &&
                    m_button.Contains(event.button.x, event.button.y);
        return Action::None;
    case SDL_MOUSEBUTTONUP: {
        // Press and release must both hit the button, so dragging off it before letting go cancels
        // the click.
        const bool clicked = m_pressed && ours && event.button.button == SDL_BUTTON_LEFT &&
                             m_button.Contains(event.button.x, event.button.y);
        m_pressed = false;
        return clicked ? Action::Dismiss : Action::None;
    }
    case SDL_WINDOWEVENT: {
        const Uint8 what = event.window.event;
        if (what == SDL_WINDOWEVENT_CLOSE) {
            // Closing or exposing another window is the program's business, so the event is kept
            // for later. Other window events, such as focus changes, are dropped.
            return ours ? Action::Dismiss : Action::Keep;
        }
        if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SIZE_CHANGED) {
            return ours ? Action::Redraw : Action::Keep;
        }
        return Action::None;
    }
    case SDL_QUIT:
        return Action::Quit;
    default:
        return Action::None;
    }
}

void SdlErrorBox::Present(SDL_Window* window) {
    // The surface is fetched on each call because SDL replaces it when the window's size changes,
    // leaving an old pointer invalid.
    if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
        CopyToSurface(m_picture, m_picture.Bounds(), *surface, 0, 0);
        SDL_UpdateWindowSurface(window);
    }
}

bool SdlErrorBox::Run() {
    // Read before the box exists, as the box is about to take the keyboard itself.
    SDL_Window* previous = SDL_GetKeyboardFocus();
    SDL_Window* window = SDL_CreateWindow(
        m_caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_picture.Width(),
        m_picture.Height(), SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (window == nullptr) {
        // Tells the caller that nothing was shown, so that it can report the error another way.
        return false;
    }
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
    Present(window);
    const std::uint32_t id = SDL_GetWindowID(window);
    std::vector<SDL_Event> kept;
    m_pressed = false;
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        const Action action = Handle(event, id);
        if (action == Action::Redraw) {
            Present(window);
        } else if (action == Action::Keep || action == Action::Quit) {
            // Pushing the event back right here would make SDL_WaitEvent return it again at once,
            // and the loop would spin. A quit is kept as well as ending the box, so the program
            // still learns of it.
            kept.push_back(event);
        }
        if (action == Action::Dismiss || action == Action::Quit) {
            break;
        }
    }
    // Events are handed back while the box still exists: pushing one may
    // wake the loop through a message to the window it last waited on.
    for (SDL_Event& waiting : kept) {
        SDL_PushEvent(&waiting);
    }
    SDL_DestroyWindow(window);
    // Give the keyboard back, or it would stay with no window at all.
    if (previous != nullptr && (SDL_GetWindowFlags(previous) & SDL_WINDOW_SHOWN) != 0) {
        SDL_SetWindowInputFocus(previous);
    }
    return true;
}

} // namespace platform
