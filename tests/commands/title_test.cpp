// The window's title follows the picture's name and saved flag, whoever
// changes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "canvas/document.h"
#include "commands/menufun.h"
#include "dialogs/dialog.h"
#include "kit/docstate.h"
#include "kit/headless.h"
#include "shell/graphics.h"

namespace {

// A polling point, where the kit looks at the document.
std::string TitleNow() {
  int x, y, b;
  fg_mousepos(&x, &y, &b);
  return kit::title();
}

struct Titled {
  const char* name;
  bool changed;
  const char* title;
};

TEST(Title, TellsThePicturesNameAndAnUnsavedMark) {
  fg_setmode(26);
  kit_watch_document(MFileName, &Saved);
  const Titled cases[] = {
      {"", false, "pcxpaint"},
      {"", true, "*pcxpaint"},
      {"Pics\\cat.pcx", true, "*cat.pcx - pcxpaint"},
      {"Pics\\cat.pcx", false, "cat.pcx - pcxpaint"},
      {"Pics\\dog.pcx", false, "dog.pcx - pcxpaint"},
      {"", false, "pcxpaint"},
  };
  for (const Titled& c : cases) {
    SetFileName(c.name);
    if (c.changed)
      MarkChanged();
    else
      MarkSaved();
    EXPECT_EQ(TitleNow(), c.title) << c.name << (c.changed ? " changed" : " saved");
  }
}

TEST(Title, FollowsSaveAsAndAChange) {
  fg_setmode(26);
  DialogBox.Init();
  std::filesystem::create_directory("Pics");
  kit_watch_document(MFileName, &Saved);
  SetFileName("");
  MarkChanged();
  EXPECT_EQ(TitleNow(), "*pcxpaint");
  kit::script("text house\nkey enter\n");
  FSave_as();
  EXPECT_EQ(TitleNow(), "house.pcx - pcxpaint");
  MarkChanged();  // as the dispatcher does at a press in the drawing area
  EXPECT_EQ(TitleNow(), "*house.pcx - pcxpaint");
  FSave();
  EXPECT_EQ(TitleNow(), "house.pcx - pcxpaint");
  kit::script_clear();
}

}  // namespace
