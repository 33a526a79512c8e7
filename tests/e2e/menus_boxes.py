"""Scenarios of the menus and the boxes: a menu chosen by pressing, dragging
and releasing, keys that show nothing typing nothing, and the window closed
while a box, a menu or a polygon holds the program. Importing this module
adds them to SCENARIOS."""
from scenarios import check, holds, rectangle, scenario, stroke, until_saved
from session import POLYGON, menu_item_at, menu_title_at


@scenario
def menu_press_drag_release(s):
    stroke(s)
    # Pressed on File and held down over New, Open and Save to Save As: only
    # the release chooses. New or Open would first ask about the stroke.
    s.move(*menu_title_at(0))
    s.down()
    s.wait_menu(0)
    for item in (1, 2, 3, 4):
        s.move(*menu_item_at(0, item), settle=0.1)
    check(not s.dialog_up(), "a box opened while the button was held")
    s.up()
    s.wait_text_box()
    s.enter_name("drag")
    until_saved(s, "drag", s.snapshot())
    check(s.pictures() == ["Snap.pcx", "drag.pcx"], "pictures: %s" % s.pictures())


@scenario
def menu_esc_closes(s):
    stroke(s)
    s.move(*menu_title_at(1))
    s.xdo("click", "1")
    s.wait_menu(1)
    s.move(*menu_item_at(1, 1), settle=0.1)               # over Cut
    s.key("Escape", settle=0.05)
    s.until_grab(lambda g: "menu still open" if s._menu_shown(g, 1) else None,
                 what="the menu to close")
    pic = s.snapshot()
    check(pic(500, 400) == 0, "Esc ran a command: the stroke is gone")


@scenario
def save_as_left_arrow(s):
    s.key("ctrl+a")
    s.wait_text_box()
    s.key("Left", "Home", "Delete", "F1", settle=0.05)
    s.wait_text_box(cursor=5)                            # nothing typed
    s.enter_name("ab")
    until_saved(s, "ab", s.snapshot())
    check(s.pictures() == ["Snap.pcx", "ab.pcx"], "pictures: %s" % s.pictures())


@scenario
def close_with_save_as_open(s):
    rectangle(s, 200, 150, 400, 300)
    pic = s.snapshot()
    s.key("ctrl+a")
    s.wait_text_box()
    s.type("ab", settle=0.05)
    s.close_window()
    # The box goes as its Cancel would, then the exit asks its question.
    s.answer(ok=True)
    s.enter_name("bye")                                  # a fresh box: "Pics\" and no more
    check(s.wait_exit() == 0, "the program did not end with status 0")
    problem = holds(s, "bye", pic)
    check(problem is None, "the picture saved on leaving: %s" % problem)
    check(s.pictures() == ["Snap.pcx", "bye.pcx"], "pictures: %s" % s.pictures())


@scenario
def close_with_menu_open(s):
    stroke(s)
    s.move(*menu_title_at(0))
    s.xdo("click", "1")
    s.wait_menu(0)
    s.move(*menu_item_at(0, 1), settle=0.1)              # over New
    s.close_window()
    # The menu goes choosing nothing (New would ask first, then clear), and
    # the exit asks about the stroke.
    s.answer(ok=False)
    check(s.wait_exit() == 0, "the program did not end with status 0")
    check(s.pictures() == ["Snap.pcx"], "pictures: %s" % s.pictures())


@scenario
def close_with_polygon_waiting(s):
    s.tool(POLYGON)
    s.click(200, 200)
    s.click(300, 200)                                    # one edge; the tool waits for more
    s.close_window()
    # The chain ends as it stands and the exit asks about it at once.
    s.answer(ok=False)
    check(s.wait_exit() == 0, "the program did not end with status 0")
    check(s.pictures() == ["Snap.pcx"], "pictures: %s" % s.pictures())
