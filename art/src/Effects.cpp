/*
 * Changes a finished picture pixel by pixel, judging most pixels by whether their neighbours are
 * opaque. The steps that look at neighbours read from an untouched copy, so a pixel just painted
 * does not influence the next one. The order of calls matters: an opaque outline counts as part of
 * the subject for a later shadow or rim.
 */
#include "Effects.h"

namespace art {

// The copy keeps the line one pixel wide; without it the outline would spread as the loops
// advance. A single opaque pixel gets 4 outline pixels with Four and 8 with Eight, which also
// closes the corners.
void AddOutline(Picture& picture, Argb colour, Neighbours neighbours) {
    const Picture source = picture;
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
            if (IsOpaque(source.At(x, y))) {
                continue;
            }
            bool edge = IsOpaque(source.At(x - 1, y)) || IsOpaque(source.At(x + 1, y)) ||
                        IsOpaque(source.At(x, y - 1)) || IsOpaque(source.At(x, y + 1));
            if (neighbours == Neighbours::Eight) {
                edge = edge || IsOpaque(source.At(x - 1, y - 1)) ||
                       IsOpaque(source.At(x + 1, y - 1)) || IsOpaque(source.At(x - 1, y + 1)) ||
                       IsOpaque(source.At(x + 1, y + 1));
            }
            if (edge) {
                picture.Set(x, y, colour);
            }
        }
    }
}

void AddShadow(Picture& picture, int length, Argb colour) {
    const Picture source = picture;
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
            // A diagonal step keeps x + y even or odd, so a lone pixel at (4, 4) with length 2
            // shades (5, 5) and (6, 6), while one at (4, 5) shades nothing.
            if (IsOpaque(source.At(x, y)) || (x + y) % 2 != 0) {
                continue;
            }
            for (int d = 1; d <= length; ++d) {
                if (IsOpaque(source.At(x - d, y - d))) {
                    picture.Set(x, y, colour);
                    break;
                }
            }
        }
    }
}

void AddRims(Picture& picture, int light, int dark) {
    const Picture source = picture;
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
            const Argb c = source.At(x, y);
            if (!IsOpaque(c)) {
                continue;
            }
            // The dark side is tested first, so a part only one pixel wide is darkened, not
            // lightened.
            if (!IsOpaque(source.At(x + 1, y)) || !IsOpaque(source.At(x, y + 1))) {
                picture.Set(x, y, Shade(c, -dark));
            } else if (!IsOpaque(source.At(x - 1, y)) || !IsOpaque(source.At(x, y - 1))) {
                picture.Set(x, y, Shade(c, light));
            }
        }
    }
}

void ReplaceColour(Picture& picture, Argb from, Argb to) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (IsOpaque(picture.At(x, y)) && picture.At(x, y) == from) {
                picture.Set(x, y, to);
            }
        }
    }
}

void ClearRect(Picture& picture, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            picture.Set(x, y, Clear);
        }
    }
}

void AvoidWhite(Picture& picture) {
    ReplaceColour(picture, Rgb(255, 255, 255), Highlight);
}

} // namespace art
