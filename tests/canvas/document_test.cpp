// The document's state: the name and the saved flag change only through its
// functions, and every real change is told to the watcher.
#include <gtest/gtest.h>

#include <string>

#include "canvas/document.h"

namespace {

int Told = 0;
void Count() { ++Told; }

class Document : public testing::Test {
 protected:
  void SetUp() override {
    WatchDocument(nullptr);
    SetFileName("");
    MarkSaved();
    Told = 0;
    WatchDocument(Count);
  }
  void TearDown() override { WatchDocument(nullptr); }
};

TEST_F(Document, StartsUnnamedAndSaved) {
  WatchDocument(nullptr);
  EXPECT_STREQ(MFileName, "");
  EXPECT_EQ(Saved, 1);
}

TEST_F(Document, FlagFollowsChangesAndSavesTellingEachOnce) {
  MarkChanged();
  EXPECT_EQ(Saved, 0);
  MarkChanged();  // already changed: nothing new to tell
  EXPECT_EQ(Told, 1);
  MarkSaved();
  EXPECT_EQ(Saved, 1);
  EXPECT_EQ(Told, 2);
}

TEST_F(Document, NameIsSetForgottenAndCutToFit) {
  SetFileName("Pics\\a.pcx");
  EXPECT_STREQ(MFileName, "Pics\\a.pcx");
  EXPECT_EQ(Told, 1);
  SetFileName(MFileName);  // its own name again stays whole
  EXPECT_STREQ(MFileName, "Pics\\a.pcx");
  SetFileName(std::string(300, 'x').c_str());
  EXPECT_EQ(std::string(MFileName), std::string(127, 'x'));
  SetFileName("");
  EXPECT_STREQ(MFileName, "");
}

}  // namespace
