// Recording a session: what the recorder writes for each tick and input that
// the application hands to the game (and that it writes nothing for the rest),
// and that the simulator replays a recorded session to the same state and the
// same pixels. The session runs on the headless backend, its input going
// through the application's routes as the window system's does.
#include "app/replay/Recorder.h"
#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "app/script/GameSession.h"
#include "app/script/ScriptParser.h"
#include "app/script/StateJson.h"
#include "app/texts/Language.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/BmpFile.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/InFolder.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::MouseButton;
using platform::ShiftState;

// The map pane's top-left corner in the main window's client area.
constexpr int PaneLeft = 3;
constexpr int PaneTop = 22;

// The game as main.cpp starts it with --record, on the headless backend.
struct RecordedSession {
    testsupport::SimFolder Folder;
    platform::HeadlessBackend Backend;
    platform::GlyphTextRenderer Text{art::BuiltinFont()};
    std::unique_ptr<app::Recorder> Made =
        app::Recorder::Create(Folder.Path("game.sim").string(), "9.9", "a day");
    app::Recorder& Recorder = *Made;
    app::GameSession Session{Backend, Text, render::DataFolder(Folder.Path())};
    platform::Application& App = Session.App();
    app::TForm1* Form1 = nullptr;
    app::TForm2* Form2 = nullptr;

    // startAt: the clock when the main window is shown; ticks due by then
    // arrive in the start-up's message pump.
    explicit RecordedSession(std::uint32_t seed, std::int64_t startAt = 0) {
        Session.Open(app::SessionStart{seed, &Recorder, nullptr});
        Form1 = Session.MainForm();
        Form2 = Session.Backdrop();
        Backend.AdvanceTo(startAt);
        Session.Show();
    }

    // The loop's work up to the time: every due tick, none made up, each
    // turn ending as the loop's turns end.
    void RunUntil(std::int64_t time) {
        for (std::int64_t next = App.NextTimerDue(); next >= 0 && next <= time;
             next = App.NextTimerDue()) {
            Backend.AdvanceTo(next);
            App.FireDueTimers(next);
            Recorder.TurnDone();
        }
        Backend.AdvanceTo(time);
    }

    void ClickPane(int x, int y, MouseButton button = MouseButton::Left,
                   ShiftState shift = ShiftState::None) {
        App.MouseMove(*Form1, shift, PaneLeft + x, PaneTop + y);
        App.MouseDown(*Form1, button, shift, PaneLeft + x, PaneTop + y);
    }

