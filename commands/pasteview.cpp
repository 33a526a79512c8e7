#include "commands/pasteview.h"

#include <cstddef>
#include <utility>

#include "shell/graphics.h"

PasteView::PasteView(FileBuffer& _Clip, int w, int h)
    : Clip(&_Clip), W(w + 1), H(h + 1), UL(1), UR(2), UT(1), UB(2), Under(4) {
  fg_getrect(UL, UR, UT, UB, Under.data());
}

PasteView::PasteView(std::vector<unsigned char> _Picture, int w, int h)
    : Clip(nullptr),
      W(w + 1),
      H(h + 1),
      UL(1),
      UR(2),
      UT(1),
      UB(2),
      Picture(std::move(_Picture)),
      Under(4),
      Tried(true),
      Loaded(true) {
  fg_getrect(UL, UR, UT, UB, Under.data());
}

void PasteView::MoveTo(int x1, int y1) {
  fg_putrect(UL, UR, UT, UB, Under.data());
  UL = x1, UR = x1 + W - 1, UT = y1, UB = y1 + H - 1;
  Under.resize(static_cast<size_t>(W) * H);
  fg_getrect(UL, UR, UT, UB, Under.data());
  if (Clip != nullptr) Clip->SetPos(UL, UR, UT, UB);
  if (Loaded) {
    fg_putrect(UL, UR, UT, UB, Picture.data());
    return;
  }
  if (Tried) return;  // an unreadable clipboard draws nothing, step after step
  Tried = true;
  // The file drawn once through the kit, then taken back from the screen:
  // what it shows is what the picture is.
  if (!Clip->Restore(0)) return;
  Picture.resize(Under.size());
  fg_getrect(UL, UR, UT, UB, Picture.data());
  Loaded = true;
}

void PasteView::Drop() {
  if (Clip != nullptr) {
    Clip->Restore(0);
    return;
  }
  fg_putrect(UL, UR, UT, UB, Picture.data());
}
