"""alice opens Встречи: the stand-in's two conference rooms are listed; a search typed in the
wrong keyboard layout leaves only the planning room, whose card shows its number; the meeting
link dialog gets an https link to the stand-in's meeting host."""

from harness import wait_for

RAIL_MEETINGS = "Встречи"
SEARCH = "Поиск"
SCHEDULE_MEETING = "Запланировать видеовстречу"
LINK_FIELD = "Ссылка на видеовстречу"
PLANNING = "Планёрка"
BOARD = "Board room"
# The keys of "план" with the Latin layout active.
PLANNING_WRONG_LAYOUT = "gkfy"


def run(world):
    world.start_standin()
    alice = world.start_client("alice")
    alice.click(RAIL_MEETINGS)
    alice.find(PLANNING, role="list item")
    alice.find(BOARD, role="list item")

    alice.type_into(SEARCH, PLANNING_WRONG_LAYOUT)
    wait_for(lambda: not alice.find_all(BOARD, role="list item"),
             "the search to leave only the planning room")
    alice.find(PLANNING, role="list item")
    alice.wait_text("7001")
    alice.type_into(SEARCH, "")
    alice.find(BOARD, role="list item")

    alice.click(SCHEDULE_MEETING)

    def link_shown():
        for field in alice.find_all(LINK_FIELD, role="text"):
            if field.text().startswith("https://"):
                return field
        return None

    wait_for(link_shown, "the meeting link from the stand-in")
