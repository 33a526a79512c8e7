// The DOS keyboard codes, as fg_intkey and getch give them: a character
// code in key, or 0 in key and a scan code in aux for the extended keys.
#pragma once

// Character codes of the keys that type none of their own. Ctrl+letter
// gives the letter's place in the alphabet (CtrlKey).
enum DosKey : unsigned char {
  KeyBackspace = 8,
  KeyTab = 9,
  KeyCtrlEnter = 10,
  KeyEnter = 13,
  KeyEsc = 27,
  KeySpace = 32,
};

constexpr unsigned char CtrlKey(char letter) {
  return static_cast<unsigned char>(letter - 'a' + 1);
}

// Scan codes, the extended codes of aux: Alt+letter gives the letter's.
// One line a row of the keyboard.
// clang-format off
enum ScanCode : unsigned char {
  ScanQ = 16, ScanW, ScanE, ScanR, ScanT, ScanY, ScanU, ScanI, ScanO, ScanP,
  ScanA = 30, ScanS, ScanD, ScanF, ScanG, ScanH, ScanJ, ScanK, ScanL,
  ScanZ = 44, ScanX, ScanC, ScanV, ScanB, ScanN, ScanM,
  ScanF1 = 59, ScanF2, ScanF3, ScanF4, ScanF5, ScanF6, ScanF7, ScanF8, ScanF9, ScanF10,
  ScanHome = 71, ScanUp, ScanPgUp,
  ScanLeft = 75,
  ScanRight = 77,
  ScanEnd = 79, ScanDown, ScanPgDn, ScanIns, ScanDel,
};
// clang-format on

// The scan code of a letter a..z, as Alt+letter gives it.
constexpr unsigned char LetterScanCode(char letter) {
  constexpr ScanCode Letters[26] = {ScanA, ScanB, ScanC, ScanD, ScanE, ScanF, ScanG, ScanH, ScanI,
                                    ScanJ, ScanK, ScanL, ScanM, ScanN, ScanO, ScanP, ScanQ, ScanR,
                                    ScanS, ScanT, ScanU, ScanV, ScanW, ScanX, ScanY, ScanZ};
  return Letters[letter - 'a'];
}
