// FileBuffer: a screen rectangle kept in a file of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "canvas/buffer.h"
#include "tests/support/gesture.h"

using namespace gesture_test;

namespace {

using screen_test::Fill;

bool Exists(const char* name) { return std::filesystem::exists(name); }

// Stripes that tell every column and row of the rectangle apart.
void Stripes(int x1, int x2, int y1, int y2, int base) {
  // Set the clip first, so a narrower one left by earlier drawing can't cut the stripes short.
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) {
      // Neighbouring columns differ by 3 and rows by 7, modulo 50, so a picture shifted by one
      // pixel never matches. With base 20, (100, 100) gives 1000 % 50 = 0, colour 20, and (101,
      // 100) gives 23. The range is base to base + 49.
      fg_setcolor(base + (x * 3 + y * 7) % 50);
      fg_point(x, y);
    }
}

// The rectangle of `from` at (x1, y1) is the same as the screen's at (x2, y2).
void ExpectCopy(const Picture& from, int x1, int y1, int x2, int y2, int w, int h) {
  // A failed ASSERT leaves only this helper, so a wrong picture reports its first bad pixel and
  // the calling test goes on.
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++)
      ASSERT_EQ(Pixel(x2 + i, y2 + j), At(from, x1 + i, y1 + j)) << i << "," << j;
}

TEST(FileBuffer, RestoreDrawsTheSavedRectangleBack) {
  Fill(9);
  Stripes(100, 149, 100, 139, 20);
  Picture original = Screen();
  FileBuffer b;
  EXPECT_TRUE(b.Save(100, 149, 100, 139, "t.pcx"));
  EXPECT_STREQ(b.FileName, "t.pcx");
  EXPECT_TRUE(Exists("t.pcx"));
  EXPECT_TRUE(kit::pointer_shown());
  Fill(9);
  EXPECT_TRUE(b.Restore(1));
  // The whole screen is compared, so a missing edge and a pixel drawn outside the rectangle both
  // show.
  EXPECT_TRUE(Changed(original, Screen()).empty()) << "both edges, nothing more";
  EXPECT_TRUE(kit::pointer_shown());
  EXPECT_TRUE(b.Restore(0)) << "the file stays for further restores";
  EXPECT_FALSE(kit::pointer_shown()) << "left hidden for the caller";
  // Restore(0) left the pointer hidden; showing it again keeps that state from outliving the test.
  fg_mousevis(1);
}

TEST(FileBuffer, SavingTwiceUnderOneNameKeepsTheSecondPicture) {
  FileBuffer b;
  Stripes(100, 149, 100, 139, 20);
  b.Save(100, 149, 100, 139, "t.pcx");
  // Base 100 gives colours 100 to 149, none of them among the 20 to 69 of the first picture, so a
  // stale file would differ at each pixel.
  Stripes(100, 149, 100, 139, 100);
  Picture second = Screen();
  EXPECT_TRUE(b.Save(100, 149, 100, 139, "t.pcx"));
  Fill(9);
  EXPECT_TRUE(b.Restore(1));
  ExpectCopy(second, 100, 100, 100, 100, 50, 40);
}

TEST(FileBuffer, NeverSavedRestoresNothing) {
  Stripes(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, 20);
  Picture before = Screen();
  FileBuffer b;
  EXPECT_FALSE(b.Restore(1));
  EXPECT_TRUE(Changed(before, Screen()).empty());
}

TEST(FileBuffer, DestroyDeletesOnce) {
  FileBuffer b;
  b.Save(100, 149, 100, 139, "t.pcx");
  b.Destroy();
  EXPECT_FALSE(Exists("t.pcx"));
  EXPECT_STREQ(b.FileName, "");
  // A file of that name made by someone else afterwards is not the buffer's.
  std::ofstream("t.pcx") << "someone else's";
  b.Destroy();
  EXPECT_TRUE(Exists("t.pcx"));
  // A file named t.pcx exists again, but the buffer gave up its name in Destroy and must not read
  // it.
  EXPECT_FALSE(b.Restore(1));
}

TEST(FileBuffer, DestructionDeletesTheFile) {
  {
    FileBuffer b;
    b.Save(100, 149, 100, 139, "t.pcx");
    EXPECT_TRUE(Exists("t.pcx"));
  }
  EXPECT_FALSE(Exists("t.pcx"));
}

TEST(FileBuffer, SetPosMovesTheRestore) {
  Fill(9);
  Stripes(100, 149, 100, 139, 20);
  Picture original = Screen();
  FileBuffer b;
  b.Save(100, 149, 100, 139, "t.pcx");
  Fill(9);
  // The new place has the saved size, 50 by 40: 300 to 349 across and 200 to 239 down.
  b.SetPos(300, 349, 200, 239);
  int l, r, t, bo;
  b.GetPos(l, r, t, bo);
  EXPECT_EQ((std::vector<int>{l, r, t, bo}), (std::vector<int>{300, 349, 200, 239}));
  EXPECT_TRUE(b.Restore(1));
  ExpectCopy(original, 100, 100, 300, 200, 50, 40);
  EXPECT_EQ(InColour(9, 100, 149, 100, 139).size(), 50u * 40u) << "the old place untouched";
}

TEST(FileBuffer, BuffersSharingANameShareTheFile) {
  FileBuffer a, b;
  Stripes(100, 149, 100, 139, 20);
  a.Save(100, 149, 100, 139, "s.pcx");
  Stripes(100, 149, 100, 139, 100);
  Picture later = Screen();
  b.Save(100, 149, 100, 139, "s.pcx");
  Fill(9);
  EXPECT_TRUE(a.Restore(1));
  ExpectCopy(later, 100, 100, 100, 100, 50, 40);
  // a still holds the name after this, so its Restore fails on the missing file, and its own
  // Destroy must still clear the name.
  b.Destroy();
  EXPECT_FALSE(a.Restore(1)) << "b deleted the shared file";
  a.Destroy();
  EXPECT_STREQ(a.FileName, "");
}

TEST(FileBuffer, FailedSaveStillHoldsTheName) {
  FileBuffer b;
  // The directory is absent, so no file can be made, yet the name is recorded before the failure
  // is returned.
  EXPECT_FALSE(b.Save(100, 149, 100, 139, "nodir\\t.pcx"));
  EXPECT_STREQ(b.FileName, "nodir\\t.pcx");
  Picture before = Screen();
  EXPECT_FALSE(b.Restore(1));
  EXPECT_TRUE(Changed(before, Screen()).empty());
}

// The pointer is hidden while the file is written, so it is not in it.
TEST(FileBuffer, PointerIsNotSaved) {
  Fill(9);
  Stripes(100, 149, 100, 139, 20);
  Picture original = Screen();
  // The pointer goes inside the rectangle only after the reference picture is taken. Had it been
  // saved, it would reappear around (310, 210) in the moved copy, away from the live pointer.
  fg_mousemov(110, 110);
  fg_mousevis(1);
  FileBuffer b;
  b.Save(100, 149, 100, 139, "t.pcx");
  b.SetPos(300, 349, 200, 239);
  b.Restore(1);
  ExpectCopy(original, 100, 100, 300, 200, 50, 40);
}

}  // namespace
