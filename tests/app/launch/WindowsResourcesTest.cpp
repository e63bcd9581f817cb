// The resources of the Windows programs, read back as Windows reads them:
// the icon is the picture of art/icon/erzfront.xpm, pixel for pixel with its
// transparency, the version information names the game, the program's file
// and the project's version, and the manifest makes an activation context
// that asks for per-monitor DPI awareness and the common controls 6.
#ifdef _WIN32

#include "platform/Utf16.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A picture as 0xAARRGGBB pixels, rows from the top.
struct Picture {
    // The zero size doubles as the sign of failure: ReadIcon returns the picture untouched when it
    // cannot read the icon.
    int Width = 0;
    int Height = 0;
    // Rows follow each other without gaps, so the pixel at x, y is at y * Width + x.
    std::vector<std::uint32_t> Pixels;
};

// The quoted strings of an XPM file, in order.
std::vector<std::string> XpmStrings(const std::filesystem::path& path) {
    // A file that cannot be opened yields no strings, and ReadXpm then throws at its first access.
    std::ifstream in(path);
    std::vector<std::string> strings;
    for (std::string line; std::getline(in, line);) {
        const auto open = line.find('"');
        const auto close = line.rfind('"');
        // A line with a single quote has open equal to close and is skipped. The outermost quotes
        // are used, so a line gives one string at most.
        if (open != std::string::npos && close > open) {
            strings.push_back(line.substr(open + 1, close - open - 1));
        }
    }
    return strings;
}

// The XPM's picture: "None" is transparent, "#RRGGBB" opaque.
Picture ReadXpm(const std::filesystem::path& path) {
    const std::vector<std::string> strings = XpmStrings(path);
    Picture picture;
    int colours = 0;
    int perPixel = 0;
    // The first string holds width, height, number of colours and characters per pixel. The colour
    // entries follow it, then one string for each row.
    std::istringstream(strings.at(0)) >> picture.Width >> picture.Height >> colours >> perPixel;
    std::map<std::string, std::uint32_t> table;
    for (int i = 1; i <= colours; ++i) {
        const std::string& entry = strings.at(static_cast<std::size_t>(i));
        // The colour is whatever follows the last blank. With one character per pixel, "a c
        // #102030" maps "a" to 0xFF102030.
        const std::string value = entry.substr(entry.rfind(' ') + 1);
        // The key is cut by position and not by blanks, because a blank may itself stand for a
        // pixel.
        table[entry.substr(0, static_cast<std::size_t>(perPixel))] =
            value == "None" ? 0u : 0xFF000000u | std::stoul(value.substr(1), nullptr, 16);
    }
    for (int y = 0; y < picture.Height; ++y) {
        const std::string& row = strings.at(static_cast<std::size_t>(1 + colours + y));
        for (int x = 0; x < picture.Width; ++x) {
            // A pixel whose key has no colour entry makes at() throw, which fails the test instead
            // of inventing a colour.
            picture.Pixels.push_back(table.at(row.substr(static_cast<std::size_t>(x * perPixel),
                                                         static_cast<std::size_t>(perPixel))));
        }
    }
    return picture;
}

// The program's first icon at the size, as 32-bit pixels with alpha; fully
// transparent pixels count as 0 whatever colour they keep.
Picture ReadIcon(HMODULE program, int size) {
    Picture picture;
    const auto icon = static_cast<HICON>(
        LoadImageW(program, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    ICONINFO info{};
    // hbmColor is null for a black-and-white icon, which has no colours to compare.
    if (icon == nullptr || !GetIconInfo(icon, &info) || info.hbmColor == nullptr) {
        return picture;
    }
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size;
    format.bmiHeader.biHeight = -size; // top row first
    format.bmiHeader.biPlanes = 1;
    // Each pixel is stored as blue, green, red, alpha. Read as a little-endian 32-bit number that
    // is 0xAARRGGBB, the same layout ReadXpm builds.
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size));
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(size), pixels.data(),
                               &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // GetIconInfo hands out its own copies of both bitmaps, so they are deleted separately from
    // the icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    // GetDIBits returns the number of rows it copied; anything short of the full height leaves the
    // picture empty.
    if (rows == size) {
        picture.Width = size;
        picture.Height = size;
        for (std::uint32_t& pixel : pixels) {
            // 0x00FFFFFF becomes 0, as "None" does in ReadXpm. A partly transparent pixel keeps
            // its value and so differs from any xpm pixel, which is either 0 or opaque.
            pixel = (pixel >> 24) == 0 ? 0u : pixel;
        }
        picture.Pixels = pixels;
    }
    return picture;
}

