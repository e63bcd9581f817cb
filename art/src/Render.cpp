/*
 * Runs a drawing function on a fresh Sketch and returns the resolved Picture; Finish edits its own
 * copy of a picture and returns that.
 */
#include "Render.h"

#include "Effects.h"
#include "Palette.h"

namespace art {

Picture RenderSketch(const SketchFunction& draw, int width, int height, double scale,
                     double offsetX, double offsetY) {
    Sketch sketch(width, height);
    sketch.SetTransform(scale, offsetX, offsetY);
    draw(sketch);
    return sketch.Resolve();
}

Picture Finish(Picture picture, int shadow) {
    AddOutline(picture, palette::Ink);
    if (shadow > 0) {
        AddShadow(picture, shadow, palette::GroundShadow);
    }
    // Comes last so that it also covers pixels added by the outline and the shadow.
    AvoidWhite(picture);
    return picture;
}

} // namespace art
