// The paste's preview in memory where its clipboard file cannot be read: the
// paste draws nothing, step after step, but still takes its snapshot and
// waits for the click.
#include <gtest/gtest.h>

#include <cstdio>

#include "commands/menufun.h"
#include "tests/support/picture.h"
#include "tests/support/program.h"

using namespace picture;

namespace {

TEST(PasteViewTest, AnUnreadableClipboardDrawsNothingButTakesTheSnapshot) {
  Reset();
  PaintPattern();
  Select(200, 150, 260, 190);
  FCopy();
  const std::vector<unsigned char> before = Screen();
  const Counters history = History();
  ASSERT_EQ(std::remove("CopyBuf.pcx"), 0);
  kit::script("move 400 300\nwait 2\nmove 500 350\nwait 2\nmove 300 200\nwait 2\nclick 300 200\n");
  FPaste();
  EXPECT_TRUE(SameScreen(before));
  EXPECT_EQ(History().Un, history.Un + 1);
  EXPECT_FALSE(FileExists("PasteTmp.pcx"));
}

}  // namespace
