// Reading PCX files from disk and writing them through a temporary file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/pcx.h"
#include "tests/kit/pcx_testutil.h"
#include "tests/support/textfile.h"

namespace fs = std::filesystem;

namespace {

// Checks writing and reading of PCX files on a real disk: a test starts from an emptied folder,
// writes through kit::write_file_atomic or plants a file by hand, then compares what comes back or
// expects a refusal. The folder's names are compared too, sorted because directory iteration has
// no fixed order, so a temporary file left behind shows as an extra name.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Each test in a folder of its own inside the process's working directory.
fs::path fresh_dir(const char* name) {
  fs::path dir = fs::current_path() / name;
  // Leftovers of an earlier run would spoil the name checks; a folder that does not exist yet is
  // no error here.
  fs::remove_all(dir);
  fs::create_directory(dir);
  return dir;
}

TEST(PcxFiles, WrittenFileReadsBack) {
  const auto dir = fresh_dir("readback");
  const auto pixels = pcxtest::test_pixels(13, 5, 13);
  const auto palette = pcxtest::test_palette(4);
  // The odd width makes the encoder pad each line to 14 bytes, which reading must drop again; 3
  // and 4 must return as xmin and ymin.
  const auto bytes = kit::pcx_encode(13, 5, pixels.data(), 13, palette.data(), 3, 4);
  const auto path = (dir / "pic.pcx").string();
  ASSERT_TRUE(kit::write_file_atomic(path, bytes));
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"pic.pcx"});

  kit::PcxImage image;
  std::string reason;
  ASSERT_TRUE(kit::pcx_read_file(path, image, &reason)) << reason;
  EXPECT_EQ(image.pixels, pixels);
  EXPECT_EQ(image.xmin, 3);
  EXPECT_EQ(image.ymin, 4);
}

TEST(PcxFiles, ReplacesAnOldFileWhole) {
  const auto dir = fresh_dir("replace");
  const auto path = (dir / "pic.pcx").string();
  ASSERT_TRUE(kit::write_file_atomic(path, std::vector<uint8_t>(5000, 1)));
  // Three bytes over 5000: overwriting in place without truncating would leave 4997 old ones
  // behind.
  const std::vector<uint8_t> shorter = {1, 2, 3};
  ASSERT_TRUE(kit::write_file_atomic(path, shorter));
  EXPECT_EQ(ReadBytes(path), shorter);
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"pic.pcx"});
}

// A write that cannot finish leaves what was there and no temporary file.
TEST(PcxFiles, FailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
  const auto dir = fresh_dir("failed");
  EXPECT_FALSE(kit::write_file_atomic((dir / "missing" / "pic.pcx").string(), {1, 2}));
  EXPECT_TRUE(names_in(dir).empty());

  // A folder where the file should go: the rename fails after the write.
  fs::create_directory(dir / "pic.pcx");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the write is tried.
  std::ofstream(dir / "pic.pcx" / "inside") << "kept";
  EXPECT_FALSE(kit::write_file_atomic((dir / "pic.pcx").string(), {1, 2}));
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"pic.pcx"});
  EXPECT_EQ(names_in(dir / "pic.pcx"), std::vector<std::string>{"inside"});
}

TEST(PcxFiles, MissingOrForeignFilesAreRefused) {
  const auto dir = fresh_dir("refused");
  kit::PcxImage image;
  std::string reason;
  EXPECT_FALSE(kit::pcx_read_file((dir / "none.pcx").string(), image, &reason));
  EXPECT_FALSE(reason.empty());
  std::ofstream(dir / "text.pcx") << "not a picture at all, just some words of text";
  // Cleared because the previous refusal's text would satisfy the next check.
  reason.clear();
  EXPECT_FALSE(kit::pcx_read_file((dir / "text.pcx").string(), image, &reason));
  EXPECT_FALSE(reason.empty());
  reason.clear();
  // A path that exists but is a folder must fail with a reason too.
  EXPECT_FALSE(kit::pcx_read_file(dir.string(), image, &reason));
  EXPECT_FALSE(reason.empty());
}

}  // namespace
