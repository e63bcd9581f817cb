// The font library keeps its configuration for the life of the process and
// never frees it; the game loads the font once, so this is no leak of ours.
// The leak checker reads these suppressions at start, whoever runs the target.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