    std::vector<std::string> Lines() const {
        std::istringstream in(testsupport::ReadText(Folder.Path("game.sim")));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

struct DeliveryCase {
    const char* What;
    std::function<void(RecordedSession&)> Deliver;
    const char* Line; // empty: nothing is written
};

TEST(Recorder, WritesEachDeliveryAsTheSimulatorCommandWithTheHandlersArguments) {
    const DeliveryCase cases[] = {
        {"left click with Shift and Ctrl on the pane, in pane coordinates",
         [](RecordedSession& s) {
             s.App.MouseDown(*s.Form1, MouseButton::Left, ShiftState::Shift | ShiftState::Ctrl,
                             PaneLeft + 100, PaneTop + 50);
         },
         "click 100 50 shift"},
        {"right click without Shift",
         [](RecordedSession& s) {
             s.App.MouseDown(*s.Form1, MouseButton::Right, ShiftState::Alt, 10, 30);
         },
         "click 7 8 right"},
        {"middle button on the second command button",
         [](RecordedSession& s) {
             s.App.MouseDown(*s.Form1, MouseButton::Middle, ShiftState::Shift, 240, 480);
         },
         "press Image6 middle"},
        {"move over the pane",
         [](RecordedSession& s) { s.App.MouseMove(*s.Form1, ShiftState::None, 796 - 1, 468 - 1); },
         "move 792 445"},
        {"move over the band below the buttons",
         [](RecordedSession& s) { s.App.MouseMove(*s.Form1, ShiftState::None, 700, 540); },
         "hover Shape1"},
        {"move over the panel",
         [](RecordedSession& s) { s.App.MouseMove(*s.Form1, ShiftState::None, 170, 580); },
         "hover Panel1"},
        {"move over the energy icon, which has no handler",
         [](RecordedSession& s) { s.App.MouseMove(*s.Form1, ShiftState::None, 15, 5); }, ""},
        {"click on the backdrop",
         [](RecordedSession& s) { s.App.MouseDown(*s.Form2, MouseButton::Left, {}, 5, 5); }, ""},
        {"arrow key",
         [](RecordedSession& s) { s.App.KeyDown(*s.Form1, platform::keys::Up, ShiftState::Shift); },
         "key Up"},
        {"key without a name", [](RecordedSession& s) { s.App.KeyDown(*s.Form1, 65, {}); },
         "key 65"},
        {"key on the backdrop, which has no key handler",
         [](RecordedSession& s) { s.App.KeyDown(*s.Form2, platform::keys::Left, {}); }, ""},
        {"part of the main window uncovered",
         [](RecordedSession& s) {
             s.App.Exposed(*s.Form1, {10, 20, 30, 40});
         },
         "paint 10 20 30 40"},
        {"an area reaching past the window is clipped to it",
         [](RecordedSession& s) {
             s.App.Exposed(*s.Form1, {-5, -5, 900, 700});
         },
         "paint"},
        {"the backdrop uncovered",
         [](RecordedSession& s) {
             s.App.Exposed(*s.Form2, {0, 0, 50, 50});
         },
         ""},
        // A replay's `run 50` from 0 delivers timer2; from 50, timer2, timer1
        // and the backdrop's tick, due together at 100, in the timers' order.
        {"each turn's ticks as the replay's run delivers them",
         [](RecordedSession& s) { s.RunUntil(100); }, "run 50|run 50"},
        // Late, the loop gives timer1 (due 300) before timer2 and animate
        // (due 250): a replay's run would not, so timer1 is a line of its
        // own, moving no deadline, and `run 50` gives the other two.
        {"a late loop: one tick per timer, the missed ones skipped",
         [](RecordedSession& s) {
             s.RunUntil(240);
             s.App.FireDueTimers(2000);
             s.Recorder.TurnDone();
         },
         "run 50|run 50|run 50|run 50|timer1|run 50"},
    };
    for (const DeliveryCase& c : cases) {
        RecordedSession session(5);
        const std::size_t before = session.Lines().size();
        c.Deliver(session);
        std::vector<std::string> lines = session.Lines();
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
        std::string written;
        for (const std::string& line : lines) {
            written += (written.empty() ? "" : "|") + line;
        }
        EXPECT_EQ(written, c.Line) << c.What;
    }
}

TEST(Recorder, HeaderNamesVersionDataFilesScreenSeedThenStart) {
    // A seed past 2^31 is written with the same bits as the simulator reads it.
    RecordedSession session(0x80000005u);
    const std::vector<std::string> lines = session.Lines();
    const std::vector<std::string> files{"lev1.dat",    "boden.bmp", "steinb.bmp", "energiel.bmp",
                                         "panzerl.bmp", "hubl.bmp",  "MELA.bmp",   "bhql.bmp",
                                         "hql.bmp",     "mauer.bmp"};
    ASSERT_EQ(lines.size(), 4u + files.size());
    EXPECT_EQ(lines[0], "# erzfront recording of version 9.9, a day");
    for (std::size_t i = 0; i < files.size(); ++i) {
        // "# data NAME SIZE DIGEST", the digest as eight hex digits.
        std::istringstream words(lines[1 + i]);
        std::string hash, data, name, digest;
        std::uintmax_t size = 0;
        words >> hash >> data >> name >> size >> digest;
        EXPECT_EQ(hash + " " + data + " " + name, "# data " + files[i]) << lines[1 + i];
        EXPECT_EQ(size, std::filesystem::file_size(session.Folder.Path(files[i]))) << lines[1 + i];
        EXPECT_EQ(digest.size(), 8u) << lines[1 + i];
    }
    EXPECT_EQ(lines[11], "screen 1024 768");
    EXPECT_EQ(lines[12], "seed -2147483643");
    EXPECT_EQ(lines[13], "start");
}

TEST(Recorder, TicksDuringStartUpAreHeldForItsMessagePump) {
    // Shown at 120 ms: both 100 ms timers and the 50 ms one came due while the
    // pictures loaded.
    RecordedSession session(5, 120);
    const std::vector<std::string> lines = session.Lines();
    const std::vector<std::string> expected{"early timer1", "early timer2", "early backdrop",
                                            "start"};
    ASSERT_GE(lines.size(), 17u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 13, lines.begin() + 17), expected);
}

TEST(Recorder, SimulatorReplaysTheSessionToTheSameStateAndPixels) {
    RecordedSession session(987654321, 120);
    const auto robot = [](int world) { return world + 15; }; // inside a 30 × 30 robot
    // Robot 1 at (150, 62) selected, the first button bought, placed beside it.
    session.ClickPane(robot(150), robot(62));
    session.App.MouseMove(*session.Form1, {}, 200, 500);
    session.App.MouseDown(*session.Form1, MouseButton::Left, {}, 200, 500);
    session.ClickPane(260, 150);
    session.RunUntil(3000);
    session.App.KeyDown(*session.Form1, platform::keys::Left, {});
    session.App.KeyDown(*session.Form1, platform::keys::Left, {});
    session.App.Exposed(*session.Form1, {0, 0, 400, 300});
    // The view is now at -20: robot 2 at (150, 104) shows 20 further left.
    session.ClickPane(robot(150) - 20, robot(104), MouseButton::Left, ShiftState::Shift);
    session.ClickPane(500, 300, MouseButton::Right);
    session.RunUntil(12000);
    session.App.MouseMove(*session.Form1, {}, 250, 500);

    const testsupport::SimResult replay = session.Folder.Run(
        testsupport::ReadText(session.Folder.Path("game.sim")) +
        "dump\nsnap window window.bmp\nsnap backdrop backdrop.bmp\nsnap world world.bmp\n");
    ASSERT_EQ(replay.ExitCode, 0) << replay.Err;
    // The same data and the same state at every note: nothing to say.
    EXPECT_EQ(replay.Err, "");
    ASSERT_EQ(replay.Dumps.size(), 1u);
    EXPECT_EQ(replay.Out, app::DumpState(*session.Form1, session.App) + "\n");
    EXPECT_EQ(session.Folder.ReadBitmap("window.bmp"), session.Form1->Surface());
    EXPECT_EQ(session.Folder.ReadBitmap("backdrop.bmp"), session.Form2->Surface());
    EXPECT_EQ(session.Folder.ReadBitmap("world.bmp"), session.Form1->Ui().Image1->Picture());
    // The session did something worth replaying: two selected robots, a building more.
    EXPECT_GT(replay.Last()["counts"]["buildings"].Int(), 1);
}

// The lines of a recording, 1-based numbers of those that start with the text.
std::vector<int> LinesStartingWith(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(text, 0) == 0) {
            numbers.push_back(static_cast<int>(i) + 1);
        }
    }
    return numbers;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(Recorder, NotesTheStateAtMostEveryTenSecondsAndOnlyWhenItChanged) {
    RecordedSession session(3);
    session.ClickPane(165, 77);
    session.ClickPane(600, 300, MouseButton::Right);
    // The robot drives for some twelve seconds, then the game stands idle.
    session.RunUntil(60000);
    const std::vector<std::string> lines = session.Lines();
    const std::vector<int> notes = LinesStartingWith(lines, "# state ");
    // Due at 10 s and 20 s with the robot's drive between; from then on the
    // state does not change again.
    ASSERT_EQ(notes.size(), 2u) << Joined(lines);
    EXPECT_NE(lines[static_cast<std::size_t>(notes[0] - 1)],
              lines[static_cast<std::size_t>(notes[1] - 1)]);
    // The replay reaches the same state at both.
    const testsupport::SimResult replay =
        session.Folder.Run(testsupport::ReadText(session.Folder.Path("game.sim")));
    EXPECT_EQ(replay.ExitCode, 0);
    EXPECT_EQ(replay.Err, "");
}

