// Ways a run ends that the user did not choose, through the whole program
// headless: a signal, kill -9, a second copy started in the same folder. The
// working files go, nothing is shared, and unsaved work comes back at the
// next start.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/faults/mount.h"
#include "tests/support/testdir.h"
#include "tests/support/textfile.h"

namespace fs = std::filesystem;

namespace {

const char Strokes[] =
    "drag 150 100 600 400 12\nwait 3\n"
    "key ctrl+a\ntext mine\nkey enter\nwait 5\n"  // saved as Pics/mine.pcx ...
    "drag 600 100 150 400 12\nwait 3\n";          // ... and changed after
// Keeps the program polling until the test ends it.
const char Forever[] = "wait 1000000000\n";

// The program started in dir with the script, its output in dir/output.
pid_t Start(const std::string& dir, const std::string& script) {
  const std::string path = dir + "/input.script";
  std::ofstream(path) << script;
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(99);
    int out = open("output", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    setenv("PCXPAINT_SCRIPT", path.c_str(), 1);
    execl(PCXPAINT_BIN, PCXPAINT_BIN, static_cast<char*>(nullptr));
    _exit(98);
  }
  return pid;
}

// Until the file is there. The bound only ends a hang: a busy machine (two
// cores, the sanitizer build) may take many seconds to get there.
bool WaitFor(const std::string& path) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (std::chrono::steady_clock::now() < end) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The exit status, or -1 when it did not exit by itself.
int Finish(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WorkingFile(const std::string& name) {
  return name.rfind("Undo", 0) == 0 || name.rfind("Redo", 0) == 0 || name == "mnusav.pcx" ||
         name == "dlgtmp.pcx" || name == "CopyBuf.pcx" || name == "PasteTmp.pcx" ||
         name == "tempp.dat" || name == "pcxpaint.lock" || name.find(".tmp") != std::string::npos;
}

void ExpectNoWorkingFiles(const std::string& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_FALSE(WorkingFile(entry.path().filename())) << entry.path().filename() << " left behind";
}

// The recovery copy in dir (it alternates between two names), "" for none.
std::string RecoveryCopy(const std::string& dir) {
  for (const char* name : {"/Recover0.pcx", "/Recover1.pcx"})
    if (fs::exists(dir + name)) return dir + name;
  return "";
}

std::vector<uint8_t> Box(const std::string& snap) {
  return Region(ReadPcx(snap), 227, 574, 207, 393);
}

// The strokes drawn, their screen in before.pcx, then kill -9.
void KilledAfterStrokes(const std::string& dir) {
  pid_t pid = Start(dir, std::string(Strokes) + "snap before.pcx\n" + Forever);
  ASSERT_TRUE(WaitFor(dir + "/before.pcx"));
  kill(pid, SIGKILL);
  Finish(pid);
}

// A signal while the Save As box is open: the program ends through its own
// exit, its working files go (the box's too), and the unsaved strokes stay
// in the recovery copy with the picture's name.
TEST(Session, SignalsEndThroughTheOrderlyExit) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const std::string dir = FreshRunDir();
    pid_t pid = Start(dir, std::string(Strokes) + "snap drawn.pcx\nkey ctrl+a\n" + Forever);
    // The Save As box of the strokes has closed by the snap; this is the second.
    ASSERT_TRUE(WaitFor(dir + "/drawn.pcx")) << ReadFile(dir + "/output");
    ASSERT_TRUE(WaitFor(dir + "/dlgtmp.pcx")) << ReadFile(dir + "/output");
    kill(pid, signal);
    EXPECT_EQ(Finish(pid), 128 + signal);
    ExpectNoWorkingFiles(dir);
    ASSERT_NE(RecoveryCopy(dir), "");
    EXPECT_EQ(ReadPcx(RecoveryCopy(dir)).pixels, AreaOf(dir + "/drawn.pcx"));
    EXPECT_EQ(ReadFile(dir + "/Recover.txt"), "Pics\\mine.pcx");
  }
}

