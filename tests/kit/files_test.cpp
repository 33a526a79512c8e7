// DOS-style names and the file services.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kit/files.h"

namespace fs = std::filesystem;

namespace {

TEST(Files, DosPathMapsBackslashes) {
  EXPECT_EQ(dos_path("Icons\\1n.pcx"), "Icons/1n.pcx");
  EXPECT_EQ(dos_path(".\\Icons\\oknrm.pcx"), "Icons/oknrm.pcx");
  EXPECT_EQ(dos_path("Txt\\Menu1.txt"), "Txt/Menu1.txt");
  EXPECT_EQ(dos_path("Undo0.pcx"), "Undo0.pcx");
  EXPECT_EQ(dos_path("Pics\\Snap.pcx"), "Pics/Snap.pcx");
  EXPECT_EQ(dos_path("/tmp/x.pcx"), "/tmp/x.pcx");
}

// A bare name has no parent folder to create, hence the test. Existing contents are replaced, and
// the stream closes at the end of its statement, so the text can be read at once.
void Touch(const fs::path& path, const char* text) {
  if (!path.parent_path().empty()) fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// Closes the file, so the caller must not use it again; it must not be null.
std::string ReadAll(FILE* f) {
  std::string out;
  char buf[256];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return out;
}

TEST(Files, ReadsLookInTheCurrentDirectoryThenTheDataDirectory) {
  fs::path data = fs::current_path() / "datadir";
  Touch(data / "Txt" / "Help1.txt", "from data");
  Touch(data / "Txt" / "Both.txt", "data copy");
  Touch("Txt/Both.txt", "local copy");
  // Replaces any value that an earlier test left in the environment.
  setenv("PCXPAINT_DATA", data.c_str(), 1);
  EXPECT_EQ(dos_read_path("Txt\\Help1.txt"), (data / "Txt/Help1.txt").string());
  EXPECT_EQ(dos_read_path("Txt\\Both.txt"), "Txt/Both.txt");
  // Found in neither place, the name comes back as a path in the current directory.
  EXPECT_EQ(dos_read_path("Txt\\Missing.txt"), "Txt/Missing.txt");
  FILE* f = dos_fopen("Txt\\Help1.txt", "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(ReadAll(f), "from data");
  f = dos_fopen("Txt\\Both.txt", "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(ReadAll(f), "local copy");
  // Writing goes to the current directory.
  f = dos_fopen("Txt\\Help1.txt", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("local", f);
  std::fclose(f);
  EXPECT_TRUE(fs::exists("Txt/Help1.txt"));
  EXPECT_EQ(ReadAll(dos_fopen("Txt\\Help1.txt", "r")), "local");
}

// The user's pictures and the working files are never taken from the data
// directory, even when a file of that name lies there.
TEST(Files, OnlyTheProgramsOwnFilesComeFromTheDataDirectory) {
  fs::path data = fs::current_path() / "datadir";
  Touch(data / "Pics" / "cat.pcx", "not yours");
  // Undo0.pcx and fscr8x6.pcx lie side by side here, yet only the second may be found: the name
  // decides.
  Touch(data / "Undo0.pcx", "not ours");
  Touch(data / "fscr8x6.pcx", "start picture");
  setenv("PCXPAINT_DATA", data.c_str(), 1);
  EXPECT_EQ(dos_read_path("Pics\\cat.pcx"), "Pics/cat.pcx");
  EXPECT_EQ(dos_read_path("Undo0.pcx"), "Undo0.pcx");
  EXPECT_EQ(dos_read_path("fscr8x6.pcx"), (data / "fscr8x6.pcx").string());
  // There is no such picture in the current directory, so the open fails rather than falling back.
  EXPECT_EQ(dos_fopen("Pics\\cat.pcx", "rb"), nullptr);
}

TEST(Files, RemoveDeletesTheFileDirectly) {
  Touch("Undo3.pcx", "x");
  EXPECT_EQ(dos_remove("Undo3.pcx"), 0);
  EXPECT_FALSE(fs::exists("Undo3.pcx"));
  // Removing a file that is already gone reports failure.
  EXPECT_NE(dos_remove("Undo3.pcx"), 0);
  // The space is part of the name, which must reach the removal in one piece.
  Touch("Pics/a b.pcx", "x");
  EXPECT_EQ(dos_remove("Pics\\a b.pcx"), 0);
  EXPECT_FALSE(fs::exists("Pics/a b.pcx"));
}

}  // namespace