struct DataChange {
    const char* What;
    std::function<void(const testsupport::SimFolder&)> Change;
    const char* Note; // empty: none
};

TEST(Recorder, ReplayOnOtherDataNamesEachFileThatDiffersAndGoesOn) {
    const std::string level = testsupport::ReadText(testsupport::DataDir() / "lev1.dat");
    const DataChange changes[] = {
        {"the same data", [](const testsupport::SimFolder&) {}, ""},
        {"another level",
         [&](const testsupport::SimFolder& f) { f.Write("lev1.dat", "9" + level.substr(1)); },
         "erzfront-sim: note: lev1.dat differs from the recording\n"},
        {"a picture of the same size with one byte changed",
         [](const testsupport::SimFolder& f) {
             std::string bytes = testsupport::ReadText(f.Path("mauer.bmp"));
             bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
             f.Write("mauer.bmp", bytes);
         },
         "erzfront-sim: note: mauer.bmp differs from the recording\n"},
        {"a missing picture", [](const testsupport::SimFolder& f) { f.Remove("steinb.bmp"); },
         "erzfront-sim: note: steinb.bmp is missing, the recording had it\n"},
    };
    RecordedSession session(11);
    session.RunUntil(500);
    const std::string recording = testsupport::ReadText(session.Folder.Path("game.sim"));
    for (const DataChange& c : changes) {
        testsupport::SimFolder other;
        c.Change(other);
        const testsupport::SimResult replay = other.Run(recording + "dump\n");
        EXPECT_EQ(replay.ExitCode, 0) << c.What;
        EXPECT_EQ(replay.Dumps.size(), 1u) << c.What;
        EXPECT_EQ(replay.Err, c.Note) << c.What;
    }
}

