"""alice opens her call history: the demo calls stand under their day captions, newest
first; searching "Carol" finds the missed call, and alice opens its card. alice then calls bob
from the dialer, bob answers and hangs up, and the call heads alice's history with its
duration. alice downloads the recording of the demo meeting, which is saved under the
meeting's date and time. Last, bob's message in "Team" about that meeting, which is over,
opens it in alice's history, and the message button on carol's call opens the chat with her."""

import datetime
import glob
import os
import re
import time

from harness import wait_for
from names import (ANSWER_BUTTON, CALL_BUTTON, CALL_LOG_SEARCH, CONNECTED_STATUS,
                   CONNECTION_BANNER, HANG_UP_BUTTON, NUMBER_FIELD, RAIL_BUTTONS, RAIL_CALL_LOG,
                   RAIL_DIALER)

BOB = "Bob Baker"
CAROL = "Carol Cooper"
MEETING = "Планёрка"
MEETING_DETAILS = "Подробнее"
TEAM = "Team"
RECORDING = r"^Запись встречи \d\d\.\d\d\.\d{4} с \d\d\.\d\d\.mp4$"
SHORT_CALL = r"^\d+ сек\.$"


def running_seconds(text):
    """The seconds a connected call's status shows ("00:07", "1:00:05"); -1 for other text."""
    if not re.match(CONNECTED_STATUS, text):
        return -1
    seconds = 0
    for part in text.split(":"):
        seconds = seconds * 60 + int(part)
    return seconds


def meeting_card_shown(client):
    """The history's card shows the demo meeting: its recording is offered."""
    return any(re.match(RECORDING, line.name) for line in client.find_all(role="list item"))


def top_row(client):
    """The list's first row as shown: the showing list item highest in the window."""
    rows = client.find_all(role="list item")
    return min(rows, key=lambda row: row.center()[1]) if rows else None


def day_captions(moments, todays):
    """The captions a call of one of the moments may stand under, whichever of the days is
    today when the list shows: the run may cross midnight."""
    names = {0: "Сегодня", 1: "Вчера"}
    days_ago = {(today - datetime.date.fromtimestamp(moment)).days
                for moment in moments for today in todays}
    return {names[days] for days in days_ago if days in names}


def run(world):
    # The stand-in books carol's demo call ten minutes before it starts: shortly after
    # midnight that is yesterday.
    started = time.time()
    world.start_standin()
    carol_called = (started - 600, time.time() - 600)
    alice = world.start_client("alice")
    bob = world.start_client("bob")
    for client in (alice, bob):
        client.find(RAIL_CALL_LOG)
        wait_for(lambda c=client: not c.find_all(CONNECTION_BANNER),
                 f"{client.person}'s client connected")

    alice.click(RAIL_CALL_LOG)
    # Rows are named by the call's party; the day captions are labels.
    alice.find(CAROL, role="list item")
    alice.find(BOB, role="list item")
    captions = day_captions(carol_called,
                            (datetime.date.fromtimestamp(started), datetime.date.today()))
    wait_for(lambda: any(alice.first(caption, contains=True) for caption in captions),
             f"the caption of carol's call ({' or '.join(sorted(captions))}) in alice's window")

    alice.type_into(CALL_LOG_SEARCH, "Carol")
    wait_for(lambda: not alice.find_all(BOB, role="list item"),
             "the search to leave only Carol's call")
    alice.click(CAROL, role="list item")
    wait_for(lambda: any(CAROL in label.name for label in alice.find_all(role="label")),
             "the card to show Carol's call")
    alice.wait_text("Пропущенный вызов")
    alice.type_into(CALL_LOG_SEARCH, "")
    alice.find(BOB, role="list item")

    # alice calls bob by typing his number; bob answers, talks a moment and hangs up.
    bob.click(RAIL_DIALER)
    alice.click(RAIL_DIALER)
    alice.type_into(NUMBER_FIELD, world.person("bob")["extension"])
    alice.click(CALL_BUTTON)
    bob.click(ANSWER_BUTTON)
    wait_for(lambda: any(running_seconds(label.name) >= 2 for label in alice.find_all(role="label")),
             "alice's call to run two seconds")
    assert any(re.match(CONNECTED_STATUS, label.name) for label in bob.find_all(role="label"))
    bob.click(HANG_UP_BUTTON)
    alice.find(CALL_BUTTON)

    # The operator books the call: it heads alice's history, with its duration on the card.
    alice.click(RAIL_CALL_LOG)

    def new_call_on_top():
        row = top_row(alice)
        return row if row is not None and row.name == BOB else None

    row = wait_for(new_call_on_top, "bob's call at the top of alice's history")
    x, y = alice.settled_center(row)
    alice.to_front()
    world.xdotool("mousemove", str(x), str(y), "click", "1")
    wait_for(lambda: any(re.match(SHORT_CALL, label.name)
                         for label in alice.find_all(role="label")),
             "the card to show the call's duration in seconds")

    # The meeting's recording downloads and is named after the meeting's start.
    alice.click(MEETING, role="list item")
    recording = wait_for(
        lambda: next((line for line in alice.find_all(role="list item")
                      if re.match(RECORDING, line.name) and line.enabled()), None),
        "the meeting's recording offered for download")
    x, y = alice.settled_center(recording)
    world.xdotool("mousemove", str(x), str(y), "click", "1")
    home = os.path.join(world.folder, "people", "alice")

    def downloaded():
        files = glob.glob(os.path.join(home, "**", "Запись встречи *.mp4"), recursive=True)
        return next((f for f in files if re.match(RECORDING, os.path.basename(f))), None)

    path = wait_for(downloaded, "the recording saved under the meeting's date and time")
    assert os.path.getsize(path) == 2048, f"{path} holds {os.path.getsize(path)} bytes"

    # bob's message in "Team" about the meeting, which is over, opens it in alice's history.
    alice.click(CAROL, role="list item")
    wait_for(lambda: not meeting_card_shown(alice), "the card to show another call")
    world.standin_route("/chat/meeting", {"chat": "c-team", "sender": world.person("bob")["account"]})
    alice.click(RAIL_BUTTONS[0])
    alice.click_at(wait_for(lambda: next((c for c in alice.find_all(TEAM, contains=True)
                                          if c.role == "list item"), None), "alice's Team row"))
    alice.click_at(alice.find(MEETING_DETAILS))
    wait_for(lambda: meeting_card_shown(alice), "the meeting's card in the call history")

    # The card's "Написать сообщение" opens the chat with the caller in the chats tab.
    alice.click(RAIL_CALL_LOG)
    alice.click(CAROL, role="list item")
    wait_for(lambda: not meeting_card_shown(alice), "carol's call on the card")
    alice.click("Написать сообщение")
    alice.find(f"Переписка {CAROL}")
    alice.find("Текст сообщения")
