#!/usr/bin/python3
"""A long random session of the whole program, headless.

A seeded generator writes an input script (kit/headless.h) of many random
actions: tools chosen on the tool bar, drags, clicks anywhere, colours and
styles, menu commands through the menus and their keys, dialogs answered
with text, Enter or Esc, undo and redo, saves and opens of a few names. It
ends with Alt+X and an answer to the save question. The program must end
by itself with code 0, with no sanitizer report, and leave none of its
working files behind.

PCXPAINT_SOAK_SEED replays a run (the seed is printed); PCXPAINT_SOAK_ACTIONS
sets the number of actions (10000). The environment gives the binary and
the run directory (PCXPAINT_BIN, PCXPAINT_RUN_DIR, PCXPAINT_BUILD_DIR).
"""
import glob
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

# The screen's places, as the generator writes them beside the run directory.
with open(os.path.join(os.path.dirname(os.path.abspath(os.environ["PCXPAINT_RUN_DIR"])),
                       "layout.json")) as _f:
    LAYOUT = json.load(_f)
AREA = tuple(LAYOUT["area"])  # the drawing area, inclusive
TOOLS = LAYOUT["tool_grid"]
PALETTE = LAYOUT["palette_grid"]
INSIDE = LAYOUT["selector_inside"]
TITLE_WIDTH, ITEM_HEIGHT = LAYOUT["menu_title_width"], LAYOUT["menu_item_height"]
ITEMS_TOP = LAYOUT["menu_bar"][3] - 1  # a dropped menu's items start here
EXIT = LAYOUT["exit_button"]
NAMES = ["a", "b", "pic1", "soak"]
# The working files, and the temporary files of writes that replace a file.
WORKING_FILES = ["Undo*.pcx", "Redo*.pcx", "mnusav.pcx", "dlgtmp.pcx", "CopyBuf.pcx",
                 "PasteTmp.pcx", "tempp.dat", "*.tmp*", "Pics/*.tmp*"]
SANITIZER_REPORT = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|"
                              r"UndefinedBehaviorSanitizer")

# The menu definitions, written into the run directory only when it has
# none of its own, so the menu commands are reached either way.
STAND_IN_MENUS = {
    "Menu1.txt": "File 5\nNew 0\nOpen... 1\nSave 2\nSave_As... 3\nExit 4\n",
    "Menu2.txt": "Edit 6\nCut 0\nCopy 1\nPaste 2\nUndo 3\nRedo 4\nClear_All 5\n",
    "Menu3.txt": "Transform 4\nResize... 0\nRotate... 1\nClip_In 2\nClip_Out 3\n",
    "Menu4.txt": "Help 1\nAbout... 0\n",
}


def forbidden(x, y):
    """The band where an open File menu has its Exit item (item 5, below the
    bar at y 44): a press there could end the session early. The generator
    does not follow the program's state, so no press goes there at all; the
    exit button in the corner is kept clear as well."""
    exit_item = (ITEMS_TOP + 4 * ITEM_HEIGHT - 1, ITEMS_TOP + 5 * ITEM_HEIGHT + 1)
    return ((x <= TITLE_WIDTH + 1 and exit_item[0] <= y <= exit_item[1]) or
            (x >= EXIT[0] - 3 and y <= EXIT[3] + 2))