// Where the window stands depends on the screen, not on the game: a
// recording replayed on a screen of another size parts from nothing.
TEST(Recorder, ReplayOnAnotherScreenSizeNotesNothing) {
    RecordedSession session(5);
    session.ClickPane(165, 77);
    session.ClickPane(600, 300, MouseButton::Right);
    session.RunUntil(25000);
    const std::string recording = testsupport::ReadText(session.Folder.Path("game.sim"));
    const std::string screen = "\nscreen 1024 768\n";
    const std::size_t at = recording.find(screen);
    ASSERT_NE(at, std::string::npos) << recording;
    ASSERT_NE(recording.find("\n# state "), std::string::npos);
    const std::string elsewhere =
        recording.substr(0, at) + "\nscreen 1920 1080\n" + recording.substr(at + screen.size());
    const testsupport::SimResult replay = session.Folder.Run(elsewhere + "dump\n");
    EXPECT_EQ(replay.ExitCode, 0);
    EXPECT_EQ(replay.Err, "");
    EXPECT_EQ(replay.Last()["window"][0].Int(), (1920 - 800) / 2);
}

// The language is only shown: a recording's digests are taken over the
// German texts, so a German recording replayed in English, and an English one
// replayed in German, part from nothing; an English game says so before its
// start, and its replay shows it in English.
TEST(Recorder, ReplayInTheOtherLanguageNotesNothing) {
    for (const std::string recorded : {"de", "en"}) {
        app::ShowLanguage(recorded);
        RecordedSession session(5);
        app::ShowLanguage(app::DefaultLanguage);
        // A worker robot selected, a tooltip shown, time passing with both,
        // past the first state note (at most one every ten seconds).
        session.ClickPane(165, 77);
        session.App.MouseMove(*session.Form1, {}, 200, 500);
        session.RunUntil(12000);
        const std::string recording = testsupport::ReadText(session.Folder.Path("game.sim"));
        ASSERT_NE(recording.find("\n# state "), std::string::npos) << recording;
        const std::size_t start = recording.find("\nstart\n");
        ASSERT_NE(start, std::string::npos) << recording;
        const bool saysEnglish = recording.find("\nlanguage en\n") < start;
        EXPECT_EQ(saysEnglish, recorded == "en") << recording;
        // Without its language line, or with the other one in its place.
        std::string other = recording;
        if (saysEnglish) {
            other.erase(other.find("language en\n"), std::string("language en\n").size());
        } else {
            other.insert(start + 1, "language en\n");
        }
        const testsupport::SimResult asRecorded = session.Folder.Run(recording + "dump\n");
        const testsupport::SimResult inOther = session.Folder.Run(other + "dump\n");
        for (const auto* replay : {&asRecorded, &inOther}) {
            EXPECT_EQ(replay->ExitCode, 0) << recorded;
            EXPECT_EQ(replay->Err, "") << recorded;
        }
        const bool englishFirst = recorded == "en";
        EXPECT_EQ(asRecorded.Last()["labels"]["Label1"].Str(),
                  englishFirst ? "Worker Robot" : "Arbeitsroboter");
        EXPECT_EQ(inOther.Last()["labels"]["Label1"].Str(),
                  englishFirst ? "Arbeitsroboter" : "Worker Robot");
    }
}

