/*
 * Builds errors from German message texts and their arguments, and returns them for the caller to
 * throw.
 */
#include "platform/Error.h"

namespace platform {

Error FileOpenError(const std::string& fileName) {
    return Error(Tr("Datei %s kann nicht geöffnet werden", {fileName}));
}

Error InvalidBitmapError() {
    return Error(Tr("Bitmap ist ungültig"));
}

Error ConversionError(const std::string& text) {
    return Error(Tr("'%s' ist kein gültiger Integerwert", {text}));
}

} // namespace platform
