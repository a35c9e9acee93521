"""alice opens her call history: the demo calls stand under their day captions, newest
first; searching "Carol" finds the missed call, and alice opens its card."""

from harness import wait_for
from names import CALL_LOG_SEARCH, CONNECTION_BANNER, RAIL_CALL_LOG

BOB = "Bob Baker"
CAROL = "Carol Cooper"


def run(world):
    world.start_standin()
    alice = world.start_client("alice")
    alice.find(RAIL_CALL_LOG)
    wait_for(lambda: not alice.find_all(CONNECTION_BANNER), "alice's client connected")

    alice.click(RAIL_CALL_LOG)
    # Rows are named by the call's party; the day captions are labels.
    alice.find(CAROL, role="list item")
    alice.find(BOB, role="list item")
    alice.wait_text("Сегодня")

    alice.type_into(CALL_LOG_SEARCH, "Carol")
    wait_for(lambda: not alice.find_all(BOB, role="list item"),
             "the search to leave only Carol's call")
    alice.click(CAROL, role="list item")
    wait_for(lambda: any(CAROL in label.name for label in alice.find_all(role="label")),
             "the card to show Carol's call")
    alice.wait_text("Пропущенный вызов")
