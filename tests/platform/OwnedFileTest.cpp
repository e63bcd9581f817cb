// A file owned by one program at a time: a second owner is refused and
// changes nothing, a new file never opens one that exists, and an owned file
// is never removed by someone tidying the folder.
#include "platform/OwnedFile.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Outcome = platform::OwnedFile::Outcome;

TEST(OwnedFile, OneOwnerAtATimeAndTheOthersTouchNothing) {
    testsupport::SimFolder folder(false);
    const fs::path path = folder.Path("game.sim");
    folder.Write("game.sim", "line 1\n");

    platform::OwnedFile first = platform::OwnedFile::OpenExisting(path);
    ASSERT_EQ(first.Result(), Outcome::Owned) << first.Error();
    EXPECT_TRUE(platform::OwnedFile::Held(path));

    // Each of these asks for the file another open already owns.
    const struct {
        const char* What;
        platform::OwnedFile (*Open)(const fs::path&);
    } others[] = {
        {"OpenExisting", &platform::OwnedFile::OpenExisting},
        {"OpenAlways", &platform::OwnedFile::OpenAlways},
    };
    for (const auto& other : others) {
        const platform::OwnedFile second = other.Open(path);
        EXPECT_EQ(second.Result(), Outcome::Taken) << other.What;
    }
    EXPECT_FALSE(platform::OwnedFile::RemoveUnlessHeld(path));
    EXPECT_EQ(platform::OwnedFile::CreateNew(path).Result(), Outcome::Exists);
    EXPECT_EQ(testsupport::ReadText(path), "line 1\n");

    // The owner reads and writes through its own open.
    EXPECT_EQ(first.Append("line 2\n"), 0);
    ASSERT_TRUE(first.ReadAll());
    EXPECT_EQ(*first.ReadAll(), "line 1\nline 2\n");
    EXPECT_EQ(first.Truncate(7), 0);
    EXPECT_EQ(first.Append("line 3\n"), 0) << "appends go to the end after a cut";
    EXPECT_EQ(testsupport::ReadText(path), "line 1\nline 3\n");

    // Let go, the file is anybody's again.
    first.Close();
    EXPECT_FALSE(first.Owns());
    EXPECT_FALSE(platform::OwnedFile::Held(path));
    EXPECT_EQ(platform::OwnedFile::OpenExisting(path).Result(), Outcome::Owned);
    EXPECT_TRUE(platform::OwnedFile::RemoveUnlessHeld(path));
    EXPECT_FALSE(fs::exists(path));
}

TEST(OwnedFile, ANewFileIsMadeOnlyWhereThereIsNone) {
    testsupport::SimFolder folder(false);
    platform::OwnedFile made = platform::OwnedFile::CreateNew(folder.Path("new.sim"));
    ASSERT_EQ(made.Result(), Outcome::Owned) << made.Error();
    EXPECT_TRUE(fs::exists(folder.Path("new.sim")));
    EXPECT_EQ(*made.ReadAll(), "");

    const platform::OwnedFile missing = platform::OwnedFile::OpenExisting(folder.Path("none.sim"));
    EXPECT_EQ(missing.Result(), Outcome::Failed);
    EXPECT_NE(missing.Error(), 0);
    EXPECT_FALSE(fs::exists(folder.Path("none.sim"))) << "opening is not making";

    const platform::OwnedFile nowhere =
        platform::OwnedFile::CreateNew(folder.Path("no-folder") / "new.sim");
    EXPECT_EQ(nowhere.Result(), Outcome::Failed);
    EXPECT_FALSE(nowhere.Owns());
}

TEST(OwnedFile, OwnershipMovesWithTheObject) {
    testsupport::SimFolder folder(false);
    const fs::path path = folder.Path("game.sim");
    platform::OwnedFile owner = platform::OwnedFile::CreateNew(path);
    platform::OwnedFile moved = std::move(owner);
    EXPECT_FALSE(owner.Owns()); // NOLINT(bugprone-use-after-move): a moved-from owner owns nothing
    EXPECT_TRUE(moved.Owns());
    EXPECT_TRUE(platform::OwnedFile::Held(path));
    moved = platform::OwnedFile();
    EXPECT_FALSE(platform::OwnedFile::Held(path)) << "the lock ends with the owner";
}

} // namespace
