"""alice writes to bob privately and in "Team" mentioning him: bob's client shows the notices
with her name and the texts, plays one sound for the burst and counts the messages on the
chats button of the rail; a click on a notice opens her chat in the chats page, which reads
it. bob then picks do not disturb for an hour in the tray menu: the stand-in gets status 8 for
3600 s, and alice's next message gives no notice and no sound."""

import time
import urllib.parse

from harness import ScenarioFailed, wait_for
from names import RAIL_BUTTONS, RAIL_CONTACTS

CHATS = RAIL_BUTTONS[0]
SOUND_LINE = "New-message sound"
OCCUPIED = 8


def chats_page_shown(client):
    # The rail's button carries the same name; the page is the other one.
    return any(control.role != "push button" for control in client.find_all(CHATS)) or None


def badge(client):
    # The count follows the button's name: "Чаты, новых: 2".
    button = client.find(CHATS, role="push button").acc
    button.clear_cache()
    return (button.name or "")[len(CHATS):]


def count(text):
    digits = "".join(ch for ch in text if ch.isdigit())
    return int(digits) if digits else 0


def run(world):
    world.start_standin()
    world.start_tray_host()
    alice = world.person("alice")["account"]
    bob = world.person("bob")["account"]
    client = world.start_client("bob")
    client.find(CHATS)
    # Signed in to the chat: what is unread already (the welcome message of "Team") is counted.
    before = count(wait_for(lambda: badge(client) or None, "the unread badge of bob's chats button"))
    sounds_before = client.log_text().count(SOUND_LINE)
    # On another page, so that a click on a notice has somewhere to go.
    client.open_page(RAIL_CONTACTS)

    world.standin_route("/chat/post", {"to": bob, "sender": alice, "text": "Bob, are you there?"})
    world.standin_route("/chat/post", {
        "chat": "c-team", "sender": alice, "text": "Bob, the release is out",
        "mentions": [{"account": bob, "position": 0, "length": 3}]})

    # A one-to-one notice is titled by its author, a group's by the group, with the author
    # before the text. A notice closes itself after a few seconds: click it while it is there.
    private = client.find_in_window("Alice Archer", "Bob, are you there?")
    client.find_in_window("Team", "Alice Archer: Bob, the release is out")
    # Counted before the click: the chat it opens is read.
    wait_for(lambda: count(badge(client)) == before + 2 or None,
             f"the chats badge to count {before + 2}")
    client.click_at(private)
    wait_for(lambda: chats_page_shown(client), "the chats page after a click on the notice")
    client.find("Переписка Alice Archer")
    # Her message is read in the chat the click opened; the mention in "Team" is not.
    wait_for(lambda: count(badge(client)) == before + 1 or None,
             f"the chats badge to count {before + 1}")
    wait_for(lambda: client.log_text().count(SOUND_LINE) > sounds_before or None,
             "the new-message sound")
    sounds = client.log_text().count(SOUND_LINE) - sounds_before
    if sounds != 1:
        raise ScenarioFailed(f"{sounds} new-message sounds for one burst")

    # Do not disturb for an hour, from the tray menu.
    client.tray_menu("Сетевой статус", "Не беспокоить", "1 час")
    query = "/chat/status?" + urllib.parse.urlencode({"account": bob})
    status = wait_for(lambda: (lambda s: s if s["status"] == OCCUPIED else None)(
        world.standin_route(query)), "bob's status 8 at the stand-in")
    left = status["until"] / 1000 - time.time()
    if not 3500 < left <= 3600:
        raise ScenarioFailed(f"do not disturb ends in {left:.0f} s, not in an hour")

    client.open_page(RAIL_CONTACTS)
    world.standin_route("/chat/post", {"to": bob, "sender": alice, "text": "Still there?"})
    wait_for(lambda: count(badge(client)) == before + 2 or None,
             f"the chats badge to count {before + 2}")
    # The notice would come within half a second of the badge: look for it a while.
    try:
        client.find_in_window("Alice Archer", "Still there?", timeout=3)
    except ScenarioFailed:
        pass
    else:
        raise ScenarioFailed("a notice in do not disturb")
    if client.log_text().count(SOUND_LINE) - sounds_before != 1:
        raise ScenarioFailed("a new-message sound in do not disturb")