TEST(Session, SavedWorkLeavesNoRecoveryCopy) {
  const std::string dir = FreshRunDir();
  pid_t pid = Start(dir, std::string(Strokes) + "key ctrl+s\nwait 5\nsnap saved.pcx\n" + Forever);
  ASSERT_TRUE(WaitFor(dir + "/saved.pcx"));
  kill(pid, SIGTERM);
  EXPECT_EQ(Finish(pid), 128 + SIGTERM);
  EXPECT_EQ(RecoveryCopy(dir), "");
  EXPECT_FALSE(FileExists(dir + "/Recover.txt"));
  ExpectNoWorkingFiles(dir);
}

// kill -9 in the middle of a stroke: the next start asks, and OK brings back
// the picture as it was before that stroke, with its name and unsaved.
TEST(Session, KillNineCostsAtMostTheGestureInProgress) {
  const std::string dir = FreshRunDir();
  pid_t pid = Start(dir, std::string(Strokes) +
                             "snap before.pcx\n"
                             "down 200 450\nmove 300 460\nmove 400 470\n" +
                             Forever);
  ASSERT_TRUE(WaitFor(dir + "/before.pcx"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  kill(pid, SIGKILL);
  Finish(pid);
  ASSERT_NE(RecoveryCopy(dir), "");

  ProgramRun next = RunProgram(dir,
                               "wait 5\nsnap asked.pcx\nkey enter\nwait 5\nsnap back.pcx\n"
                               "key alt+x\nwait 10\nsnap question.pcx\nclick 520 360\nwait 5\n"
                               "key ctrl+s\nwait 5\nkey alt+x\n");
  // Alt+X, Cancel to its question: the program ends; Ctrl+S is left unread.
  EXPECT_EQ(next.status, 0) << next.output;
  EXPECT_NE(Box(dir + "/asked.pcx"), Box(dir + "/back.pcx")) << "no recovery question";
  EXPECT_EQ(AreaOf(dir + "/back.pcx"), AreaOf(dir + "/before.pcx"));
  EXPECT_TRUE(FileExists(dir + "/question.pcx")) << "the recovered picture counts as saved";
  EXPECT_EQ(RecoveryCopy(dir), "") << "the answered save question removes it";
  ExpectNoWorkingFiles(dir);
}

// The recovered picture keeps its name: Save writes it there without asking.
TEST(Session, RecoveredPictureSavesUnderItsName) {
  const std::string dir = FreshRunDir();
  ASSERT_NO_FATAL_FAILURE(KilledAfterStrokes(dir));
  ProgramRun next = RunProgram(dir, "wait 5\nkey enter\nwait 5\nkey ctrl+s\nwait 5\nkey alt+x\n");
  EXPECT_EQ(next.status, 0) << next.output;
  EXPECT_EQ(ReadPcx(dir + "/Pics/mine.pcx").pixels, AreaOf(dir + "/before.pcx"));
}

TEST(Session, CancelDiscardsTheRecoveryCopy) {
  const std::string dir = FreshRunDir();
  ASSERT_NO_FATAL_FAILURE(KilledAfterStrokes(dir));
  ProgramRun next = RunProgram(dir, "wait 5\nkey esc\nwait 5\nsnap start.pcx\nkey alt+x\n");
  EXPECT_EQ(next.status, 0) << next.output;
  EXPECT_EQ(RecoveryCopy(dir), "");
  EXPECT_FALSE(FileExists(dir + "/Recover.txt"));
  const auto area = AreaOf(dir + "/start.pcx");
  EXPECT_EQ(std::count(area.begin(), area.end(), 255), static_cast<long>(area.size()));
}

// A signal while the recovery question waits for its answer keeps the copy.
TEST(Session, SignalAtTheRecoveryQuestionKeepsTheCopy) {
  const std::string dir = FreshRunDir();
  ASSERT_NO_FATAL_FAILURE(KilledAfterStrokes(dir));
  const std::string copy = ReadFile(RecoveryCopy(dir));
  pid_t pid = Start(dir, Forever);
  ASSERT_TRUE(WaitFor(dir + "/dlgtmp.pcx"));
  kill(pid, SIGTERM);
  EXPECT_EQ(Finish(pid), 128 + SIGTERM);
  EXPECT_EQ(ReadFile(RecoveryCopy(dir)), copy);
  ExpectNoWorkingFiles(dir);
}

// Closing the window at the recovery question answers nothing either: the
// program ends through its exit, and the copy waits for the next start.
TEST(Session, ClosingTheWindowAtTheRecoveryQuestionKeepsTheCopy) {
  const std::string dir = FreshRunDir();
  ASSERT_NO_FATAL_FAILURE(KilledAfterStrokes(dir));
  const std::string copy = ReadFile(RecoveryCopy(dir));
  ProgramRun next = RunProgram(dir, "wait 5\nclose\nwait 5\n");
  EXPECT_EQ(next.status, 0) << next.output;
  EXPECT_EQ(ReadFile(RecoveryCopy(dir)), copy);
  EXPECT_EQ(ReadFile(dir + "/Recover.txt"), "Pics\\mine.pcx");
  ExpectNoWorkingFiles(dir);
}

// Closing the window while the save question is up ends the program without
// saving, as Cancel does, but nobody gave the picture up: the recovery copy
// stays for the next start.
TEST(Session, ClosingTheWindowAtTheSaveQuestionKeepsTheCopy) {
  const std::string dir = FreshRunDir();
  ProgramRun run = RunProgram(
      dir, std::string(Strokes) + "snap drawn.pcx\nkey alt+x\nwait 5\nclose\nwait 5\n");
  EXPECT_EQ(run.status, 0) << run.output;
  ASSERT_NE(RecoveryCopy(dir), "");
  EXPECT_EQ(ReadPcx(RecoveryCopy(dir)).pixels, AreaOf(dir + "/drawn.pcx"));
  ExpectNoWorkingFiles(dir);
}

// Recover.txt is a file anyone may put in the folder: a name the name box
// could not have typed is not taken, so the recovered picture has no name
// and Save asks for one instead of writing where the file says. One that
// cannot be read without waiting (a FIFO) holds the start up no more.
TEST(Session, APlantedRecoveryNameDecidesNoSave) {
  const std::string victim = TestDir() + "/victim.pcx";
  const std::string planted[] = {
      victim,
      "Pics\\..\\..\\victim.pcx",
      "Pics\\toolonganame.pcx",
      "Pics\\mine.pcx\n",
      "Pics/mine.pcx",
      "Pics\\.pcx",
      "fifo",
  };
  for (const std::string& name : planted) {
    SCOPED_TRACE(name);
    const std::string dir = FreshRunDir();
    ASSERT_NO_FATAL_FAILURE(KilledAfterStrokes(dir));
    WriteFile(victim, "precious");
    const std::string mine = ReadFile(dir + "/Pics/mine.pcx");
    fs::remove(dir + "/Recover.txt");
    if (name == "fifo")
      ASSERT_EQ(mkfifo((dir + "/Recover.txt").c_str(), 0644), 0);
    else
      WriteFile(dir + "/Recover.txt", name);
    ProgramRun next = RunProgram(dir,
                                 "wait 5\nkey enter\nwait 5\nkey ctrl+s\nwait 5\n"
                                 "text saved\nkey enter\nwait 5\nkey alt+x\nwait 10\n",
                                 "", 20);
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_EQ(ReadFile(dir + "/Pics/mine.pcx"), mine);
    ASSERT_TRUE(FileExists(dir + "/Pics/saved.pcx")) << "Save did not ask for a name";
    EXPECT_EQ(ReadPcx(dir + "/Pics/saved.pcx").pixels, AreaOf(dir + "/before.pcx"));
  }
}

// Nor does a link planted as the lock file make the lock create a file
// where it points.
TEST(Session, APlantedLockLinkIsNotFollowed) {
  const std::string dir = FreshRunDir();
  const std::string target = TestDir() + "/made-by-the-lock";
  fs::create_symlink(target, dir + "/pcxpaint.lock");
  ProgramRun run = RunProgram(dir, "wait 5\nkey alt+x\nwait 5\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(FileExists(target));
  EXPECT_FALSE(fs::is_symlink(dir + "/pcxpaint.lock"));
}

// A save interrupted by a kill leaves its temporary file beside the picture;
// the next start in the folder removes those whose writer is gone, and
// nothing else: not a live writer's, not a name of another pattern.
TEST(Session, TheNextStartRemovesTemporaryFilesOfAWriterThatIsGone) {
  const std::string dir = FreshRunDir();
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_EQ(Finish(gone), 0);
  const std::string dead = std::to_string(gone), alive = std::to_string(getpid());
  const std::string removed[] = {"Pics/x.pcx.tmp" + dead + "-0", "Undo3.pcx.tmp" + dead + "-17",
                                 "Recover.txt.tmp" + dead + "-2"};
  const std::string kept[] = {"Pics/x.pcx.tmp" + alive + "-0", "Pics/notes.tmp" + dead,
                              "Pics/x.pcx.tmp" + dead + "-1a", "Pics/y.pcx.tmp" + dead + "-",
                              "Pics/mine.pcx"};
  for (const std::string& name : removed) WriteFile(dir + "/" + name, "half");
  for (const std::string& name : kept) WriteFile(dir + "/" + name, "mine");
  ProgramRun run = RunProgram(dir, "wait 5\nkey alt+x\nwait 5\n");
  EXPECT_EQ(run.status, 0) << run.output;
  for (const std::string& name : removed) EXPECT_FALSE(FileExists(dir + "/" + name)) << name;
  for (const std::string& name : kept) EXPECT_EQ(ReadFile(dir + "/" + name), "mine") << name;
}

// A second copy in a folder another copy works in says so in its window and
// ends, writing and deleting nothing there.
TEST(Session, SecondCopyInTheFolderSaysSoAndEnds) {
  const std::string dir = FreshRunDir();
  pid_t first = Start(dir, std::string(Strokes) + "snap drawn.pcx\n" + Forever);
  ASSERT_TRUE(WaitFor(dir + "/drawn.pcx"));
  const std::string undo = ReadFile(dir + "/Undo0.pcx"), recovery = ReadFile(RecoveryCopy(dir));
  ASSERT_FALSE(undo.empty());
  ASSERT_FALSE(recovery.empty());

  // Its script stays out of the folder, which the first copy owns.
  const ProgramRun run = RunProgram(dir, "wait 5\nsnap " + TestDir() + "/busy.pcx\nkey enter\n",
                                    TestDir());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("another pcxpaint is working in this folder"), std::string::npos)
      << run.output;
  EXPECT_NE(Box(TestDir() + "/busy.pcx"), Region(ReadPcx(dir + "/drawn.pcx"), 227, 574, 207, 393));
  EXPECT_EQ(ReadFile(dir + "/Undo0.pcx"), undo)
      << "the second copy touched the first one's history";
  EXPECT_EQ(ReadFile(RecoveryCopy(dir)), recovery);
  EXPECT_FALSE(FileExists(dir + "/dlgtmp.pcx"));
  EXPECT_TRUE(FileExists(dir + "/pcxpaint.lock"));

  kill(first, SIGTERM);
  EXPECT_EQ(Finish(first), 128 + SIGTERM);
  ExpectNoWorkingFiles(dir);
}

}  // namespace
