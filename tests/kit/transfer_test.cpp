// Import and Download of the page: names cut to the file-name box's rule,
// files refused with the reader's reason, existing pictures kept unless
// replacing was asked for, the bytes carried unchanged both ways.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/pcx.h"
#include "kit/transfer.h"
#include "shell/filename.h"
#include "tests/support/testdir.h"
#include "tests/support/textfile.h"

namespace {

namespace fs = std::filesystem;

// Checks the import and export of PCX pictures in the test's own folder, comparing files byte for
// byte. Picture encodes 6 x 4 pixels of one colour, so two colours give two different files and a
// test can tell which of them is on disk. The file-name rule set by kit_name_pictures outlasts the
// call, so a test that expects a real name sets it before importing.
std::vector<uint8_t> Picture(uint8_t colour) {
  std::vector<uint8_t> pixels(6 * 4, colour);
  uint8_t palette[768] = {};
  return kit::pcx_encode(6, 4, pixels.data(), 6, palette);
}

TEST(Transfer, NamesAreCutToTheFileNameRule) {
  kit_name_pictures(FileNameChar, FileNameLength);
  // The folders go, the name ends at its first dot, and characters outside the rule are dropped:
  // "x.tar.pcx" gives "x", and the two UTF-8 bytes of each accented letter vanish to leave "t".
  // "a_very-long-name" stops after 8 characters. With nothing left, as in "...pcx", the name is
  // "picture".
  const std::pair<const char*, const char*> cases[] = {
      {"sunset.pcx", "sunset"},
      {"My Photo.PCX", "MyPhoto"},
      {"a_very-long-name.pcx", "a_very-l"},
      {"/home/u/x.tar.pcx", "x"},
      {"C:\\pics\\dog.pcx", "dog"},
      {"\xc3\xa9t\xc3\xa9.pcx", "t"},
      {"...pcx", "picture"},
  };
  for (const auto& [file, name] : cases) EXPECT_EQ(kit::import_name(file), name) << file;
  kit_name_pictures(nullptr, 0);
  EXPECT_EQ(kit::import_name("sunset.pcx"), "picture") << "no rule told";
}

TEST(Transfer, ImportWritesTheBytesAndKeepsWhatExists) {
  kit_name_pictures(FileNameChar, FileNameLength);
  std::string path, message;
  const std::vector<uint8_t> first = Picture(7), second = Picture(9);
  ASSERT_EQ(kit::import_picture("beach.pcx", first, false, path, message),
            kit::ImportResult::Imported)
      << message;
  EXPECT_EQ(path, "Pics\\beach.pcx");
  EXPECT_EQ(ReadBytes(TestDir() + "/Pics/beach.pcx"), first);

  EXPECT_EQ(kit::import_picture("beach.pcx", second, false, path, message),
            kit::ImportResult::Exists);
  EXPECT_EQ(ReadBytes(TestDir() + "/Pics/beach.pcx"), first);
  EXPECT_EQ(kit::import_picture("beach.pcx", second, true, path, message),
            kit::ImportResult::Imported);
  EXPECT_EQ(ReadBytes(TestDir() + "/Pics/beach.pcx"), second);
}

TEST(Transfer, ImportRefusesWhatTheReaderRefuses) {
  std::string path, message;
  std::vector<uint8_t> truncated = Picture(7);
  // A PCX header alone takes 128 bytes, so 100 cuts the file inside it.
  truncated.resize(100);
  const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  for (const auto& bytes : {truncated, text, std::vector<uint8_t>{}}) {
    // Replacing is allowed here, so the refusal comes from the bytes and not from a file already
    // there.
    EXPECT_EQ(kit::import_picture("bad.pcx", bytes, true, path, message),
              kit::ImportResult::Refused);
    EXPECT_EQ(message.rfind("Could not import bad.pcx: ", 0), 0u) << message;
    EXPECT_GT(message.size(), std::string("Could not import bad.pcx: ").size()) << "no reason";
  }
  EXPECT_FALSE(fs::exists(TestDir() + "/Pics/bad.pcx"));
}

TEST(Transfer, DownloadGivesTheSavedFile) {
  std::vector<uint8_t> bytes;
  std::string name, message;
  EXPECT_FALSE(kit::export_picture("", false, bytes, name, message));
  EXPECT_EQ(message, "The picture has no file yet: save it first");
  EXPECT_FALSE(kit::export_picture("Pics\\gone.pcx", false, bytes, name, message));
  EXPECT_EQ(message, "Could not read Pics\\gone.pcx");

  const std::vector<uint8_t> picture = Picture(3);
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the export reads it.
  std::ofstream(TestDir() + "/Pics/cat.pcx", std::ios::binary)
      .write(reinterpret_cast<const char*>(picture.data()), picture.size());
  ASSERT_TRUE(kit::export_picture("Pics\\cat.pcx", false, bytes, name, message));
  EXPECT_EQ(bytes, picture);
  EXPECT_EQ(name, "cat.pcx");
  EXPECT_EQ(message, "Downloaded Pics\\cat.pcx");
  // With unsaved changes flagged the export still succeeds; the difference is in the message.
  ASSERT_TRUE(kit::export_picture("Pics\\cat.pcx", true, bytes, name, message));
  EXPECT_NE(message.find("the changes since are not in it"), std::string::npos) << message;
}

}  // namespace
