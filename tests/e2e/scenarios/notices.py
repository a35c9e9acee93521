"""alice writes to bob privately and in "Team" mentioning him: bob's client shows the notices
with her name and the texts, plays one sound for the burst and puts the unread count on the
chats button of the rail; clicking a notice opens the chats page."""

import json
import ssl
import urllib.request

from harness import ScenarioFailed, wait_for
from names import RAIL_BUTTONS

CHATS = RAIL_BUTTONS[0]
SOUND_LINE = "New-message sound"


def post(world, body):
    """Has the stand-in deliver a message as its sender wrote it."""
    context = ssl.create_default_context(cafile=world.config["ca"])
    context.check_hostname = False
    request = urllib.request.Request(
        world.config["http"].rstrip("/") + "/chat/post", data=json.dumps(body).encode("utf-8"),
        headers={"Content-Type": "application/json"}, method="POST")
    with urllib.request.urlopen(request, context=context, timeout=10) as answer:
        return json.loads(answer.read().decode("utf-8"))


def badge(client):
    control = client.find(CHATS)
    return control.acc.description or ""


def run(world):
    world.start_standin()
    alice = world.person("alice")["account"]
    bob = world.person("bob")["account"]
    client = world.start_client("bob")
    client.find(CHATS)
    # Signed in to the chat: the welcome message of "Team" is counted already.
    before = wait_for(lambda: badge(client) or None, "the unread badge of bob's chats button")
    sounds_before = client.log_text().count(SOUND_LINE)

    post(world, {"to": bob, "sender": alice, "text": "Bob, are you there?"})
    post(world, {"chat": "c-team", "sender": alice, "text": "Bob, the release is out",
                 "mentions": [{"account": bob, "position": 0, "length": 3}]})

    client.find("Bob, are you there?", contains=True)
    client.find("Bob, the release is out", contains=True)
    wait_for(lambda: client.find_all("Alice Archer", contains=True) or None,
             "a notice naming Alice Archer")
    wait_for(lambda: badge(client) != before or None, "the chats badge to count the new messages")
    after = badge(client)
    if not any(ch.isdigit() or ch == "!" for ch in after):
        raise ScenarioFailed(f"the chats button describes no count: {after!r}")
    wait_for(lambda: client.log_text().count(SOUND_LINE) > sounds_before or None,
             "the new-message sound")
    sounds = client.log_text().count(SOUND_LINE) - sounds_before
    if sounds != 1:
        raise ScenarioFailed(f"{sounds} new-message sounds for one burst")

    # A click on the notice opens the chats page.
    client.open_page("Контакты")
    notice = client.find("Bob, are you there?", contains=True)
    x, y = notice.center()
    world.xdotool("mousemove", str(x), str(y), "click", "1")
    client.find("Здесь появятся ваши чаты", contains=True)
