// The text files of the run directory: the tool help, the four menu
// definitions read by the menu bar's token rules, and the menu help, each
// line fitting the status line's help field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The status line's help field is x 0..558 and its text starts at x 3, in
// characters 8 pixels wide.
constexpr int HelpFieldChars = (558 - 3 + 1) / 8;

std::string Text(const std::string& name) {
  std::ifstream in(std::string(PCXPAINT_RUN_DIR) + "/Txt/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::vector<std::string> Lines(const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(Text(name));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Item {
  std::string label;
  int op;
};
struct MenuFile {
  std::string title;
  std::vector<Item> items;
  bool ok = false;
  std::string fault;
};

// Reads a definition as the menu bar does: tokens split by white space, the
// title, the item count, then label and op number pairs, "_" in a label
// shown as a blank; every limit of the menu's fixed arrays checked.
MenuFile ReadMenu(const std::string& name) {
  MenuFile m;
  std::istringstream in(Text(name));
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  auto number = [](const std::string& t, int& value) {
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(t);
    return true;
  };
  for (const std::string& t : tokens)
    if (t.size() > 39) return m.fault = "token over 39 characters: " + t, m;
  int count = 0;
  if (tokens.size() < 2 || !number(tokens[1], count)) return m.fault = "no title and count", m;
  m.title = tokens[0];
  if (m.title.size() > 9) return m.fault = "title over 9 characters", m;
  if (count > 10) return m.fault = "more than 10 items", m;
  if (tokens.size() < 2 + 2 * size_t(count)) return m.fault = "fewer pairs than the count", m;
  for (int i = 0; i < count; ++i) {
    Item item{tokens[2 + 2 * i], 0};
    if (!number(tokens[3 + 2 * i], item.op)) return m.fault = "op number is no number", m;
    if (item.label.size() > 19) return m.fault = "label over 19 characters", m;
    for (char& c : item.label)
      if (c == '_') c = ' ';
    m.items.push_back(item);
  }
  m.ok = true;
  return m;
}

}  // namespace

TEST(Texts, NoCarriageReturnsTabsOrMissingLastLineEnd) {
  for (const char* name : {"iconhelp.txt", "Menu1.txt", "Menu2.txt", "Menu3.txt", "Menu4.txt",
                           "Help1.txt", "Help2.txt", "Help3.txt", "Help4.txt"}) {
    std::string text = Text(name);
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.find('\r'), std::string::npos) << name;
    EXPECT_EQ(text.find('\t'), std::string::npos) << name;
    EXPECT_EQ(text.back(), '\n') << name;
  }
}

TEST(Texts, ToolHelpHasALineForEachToolThatFitsTheField) {
  std::vector<std::string> lines = Lines("iconhelp.txt");
  ASSERT_EQ(lines.size(), 14u);
  // In the tool bar's order: the word each line starts with names its tool.
  const char* tools[] = {"Spiral", "Select",  "Eraser", "Fill",      "Pick colour",
                         "Pencil", "Line",    "Curve",  "Rectangle", "Ellipse",
                         "Brush",  "Polygon", "Text",   "Spray"};
  for (int i = 0; i < 14; ++i) {
    EXPECT_LE(int(lines[i].size()), HelpFieldChars) << lines[i];
    EXPECT_EQ(lines[i].rfind(std::string(tools[i]) + ":", 0), 0u) << lines[i];
  }
}

// What the command table expects of the menus: the file, edit, image and
// help commands in the menus 0..3 the Alt keys open (F, E, T, H), each
// entry's op number its command's column; the fifth file entry is the exit,
// on an empty slot; the edit menu in column order.
TEST(Texts, MenusHoldTheCommandsTheTableExpects) {
  struct Expected {
    const char* file;
    char initial;
    std::vector<int> ops;
  };
  const Expected menus[] = {{"Menu1.txt", 'F', {0, 1, 2, 3, 4}},
                            {"Menu2.txt", 'E', {0, 1, 2, 3, 4, 5}},
                            {"Menu3.txt", 'T', {0, 1, 2, 3}},
                            {"Menu4.txt", 'H', {0}}};
  for (const Expected& e : menus) {
    MenuFile m = ReadMenu(e.file);
    ASSERT_TRUE(m.ok) << e.file << ": " << m.fault;
    EXPECT_EQ(m.title[0], e.initial) << e.file;
    EXPECT_LE(8 * int(m.title.size()), 100) << "the title's box is 100 pixels wide";
    ASSERT_EQ(m.items.size(), e.ops.size()) << e.file;
    for (size_t i = 0; i < e.ops.size(); ++i) {
      EXPECT_EQ(m.items[i].op, e.ops[i]) << e.file << " item " << i + 1;
      // Labels start 10 pixels into the 100-pixel box.
      EXPECT_LE(10 + 8 * int(m.items[i].label.size()), 100) << m.items[i].label;
      EXPECT_FALSE(m.items[i].label.empty());
    }
  }
  EXPECT_EQ(ReadMenu("Menu1.txt").items[4].label, "Exit");
}

TEST(Texts, MenuHelpHasALineForEachItemThatFitsTheField) {
  for (int k = 1; k <= 4; ++k) {
    std::string menu = "Menu" + std::to_string(k) + ".txt",
                help = "Help" + std::to_string(k) + ".txt";
    std::vector<std::string> lines = Lines(help);
    EXPECT_EQ(lines.size(), ReadMenu(menu).items.size()) << help;
    for (const std::string& line : lines) {
      EXPECT_FALSE(line.empty()) << help;
      EXPECT_LE(int(line.size()), HelpFieldChars) << line;
    }
  }
}

// Each command's help names the keys that run it too.
TEST(Texts, MenuHelpNamesTheShortcutKeys) {
  struct Key {
    const char* file;
    size_t line;
    std::vector<const char*> keys;
  };
  const Key keys[] = {{"Help1.txt", 1, {"Ctrl+O", "F3"}}, {"Help1.txt", 2, {"Ctrl+S", "F2"}},
                      {"Help1.txt", 3, {"Ctrl+A"}},       {"Help1.txt", 4, {"Alt+X"}},
                      {"Help2.txt", 0, {"Ctrl+X"}},       {"Help2.txt", 1, {"Ctrl+C"}},
                      {"Help2.txt", 2, {"Ctrl+V"}},       {"Help2.txt", 3, {"Ctrl+Z"}},
                      {"Help2.txt", 4, {"Ctrl+Y"}},       {"Help4.txt", 0, {"F1"}}};
  for (const Key& k : keys) {
    std::vector<std::string> lines = Lines(k.file);
    ASSERT_LT(k.line, lines.size()) << k.file;
    for (const char* key : k.keys)
      EXPECT_NE(lines[k.line].find(key), std::string::npos) << lines[k.line];
  }
}