// A `# data` line is read only for the game's own files: any other name,
// whatever file it would name, is a note, and nothing is opened by it.
TEST(Recorder, DataLineNamingAnyOtherFileIsANoteAndReadsNothing) {
    testsupport::SimFolder folder;
    // "abc": 3 bytes, FNV-1a 1a47e90b; a line naming it would match.
    folder.Write("other.txt", "abc");
    const std::string absolute = folder.Path("other.txt").string();
    const struct {
        std::string Name;
    } cases[] = {{"other.txt"}, {absolute}, {"../lev1.dat"}, {"LEV1.DAT"}};
    for (const auto& c : cases) {
        const testsupport::SimResult replay =
            folder.Run(std::string(app::RecordingMark) + " of version 9.9, a day\n# data " +
                       c.Name + " 3 1a47e90b\nstart\n");
        EXPECT_EQ(replay.ExitCode, 0) << c.Name;
        EXPECT_EQ(replay.Err, "erzfront-sim: note: " + c.Name +
                                  " is none of the game's data files, not read\n");
    }
}

TEST(Recorder, ReplayThatPartsFromTheRecordingNamesTheLineOnce) {
    RecordedSession session(21);
    session.ClickPane(165, 77);
    session.ClickPane(600, 300, MouseButton::Right);
    session.RunUntil(25000);
    std::vector<std::string> lines = session.Lines();
    const std::vector<int> notes = LinesStartingWith(lines, "# state ");
    ASSERT_GE(notes.size(), 2u);

    // A state digest that is not the replay's: it parted after the line before the note.
    std::vector<std::string> tampered = lines;
    std::string& second = tampered[static_cast<std::size_t>(notes[1] - 1)];
    second.back() = second.back() == '0' ? '1' : '0';
    const testsupport::SimResult parted = session.Folder.Run(Joined(tampered));
    EXPECT_EQ(parted.ExitCode, 0);
    EXPECT_EQ(parted.Err, "erzfront-sim: note: state differs from the recording after line " +
                              std::to_string(notes[1] - 1) + "\n");

    // Another level: the robot's stocks differ from the first note on, said once.
    testsupport::SimFolder other;
    const std::string level = testsupport::ReadText(testsupport::DataDir() / "lev1.dat");
    other.Write("lev1.dat", "9" + level.substr(1));
    const testsupport::SimResult elsewhere = other.Run(Joined(lines));
    EXPECT_EQ(elsewhere.ExitCode, 0);
    EXPECT_EQ(elsewhere.Err, "erzfront-sim: note: lev1.dat differs from the recording\n"
                             "erzfront-sim: note: state differs from the recording after line " +
                                 std::to_string(notes[0] - 1) + "\n");
}

struct ExistingFile {
    const char* What;
    std::function<void(const testsupport::SimFolder&)> Make;
    bool Refused;
};

TEST(Recorder, CreateReplacesOnlyARecording) {
    const std::string level = testsupport::ReadText(testsupport::DataDir() / "lev1.dat");
    const ExistingFile cases[] = {
        {"no file", [](const testsupport::SimFolder&) {}, false},
        {"an empty file", [](const testsupport::SimFolder& f) { f.Write("x.sim", ""); }, false},
        {"an older recording",
         [](const testsupport::SimFolder& f) {
             f.Write("x.sim", "# erzfront recording of version 1.0, then\nstart\n");
         },
         false},
        {"a level file", [&](const testsupport::SimFolder& f) { f.Write("x.sim", level); }, true},
        {"a script that is no recording",
         [](const testsupport::SimFolder& f) { f.Write("x.sim", "# my test\nstart\n"); }, true},
        {"a file shorter than the mark",
         [](const testsupport::SimFolder& f) { f.Write("x.sim", "# erz"); }, true},
        {"a folder", [](const testsupport::SimFolder& f) { f.MakeDirectory("x.sim"); }, true},
    };
    for (const ExistingFile& c : cases) {
        testsupport::SimFolder folder(false);
        c.Make(folder);
        const std::string path = folder.Path("x.sim").string();
        const std::string before = testsupport::ReadText(path);
        if (c.Refused) {
            try {
                app::Recorder::Create(path, "9.9", "a day");
                ADD_FAILURE() << c.What << ": not refused";
            } catch (const app::RecordError& error) {
                EXPECT_NE(std::string(error.what()).find("is not a recording"), std::string::npos)
                    << c.What << ": " << error.what();
            }
            EXPECT_EQ(testsupport::ReadText(path), before) << c.What;
        } else {
            const auto recorder = app::Recorder::Create(path, "9.9", "a day");
            EXPECT_TRUE(recorder->Writing()) << c.What;
            EXPECT_EQ(testsupport::ReadText(path), "") << c.What << ": not emptied for the new one";
        }
    }
}

