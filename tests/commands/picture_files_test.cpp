// The user's picture files through the whole program: names that are no
// regular file are refused at once (a FIFO used to hang it for good), a
// save keeps the mode of the file it replaces and writes through a link,
// and a picture that could not be opened exactly does not take the file's
// name, so no Save writes less over it without asking.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "kit/pcx.h"
#include "shell/geometry.h"
#include "shell/statbar.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"
#include "tests/support/testdir.h"
#include "tests/support/textfile.h"

namespace fs = std::filesystem;

namespace {

// Long enough for any of these sessions; a run that hangs ends with 124.
constexpr int Seconds = 30;

// The position field as it looks with (x, y) shown.
std::vector<unsigned char> StatusLineShowingPosition(int x, int y) {
  StatBar.Forget();
  StatBar.Display(x, y);
  return screen_test::Region(PositionFieldLeft, PositionFieldRight, StatusFieldTop,
                             StatusFieldBottom);
}

using screen_test::AreaOf;
using screen_test::HelpFieldOf;
using screen_test::HelpFieldShowing;

std::vector<unsigned char> PixelsOf(const std::string& picture) { return ReadPcx(picture).pixels; }

// The main loop's first pass posts the default help: it comes first.
const char Start[] = "move 400 300\nwait 5\n";
const char Stroke[] = "drag 150 100 600 400 12\n";

std::string OpenThenSnap(const std::string& name, const std::string& snap) {
  return "key ctrl+o\ntext " + name + "\nkey enter\nwait 20\nsnap " + snap + "\n";
}

// Save as onto an existing name: yes to "Overwrite?".
std::string SaveAsThenSnap(const std::string& name, const std::string& snap) {
  return "key ctrl+a\ntext " + name + "\nkey enter\nwait 5\nkey enter\nwait 20\nsnap " + snap +
         "\n";
}

const char Leave[] = "key alt+x\nwait 20\nclick 520 360\n";

struct Odd {
  const char* name;
  void (*make)(const std::string& path);
};

const Odd OddFiles[] = {
    {"Fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    {"Device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    {"Folder", [](const std::string& p) { fs::create_directory(p); }},
};

void PrintTo(const Odd& o, std::ostream* os) { *os << o.name; }

class NotARegularFile : public testing::TestWithParam<Odd> {};

TEST_P(NotARegularFile, IsRefusedByOpenAndSaveAsWithoutWaiting) {
  const std::string dir = FreshRunDir();
  GetParam().make(dir + "/Pics/odd.pcx");
  const std::string opened = TestDir() + "/opened.pcx", saved = TestDir() + "/saved.pcx";
  const ProgramRun run = RunProgram(
      dir, Start + OpenThenSnap("odd", opened) + Stroke + SaveAsThenSnap("odd", saved) + Leave, "",
      Seconds);
  ASSERT_EQ(run.status, 0) << "the program hung or failed: " << run.output;
  const std::string reason = GetParam().name == std::string("Folder") ? "a folder, not a picture"
                                                                      : "not a regular file";
  EXPECT_EQ(HelpFieldOf(opened), HelpFieldShowing("Could not open Pics/odd.pcx: " + reason));
  EXPECT_EQ(HelpFieldOf(saved),
            HelpFieldShowing("Could not save Pics/odd.pcx: not a regular file"));
  struct stat st;
  ASSERT_EQ(lstat((dir + "/Pics/odd.pcx").c_str(), &st), 0);
  EXPECT_FALSE(S_ISREG(st.st_mode)) << "the name is still what it was";
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile, testing::ValuesIn(OddFiles),
                         [](const testing::TestParamInfo<Odd>& i) { return i.param.name; });

TEST(SaveOverAFile, KeepsItsModeAndWritesThroughALink) {
  const std::string dir = FreshRunDir();
  const std::string secret = dir + "/Pics/secret.pcx", target = dir + "/elsewhere/target.pcx";
  std::ofstream(secret) << "an older picture";
  ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
  fs::create_directory(dir + "/elsewhere");
  std::ofstream(target) << "the picture the link names";
  fs::create_symlink("../elsewhere/target.pcx", dir + "/Pics/link.pcx");
  const std::string after = TestDir() + "/after.pcx";
  const ProgramRun run = RunProgram(dir,
                                    Start + (Stroke + SaveAsThenSnap("secret", after)) +
                                        SaveAsThenSnap("link", TestDir() + "/linked.pcx") + Leave,
                                    "", Seconds);
  ASSERT_EQ(run.status, 0) << run.output;

  struct stat st;
  ASSERT_EQ(stat(secret.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u) << "others still cannot read it";
  EXPECT_EQ(PixelsOf(secret), AreaOf(after));
  EXPECT_TRUE(fs::is_symlink(dir + "/Pics/link.pcx")) << "the link is still a link";
  EXPECT_EQ(PixelsOf(target), PixelsOf(secret)) << "the picture it points to is the one saved";
  for (const auto& entry : fs::directory_iterator(dir + "/elsewhere"))
    EXPECT_EQ(entry.path().filename(), "target.pcx") << "left behind";
}

// A picture the user may not write is not replaced by Ctrl+S: the status
// line says it is read-only and Save as offers another name. A mode that
// lets no one write it counts as read-only for root too.
TEST(SaveOverAFile, AReadOnlyPictureIsNotReplaced) {
  const std::string dir = FreshRunDir();
  const std::string locked = dir + "/Pics/locked.pcx", offered = TestDir() + "/offered.pcx";
  const std::string opened = TestDir() + "/opened.pcx";
  // Our own picture, so it opens with its name.
  ProgramRun run = RunProgram(dir, Start + (Stroke + SaveAsThenSnap("locked", opened)) + Leave, "",
                              Seconds);
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
  const std::string before = ReadFile(locked);
  run = RunProgram(dir,
                   Start + OpenThenSnap("locked", opened) + "drag 600 100 150 400 12\nwait 3\n" +
                       "key ctrl+s\nwait 10\nsnap " + offered +
                       "\ntext other\nkey enter\nwait 10\nsnap " + TestDir() + "/drawn.pcx\n" +
                       Leave,
                   "", Seconds);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile(locked), before) << "the read-only picture was replaced";
  EXPECT_EQ(HelpFieldOf(offered),
            HelpFieldShowing("Pics/locked.pcx is read-only: save it under another name"));
  EXPECT_EQ(PixelsOf(dir + "/Pics/other.pcx"), AreaOf(TestDir() + "/drawn.pcx"))
      << "Save as did not offer another name";
}

// As root the save keeps the owner and group of the file it replaces, so a
// picture of another user's stays theirs.
TEST(SaveOverAFile, KeepsItsOwnerWhereItMay) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
  const std::string dir = FreshRunDir();
  const std::string theirs = dir + "/Pics/theirs.pcx", after = TestDir() + "/after.pcx";
  std::ofstream(theirs) << "an older picture";
  ASSERT_EQ(chown(theirs.c_str(), 1234, 5678), 0);
  ASSERT_EQ(chmod(theirs.c_str(), 0640), 0);
  const ProgramRun run = RunProgram(dir, Start + (Stroke + SaveAsThenSnap("theirs", after)) + Leave,
                                    "", Seconds);
  ASSERT_EQ(run.status, 0) << run.output;
  struct stat st;
  ASSERT_EQ(stat(theirs.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 5678u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(PixelsOf(theirs), AreaOf(after));
}

// A 24-bit picture of the area's size: its colours are mapped, so it is not
// the file any more. Ctrl+S asks for a name, and that name asks before it
// overwrites (Esc here): the file stays as it was. Our own picture keeps
// its name: Ctrl+S writes it again without a box.
TEST(OpenedPicture, KeepsTheNameOnlyWhenOpenedExactly) {
  const std::string dir = FreshRunDir();
  ASSERT_EQ(system(("/usr/bin/python3 -c \"from PIL import Image; Image.new('RGB', (726, 474), "
                    "(10, 200, 90)).save('" +
                    dir + "/Pics/photo.pcx')\"")
                       .c_str()),
            0);
  const std::string photo = ReadFile(dir + "/Pics/photo.pcx");
  const std::string mapped = TestDir() + "/mapped.pcx", own = TestDir() + "/own.pcx";
  const ProgramRun run = RunProgram(
      dir,
      Start + OpenThenSnap("photo", mapped) +
          "key ctrl+s\ntext photo\nkey enter\nwait 5\nkey esc\nwait 5\n" + Stroke +
          SaveAsThenSnap("mine", own) + "key ctrl+o\ntext mine\nkey enter\nwait 20\n" +
          "drag 100 400 700 100 12\nkey ctrl+s\nwait 20\nsnap " + TestDir() + "/resaved.pcx\n" +
          Leave,
      "", Seconds);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(HelpFieldOf(mapped), HelpFieldShowing("Pics/photo.pcx colours mapped to the palette"));
  EXPECT_EQ(ReadFile(dir + "/Pics/photo.pcx"), photo) << "the foreign file is untouched";
  EXPECT_EQ(PixelsOf(dir + "/Pics/mine.pcx"), AreaOf(TestDir() + "/resaved.pcx"))
      << "our own picture was saved again under its name";
}

// The frame drawn again around the opened picture paints over the status
// line: the pointer's position is shown again at once, not after it moves.
TEST(OpenedPicture, PositionIsShownAgainAtOnce) {
  const std::string dir = FreshRunDir();
  const std::string before = TestDir() + "/before.pcx", opened = TestDir() + "/opened.pcx";
  const ProgramRun run = RunProgram(
      dir,
      Start + ("key ctrl+a\ntext mine\nkey enter\nwait 20\nsnap " + before + "\n") +
          OpenThenSnap("mine", opened) + Leave,
      "", Seconds);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto position = [](const std::string& snap) {
    return screen_test::Region(ReadPcx(snap), PositionFieldLeft, PositionFieldRight, StatusFieldTop,
                               StatusFieldBottom);
  };
  EXPECT_EQ(position(opened), position(before));
  EXPECT_EQ(position(before), StatusLineShowingPosition(400 - AreaLeft, 300 - AreaTop));
}

// A picture dropped from a folder far away: the status line says what was
// done within its own field, giving up the start of the path, and leaves the
// separators and the empty field at the right as they were.
TEST(OpenedPicture, LongPathIsToldWithinTheHelpField) {
  const std::string dir = FreshRunDir();
  const std::string far = TestDir() + "/a folder with a rather long name for the summer pictures";
  fs::create_directories(far);
  ASSERT_EQ(system(("/usr/bin/python3 -c \"from PIL import Image; Image.new('RGB', (300, 200), "
                    "(10, 200, 90)).save('" +
                    far + "/beach.pcx')\"")
                       .c_str()),
            0);
  const std::string before = TestDir() + "/before.pcx", dropped = TestDir() + "/dropped.pcx";
  const ProgramRun run = RunProgram(dir,
                                    std::string(Start) + "snap " + before + "\ndrop " + far +
                                        "/beach.pcx\nwait 20\nsnap " + dropped + "\n" + Leave,
                                    "", Seconds);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(
      HelpFieldOf(dropped),
      HelpFieldShowing("...s/beach.pcx 300 x 200 at the corner, colours mapped to the palette"));
  // The separator after the help field, and everything right of the position field.
  for (const auto& [left, right] : {std::pair{HelpFieldRight + 1, PositionFieldLeft - 1},
                                    std::pair{PositionFieldRight + 1, ScreenRight}}) {
    const auto beside = [&](const std::string& snap) {
      return screen_test::Region(ReadPcx(snap), left, right, StatusFieldTop, StatusFieldBottom);
    };
    EXPECT_EQ(beside(dropped), beside(before)) << "the message ran past its field at x " << left;
  }
}

// F9 and F10 replace an earlier snapshot as they always did, but a picture
// that is no snapshot (one saved as "Snap", the open picture's file) only
// after "File Exists, Overwrite?"; every snapshot says where it went.
TEST(Snapshot, ReplacesOnlyAnEarlierSnapshotWithoutAsking) {
  const std::string shots = TestDir() + "/";
  const auto box = [](const std::string& shot) {
    return screen_test::Region(ReadPcx(shot), 227, 574, 207, 393);
  };
  for (const char* key : {"f9", "f10"}) {
    SCOPED_TRACE(key);
    const std::string dir = FreshRunDir(), snap = dir + "/Pics/Snap.pcx";
    const std::string press = std::string("key ") + key + "\nwait 10\n";
    // The picture is Snap.pcx: the key asks, and Cancel keeps the picture.
    ProgramRun run = RunProgram(
        dir,
        std::string(Start) + Stroke + "key ctrl+a\ntext Snap\nkey enter\nwait 10\nsnap " + shots +
            "saved.pcx\n" + press + "snap " + shots + "asked.pcx\nclick 520 360\nwait 10\nsnap " +
            shots + "kept.pcx\n" + Leave,
        TestDir(), Seconds);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(box(shots + "asked.pcx"), box(shots + "saved.pcx")) << "the key did not ask";
    EXPECT_EQ(HelpFieldOf(shots + "kept.pcx"),
              HelpFieldShowing("Snapshot not saved: Pics/Snap.pcx is kept"));
    EXPECT_EQ(PixelsOf(snap), AreaOf(shots + "saved.pcx"));

    // In the next run the file is still no snapshot: OK to the question
    // replaces it with the screen, and the next key replaces that without a
    // word.
    run = RunProgram(dir,
                     std::string(Start) + press + "key enter\nwait 10\nsnap " + shots +
                         "replaced.pcx\n" + press + "snap " + shots + "again.pcx\n" + Leave,
                     TestDir(), Seconds);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(HelpFieldOf(shots + "replaced.pcx"),
              HelpFieldShowing("Snapshot saved to Pics/Snap.pcx"));
    EXPECT_EQ(box(shots + "again.pcx"), box(shots + "replaced.pcx")) << "an earlier snapshot asked";
    const kit::PcxImage written = ReadPcx(snap);
    EXPECT_EQ(written.width, 800);
    EXPECT_EQ(written.height, 600);
  }
}

}  // namespace