// A text of the version information's German Unicode block; empty when absent.
std::string VersionText(const std::vector<char>& block, const wchar_t* name) {
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040704B0\\") + name;
    wchar_t* value = nullptr;
    UINT length = 0;
    // On success value points into block, so it is not freed and must not outlive it.
    if (!VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) ||
        length == 0) {
        return "";
    }
    // The length counts the closing null: "Erzfront" is reported as 9 and 8 characters are
    // converted.
    return platform::Utf8FromWide(std::wstring_view(value, length - 1));
}

// What a built program should say about itself; Path is where the test finds it, and FileName the
// name its version information must carry.
struct Program {
    const char* Path;
    const char* FileName;
    const char* Description;
};

const Program Programs[] = {
    {ERZFRONT_GAME, "erzfront.exe", "Erzfront"},
    {ERZFRONT_SIM, "erzfront-sim.exe", "Erzfront simulator"},
};

TEST(WindowsResources, EachProgramsIconIsTheXpmWithItsTransparency) {
    const Picture expected =
        ReadXpm(std::filesystem::path(ERZFRONT_SOURCE_DIR) / "art" / "icon" / "erzfront.xpm");
    // Stops the test before this width is used as the icon size to ask for.
    ASSERT_EQ(48, expected.Width);
    for (const Program& program : Programs) {
        const std::wstring path = std::filesystem::path(program.Path).wstring();
        // The program is mapped as data, so its resources can be read without running any of its
        // code.
        HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(nullptr, module) << program.Path;
        const Picture icon = ReadIcon(module, expected.Width);
        // The pixels were copied out, so the module can go now. Doing it before the next check
        // matters because a fatal check leaves the test at once.
        FreeLibrary(module);
        // A failed read has width 0 and no pixels, and the loop below would then index an empty
        // vector.
        ASSERT_EQ(expected.Width, icon.Width) << program.FileName << " has no 48 x 48 icon";
        int differing = 0;
        for (std::size_t i = 0; i < expected.Pixels.size(); ++i) {
            // The comparison counts as 1 when the pixels differ, so the sum is the number of wrong
            // pixels.
            differing += expected.Pixels[i] != icon.Pixels[i];
        }
        EXPECT_EQ(0, differing) << program.FileName << ": pixels unlike the xpm";
    }
}

