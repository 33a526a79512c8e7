// The document's state: the name and the saved flag change only through its
// functions.
#include <gtest/gtest.h>

#include <string>

#include "canvas/document.h"

namespace {

TEST(Document, StartsUnnamedAndSaved) {
  EXPECT_STREQ(MFileName, "");
  EXPECT_EQ(Saved, 1);
}

TEST(Document, FlagFollowsChangesAndSaves) {
  MarkChanged();
  EXPECT_EQ(Saved, 0);
  MarkChanged();
  EXPECT_EQ(Saved, 0);
  MarkSaved();
  EXPECT_EQ(Saved, 1);
}

TEST(Document, NameIsSetForgottenAndCutToFit) {
  SetFileName("Pics\\a.pcx");
  EXPECT_STREQ(MFileName, "Pics\\a.pcx");
  SetFileName(MFileName);  // its own name again stays whole
  EXPECT_STREQ(MFileName, "Pics\\a.pcx");
  SetFileName(std::string(300, 'x').c_str());
  EXPECT_EQ(std::string(MFileName), std::string(127, 'x'));
  SetFileName("");
  EXPECT_STREQ(MFileName, "");
}

}  // namespace