class Generator:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.lines = []

    def emit(self, line):
        self.lines.append(line)

    def point(self, box=None):
        while True:
            if box is None:
                x, y = self.rng.randint(0, 799), self.rng.randint(0, 599)
            else:
                x, y = self.rng.randint(box[0], box[2]), self.rng.randint(box[1], box[3])
            if not forbidden(x, y):
                return x, y

    def area_point(self):
        return self.point(AREA)

    # --- the actions ------------------------------------------------------

    def drag(self):
        (x1, y1), (x2, y2) = self.area_point(), self.area_point()
        if self.rng.random() < 0.2:  # some end outside the area
            x2, y2 = self.point()
        self.emit(f"drag {x1} {y1} {x2} {y2} {self.rng.randint(1, 8)}")

    def click_area(self):
        x, y = self.area_point()
        self.emit(f"click {x} {y}")

    def rclick_area(self):
        x, y = self.area_point()
        self.emit(f"rclick {x} {y}")

    def click_anywhere(self):
        x, y = self.point()
        self.emit(f"{self.rng.choice(['click', 'click', 'rclick'])} {x} {y}")

    def tool(self):
        k = self.rng.randrange(LAYOUT["tool_count"])
        column, row = k % TOOLS["columns"], k // TOOLS["columns"]
        inner = (2, TOOLS["size"] - 2)  # well inside the button
        x = TOOLS["left"] + TOOLS["pitch"] * column + self.rng.randint(*inner)
        y = TOOLS["top"] + TOOLS["pitch"] * row + self.rng.randint(*inner)
        while forbidden(x, y):
            y = TOOLS["top"] + TOOLS["pitch"] * row + self.rng.randint(*inner)
        self.emit(f"move {x} {y}")
        self.emit("wait 2")
        self.emit(f"click {x} {y}")

    def colour(self):
        x = self.rng.randint(PALETTE["left"],
                             PALETTE["left"] + PALETTE["pitch"] * (PALETTE["columns"] - 1) +
                             PALETTE["size"])
        y = self.rng.randint(PALETTE["top"],
                             PALETTE["top"] + PALETTE["pitch"] * (PALETTE["rows"] - 1) +
                             PALETTE["size"])
        self.emit(f"{self.rng.choice(['click', 'rclick'])} {x} {y}")

    def selector(self):
        x, y = self.rng.randint(INSIDE[0], INSIDE[2]), self.rng.randint(INSIDE[1], INSIDE[3])
        self.emit(f"click {x} {y}")

    def menu_item(self, menu):
        item = self.rng.randint(1, 7)
        if menu == 0 and item == 5:
            item = self.rng.choice([1, 2, 3, 4, 6])
        x = TITLE_WIDTH * menu + self.rng.randint(5, TITLE_WIDTH - 5)
        y = ITEMS_TOP + ITEM_HEIGHT * item - self.rng.randint(2, ITEM_HEIGHT - 3)
        self.emit(f"move {x} {y}")
        self.emit("wait 2")
        self.emit(f"click {x} {y}")

    def menu_by_mouse(self):
        menu = self.rng.randrange(4)
        x = TITLE_WIDTH * menu + self.rng.randint(10, TITLE_WIDTH - 10)
        y = (LAYOUT["menu_bar"][1] + LAYOUT["menu_bar"][3]) // 2
        self.emit(f"move {x} {y}")
        self.emit("wait 2")
        self.emit(f"click {x} {y}")
        self.menu_item(menu)

    def menu_by_key(self):
        menu = self.rng.randrange(4)
        self.emit(f"key alt+{'feth'[menu]}")
        self.menu_item(menu)

    def answer(self):
        r = self.rng.random()
        if r < 0.35:
            self.emit(f"text {self.rng.choice(NAMES)}")
            self.emit("key enter")
        elif r < 0.5:
            number = self.rng.choice(["0.5", "2", "1.5", "90", "45", "0", ".", "3.25"])
            self.emit(f"text {number}")
            self.emit("key enter")
        elif r < 0.6:
            self.emit("text xy")
            self.emit("key backspace")
            self.emit("key backspace")
            self.emit("key backspace")
            self.emit(self.rng.choice(["key enter", "key esc"]))
        elif r < 0.8:
            self.emit("key enter")
        else:
            self.emit("key esc")

    def history(self):
        self.emit(self.rng.choice(["key ctrl+z", "key ctrl+z", "key ctrl+y"]))

    def shortcut(self):
        self.emit("key " + self.rng.choice(
            ["ctrl+s", "ctrl+a", "ctrl+o", "f2", "f3", "ctrl+c", "ctrl+x", "ctrl+v", "f9", "f10",
             "f1"]))

    def pause(self):
        self.emit(f"wait {self.rng.randint(1, 30)}")

    ACTIONS = [
        (drag, 24), (click_area, 10), (rclick_area, 3), (click_anywhere, 8), (tool, 12),
        (colour, 4), (selector, 3), (menu_by_mouse, 8), (menu_by_key, 3), (answer, 11),
        (history, 8), (shortcut, 4), (pause, 2),
    ]

    def session(self, count):
        actions = [a for a, _ in self.ACTIONS]
        weights = [w for _, w in self.ACTIONS]
        for _ in range(count):
            self.rng.choices(actions, weights)[0](self)
        # Whatever is open ends. Keys sent while a loop that reads none was
        # running (a polygon waiting for its right click, an open menu) are
        # still queued and are taken one a pass: some open menus or boxes.
        # Presses outside everything close menus, drop a paste and end a
        # polygon while the backlog drains; then a box's Esc and Enter.
        for _ in range(150):
            self.emit("rclick 400 300")
            self.emit("click 700 560")
        self.emit("key esc")
        self.emit("key esc")
        self.emit("key enter")
        self.emit("click 700 560")
        self.emit("key alt+x")
        # The save question: yes; a name if there is none yet; yes to
        # overwriting.
        self.emit("key enter")
        self.emit("text final")
        self.emit("key enter")
        self.emit("key enter")
        return "\n".join(self.lines) + "\n"