TEST(WindowsResources, EachProgramsVersionInformationNamesTheGameAndTheProgram) {
    for (const Program& program : Programs) {
        const std::wstring path = std::filesystem::path(program.Path).wstring();
        // The size is 0 when the file has no version information, which leaves the block empty for
        // the check below.
        std::vector<char> block(GetFileVersionInfoSizeW(path.c_str(), nullptr));
        ASSERT_FALSE(block.empty()) << program.FileName << " has no version information";
        ASSERT_TRUE(
            GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
        EXPECT_EQ("Erzfront", VersionText(block, L"ProductName")) << program.FileName;
        EXPECT_EQ(program.Description, VersionText(block, L"FileDescription")) << program.FileName;
        EXPECT_EQ(program.FileName, VersionText(block, L"OriginalFilename"));
        EXPECT_EQ(ERZFRONT_VERSION, VersionText(block, L"FileVersion")) << program.FileName;
        EXPECT_EQ(ERZFRONT_VERSION, VersionText(block, L"ProductVersion")) << program.FileName;

        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        // The path "\" asks for the fixed block of binary numbers, which is stored apart from the
        // texts checked above.
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
        // The upper word is the major and the lower the minor number: 0x00010002 gives "1.2".
        // ERZFRONT_VERSION therefore has to consist of exactly these two parts.
        const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                    std::to_string(LOWORD(fixed->dwFileVersionMS));
        EXPECT_EQ(ERZFRONT_VERSION, numbers) << program.FileName;
    }
}

// The program's manifest resource as its bytes; empty when it has none.
std::string ManifestText(const Program& program) {
    const std::wstring path = std::filesystem::path(program.Path).wstring();
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // A program that cannot be opened gives the same empty text as one without a manifest.
    if (module == nullptr) {
        return "";
    }
    std::string text;
    // 24 is the resource type of manifests, and 1 the name under which a program carries its own.
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        if (HGLOBAL loaded = LoadResource(module, found)) {
            // The bytes belong to the module and have no closing null, so they are copied by their
            // size before the module is freed.
            text.assign(static_cast<const char*>(LockResource(loaded)),
                        SizeofResource(module, found));
        }
    }
    FreeLibrary(module);
    return text;
}

// A setting of the application's windowsSettings, as Windows reads it from
// the activation context the program's manifest makes; empty when unset.
std::wstring ActivationSetting(HANDLE context, const wchar_t* ns, const wchar_t* name) {
    wchar_t value[128] = {};
    SIZE_T length = 0;
    // The buffer takes 127 characters and the closing null. A longer setting makes the call fail
    // and reads as unset.
    if (!QueryActCtxSettingsW(0, context, ns, name, value, 128, &length)) {
        return L"";
    }
    return value;
}

TEST(WindowsResources, EachProgramsManifestAsksForPerMonitorDpiAwarenessAndCommonControls6) {
    for (const Program& program : Programs) {
        const std::string text = ManifestText(program);
        ASSERT_FALSE(text.empty()) << program.FileName << " has no manifest";
        // Windows must accept it: a malformed manifest stops the program
        // from starting at all.
        const std::wstring path = std::filesystem::path(program.Path).wstring();
        // The request only points to path, which therefore has to live until the context is made.
        ACTCTXW request{};
        request.cbSize = sizeof request;
        // Without this flag Windows ignores lpResourceName.
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = path.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(1);
        const HANDLE context = CreateActCtxW(&request);
        // Failure is reported as INVALID_HANDLE_VALUE and not as null.
        ASSERT_NE(INVALID_HANDLE_VALUE, context) << program.FileName << ": " << GetLastError();
        EXPECT_EQ(L"PerMonitorV2, PerMonitor",
                  ActivationSetting(context,
                                    L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                                    L"dpiAwareness"))
            << program.FileName;
        EXPECT_EQ(L"true/pm", ActivationSetting(
                                  context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                                  L"dpiAware"))
            << program.FileName;
        // The checks since the context was made are non-fatal, so this line is reached even when
        // one of them fails.
        ReleaseActCtx(context);

        // This compares the raw text, so attribute order and the single blank between them count:
        // a manifest that means the same but is laid out differently fails.
        EXPECT_NE(std::string::npos, text.find("name=\"Microsoft.Windows.Common-Controls\" "
                                               "version=\"6.0.0.0\""))
            << program.FileName;
        // Windows 10 and 11, and the older ones back to 7.
        for (const char* id :
             {"8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a", "1f676c76-80e1-4239-95bb-83d0f6d0da78",
              "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38", "35138b9a-5d96-4fbd-8e2d-a2440225f93a"}) {
            // The element is matched in this exact spelling too, with no blank before the closing
            // slash.
            EXPECT_NE(std::string::npos,
                      text.find(std::string("<supportedOS Id=\"{") + id + "}\"/>"))
                << program.FileName << " lacks " << id;
        }
    }
}

} // namespace

#endif