TEST(Recorder, ARecordingAGameStillWritesIsLeftToThatGame) {
    testsupport::SimFolder folder(false);
    const std::string path = folder.Path("x.sim").string();
    folder.Write("x.sim", "# erzfront recording\nstart\n");
    const platform::OwnedFile running = platform::OwnedFile::OpenExisting(path);
    ASSERT_TRUE(running.Owns());
    for (const bool create : {false, true}) {
        try {
            if (create) {
                app::Recorder::Create(path, "9.9", "a day");
            } else {
                app::Recorder::CheckTarget(path);
            }
            ADD_FAILURE() << (create ? "Create" : "CheckTarget") << ": not refused";
        } catch (const app::RecordError& error) {
            EXPECT_NE(std::string(error.what()).find("being recorded"), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(testsupport::ReadText(path), "# erzfront recording\nstart\n");
}

TEST(Recorder, ScreenThatCannotBeToldIsWrittenAsTheOneTheFormsArePlacedOn) {
    testsupport::SimFolder folder;
    testsupport::InFolder in(folder.Path());
    platform::HeadlessBackend backend(platform::ScreenSize{0, 0});
    platform::GlyphTextRenderer text(art::BuiltinFont());
    platform::Application app(backend, text, "erzfront");
    const auto recorder = app::Recorder::Create(folder.Path("game.sim").string(), "9.9", "a day");
    recorder->WriteHeader(app, {}, 1);
    auto& form1 = app.CreateForm<app::TForm1>();
    auto& form2 = app.CreateForm<app::TForm2>();
    app.ShowMainForm();
    const std::string recording = testsupport::ReadText(folder.Path("game.sim"));
    EXPECT_NE(recording.find("\nscreen 1024 768\n"), std::string::npos) << recording;
    EXPECT_EQ(form2.Surface().Width(), 1024);
    EXPECT_EQ(form2.Surface().Height(), 768);
    EXPECT_EQ(form1.Left(), (1024 - 800) / 2);
}

#ifndef _WIN32
TEST(Recorder, WriteThatFailsTellsThePlayerOnceAndTheGameGoesOn) {
    // /dev/full takes the open and fails every write that reaches it, as a full disk does.
    platform::OwnedFile full = platform::OwnedFile::Unlocked("/dev/full");
    ASSERT_TRUE(full.Owns());
    testsupport::SimFolder folder;
    testsupport::InFolder in(folder.Path());
    platform::HeadlessBackend backend;
    platform::GlyphTextRenderer text(art::BuiltinFont());
    platform::Application app(backend, text, "erzfront");
    app::Recorder recorder("/dev/full", std::move(full), "9.9", "a day");
    recorder.WriteHeader(app, {}, 1);
    auto& form1 = app.CreateForm<app::TForm1>();
    auto& form2 = app.CreateForm<app::TForm2>();
    recorder.Attach(form1, form2);
    app.ShowMainForm();
    recorder.Started();
    for (std::int64_t t = 50; t <= 1000; t += 50) {
        backend.AdvanceTo(t);
        app.FireDueTimers(t);
    }
    app.KeyDown(form1, platform::keys::Left, {});
    EXPECT_FALSE(recorder.Writing());
    const std::vector<std::string> expected{
        "Die Aufzeichnung ist abgebrochen: Kein Platz mehr auf dem Datentr\xC3\xA4ger."};
    EXPECT_EQ(app.ErrorLog(), expected);
    // The game went on: the key scrolled the view.
    EXPECT_EQ(form1.GetGame().State.ViewX, -10);
}
#endif

} // namespace
