#include "platform/Error.h"

namespace platform {

Error FileOpenError(const std::string& fileName) {
    return Error("Datei " + fileName + " kann nicht geöffnet werden");
}

Error InvalidBitmapError() {
    return Error("Bitmap ist ungültig");
}

Error ConversionError(const std::string& text) {
    return Error("'" + text + "' ist kein gültiger Integerwert");
}

} // namespace platform
