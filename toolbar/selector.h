// A selector panel in the tool bar's sunken box: a column of samples, one of
// them current, chosen with a left click. The thickness and the brush
// selectors are two of these, differing only in their layout.
#pragma once

struct SelectorLayout {
  int Items;                 // how many samples
  int Start;                 // the current one at start
  int FirstCentre, Spacing;  // item i is centred on y = FirstCentre + Spacing * i
  int Left, Right, Half;     // its background: x Left..Right, y centre -/+ Half
  int HitHalf;               // a click counts within centre -/+ HitHalf, inside the background's x
  // The sample of item on the line yc, in the kit's colour (already set).
  void (*DrawSample)(int item, int yc);
};

class SelectorPanel {
 public:
  int CurStyle;
  unsigned char State;  // the panel is on the screen
  const SelectorLayout& Layout;

  explicit SelectorPanel(const SelectorLayout& _Layout);
  void Show();
  void Hide();
  void Handler();
  void SetStyle(int style);
  // The item under the point, or -1.
  int Range(int x, int y);
  int GetStyle();
  unsigned char GetState();
  void ChangeState();

 private:
  void DrawItem(int item, bool selected);
};