def main():
    binary = os.environ["PCXPAINT_BIN"]
    run_dir = os.environ["PCXPAINT_RUN_DIR"]
    build_dir = os.environ.get("PCXPAINT_BUILD_DIR", tempfile.gettempdir())
    seed = int(os.environ.get("PCXPAINT_SOAK_SEED", str(int(time.time() * 1000) % 1000000007)))
    count = int(os.environ.get("PCXPAINT_SOAK_ACTIONS", "10000"))
    print(f"soak: seed {seed} (PCXPAINT_SOAK_SEED={seed} replays it), {count} actions", flush=True)

    work = tempfile.mkdtemp(prefix=f"soak-{seed}-", dir=build_dir)
    here = os.path.join(work, "run")
    shutil.copytree(run_dir, here, ignore=lambda d, names: [] if d != run_dir else
                    [n for n in names if n not in ("fscr8x6.pcx", "Icons", "Txt")])
    os.makedirs(os.path.join(here, "Pics"), exist_ok=True)
    os.makedirs(os.path.join(here, "Txt"), exist_ok=True)
    for name, text in STAND_IN_MENUS.items():
        path = os.path.join(here, "Txt", name)
        if not os.path.exists(path):
            with open(path, "w") as f:
                f.write(text)
    script = os.path.join(work, "input.script")
    with open(script, "w") as f:
        f.write(Generator(seed).session(count))

    env = dict(os.environ, PCXPAINT_SCRIPT=script)
    env.pop("PCXPAINT_DATA", None)  # everything from the run directory copy
    start = time.time()
    result = subprocess.run([binary], cwd=here, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, timeout=1500)
    output = result.stdout.decode(errors="replace")
    print(f"soak: exit code {result.returncode} after {time.time() - start:.1f} s", flush=True)

    problems = []
    if result.returncode != 0:
        problems.append(f"exit code {result.returncode}")
    if SANITIZER_REPORT.search(output):
        problems.append("a sanitizer report")
    left = sorted({os.path.relpath(p, here) for pattern in WORKING_FILES
                   for p in glob.glob(os.path.join(here, pattern))})
    if left:
        problems.append("working files left: " + " ".join(left))
    pictures = sorted(os.listdir(os.path.join(here, "Pics")))
    print("soak: pictures saved: " + (" ".join(pictures) or "none"))
    if problems:
        print("soak: FAILED: " + "; ".join(problems))
        print(f"soak: the script and the run directory are kept in {work}")
        print(output[-20000:])
        return 1
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
