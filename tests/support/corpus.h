// The PCX files that other programs wrote, in the folder the build names
// (the PCXPAINT_PCX_CORPUS cache variable). A plain clone has none: the
// tests that read them then skip, saying where they looked.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline const std::string& CorpusDir() {
  static const std::string dir = PCXPAINT_PCX_CORPUS;
  return dir;
}

inline bool HaveCorpus() { return std::filesystem::exists(CorpusDir() + "/MANIFEST.tsv"); }

#define SKIP_WITHOUT_CORPUS()                                                                     \
  do {                                                                                            \
    if (!HaveCorpus())                                                                            \
      GTEST_SKIP() << "no PCX corpus at " << CorpusDir() << " (cmake -DPCXPAINT_PCX_CORPUS=DIR)"; \
  } while (0)
