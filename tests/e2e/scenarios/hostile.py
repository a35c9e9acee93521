"""bob, turned hostile, sends alice in "Team" what would hold a window: a text of 3 MB, a voice
message whose waveform has 300,000 bars and a text of 60,000 mentions of her. His composer
would not send them, so they go to the service as his straight away. From each sending until
alice sees the message, she goes to her calls and back to the chat over and over, and each
click on the rail is answered. The long text shows its start with "Показать полностью", in
bob's own window too.

How long each answer took is printed, the slowest after each message: a person takes up to a
second for an answer, but a time bound on a shared or small machine only tells how busy it
was, so the run fails only on a click left unanswered (a window held for as long as the
harness waits on anything)."""

import time

from harness import ScenarioFailed, wait_for
from names import RAIL_BUTTONS, RAIL_CALL_LOG

CHAT = "Team"
CHATS = RAIL_BUTTONS[0]
BOB = "Bob Baker"
SHOW_MORE = "Показать полностью"
PLAY_VOICE = "Воспроизвести голосовое сообщение"

LONG_START = "Long text begins here."
LONG_TEXT = LONG_START + " " + "0123456789abcdef" * (3 * 1024 * 1024 // 16)
VOICE_BARS = 300_000
MENTIONS = 60_000
MENTION = "@A "
MENTIONS_START = "Mentions begin here."


def checked(control):
    control.acc.clear_cache()
    return "checked" in control.states()


class Rail:
    """alice's rail tabs of the chats and the calls, and where she clicks them."""

    def __init__(self, client):
        self.client = client
        self.slowest = {}  # what was sent last -> the slowest answer since, in seconds
        self.sent = None
        client.to_front()
        self.tabs = {name: client.find(name, role="push button") for name in (CHATS, RAIL_CALL_LOG)}
        self.points = {name: client.settled_center(tab) for name, tab in self.tabs.items()}

    def answers(self, name):
        """Clicks the tab and waits for its page to be the one shown."""
        tab = self.tabs[name]
        self.client._click_point(*self.points[name])
        clicked = time.monotonic()
        wait_for(lambda: checked(tab), f"{self.client.person}'s window to show {name}")
        took = time.monotonic() - clicked
        self.slowest[self.sent] = max(self.slowest.get(self.sent, 0.0), took)

    def report(self):
        for sent, took in self.slowest.items():
            print(f"slowest answer to a click after {sent or 'nothing sent'}: {took:.2f} s",
                  flush=True)

    def until_shown(self, shown, what, timeout=120):
        """Back and forth between the calls and the chat until shown() finds the message."""
        deadline = time.monotonic() + timeout
        while True:
            self.answers(RAIL_CALL_LOG)
            self.answers(CHATS)
            found = shown()
            if found:
                return found
            if time.monotonic() > deadline:
                raise ScenarioFailed(f"timed out after {timeout} s waiting for {what}")


def post(world, body):
    body = dict(body, chat="c-team", sender=world.person("bob")["account"])
    world.standin_route("/chat/post", body)


def run(world):
    world.start_standin()
    alice, bob = world.start_signed_in("alice", "bob")
    bob.open_chat(CHAT)
    alice.open_chat(CHAT)
    # She has looked at her calls before: the page is there when she goes back to it.
    alice.open_page(RAIL_CALL_LOG)
    alice.open_page(CHATS)
    alice.find("Сообщения", role="list")
    rail = Rail(alice)
    rail.answers(RAIL_CALL_LOG)
    rail.answers(CHATS)

    rail.sent = "the 3 MB text"
    post(world, {"text": LONG_TEXT})
    rail.until_shown(lambda: alice.first(BOB + ": " + LONG_START, contains=True),
                     "the start of bob's long text in alice's chat")
    alice.find(SHOW_MORE)

    rail.sent = "the voice message of 300,000 bars"
    post(world, {"text": "", "file": {"name": "voice.ogg", "size": 4096},
                 "voice": {"duration": 7, "waveform": [(i % 100) / 100 for i in range(VOICE_BARS)]}})
    rail.until_shown(lambda: alice.first(PLAY_VOICE, role="push button"),
                     "bob's voice message in alice's chat")

    account = world.person("alice")["account"]
    text = MENTIONS_START + " " + MENTION * MENTIONS
    offset = len(MENTIONS_START) + 1
    mentions = [{"account": account, "position": offset + i * len(MENTION), "length": 2}
                for i in range(MENTIONS)]
    rail.sent = "the text of 60,000 mentions"
    post(world, {"text": text, "mentions": mentions})
    rail.until_shown(lambda: alice.first(BOB + ": " + MENTIONS_START, contains=True),
                     "bob's message of mentions in alice's chat")
    rail.answers(RAIL_CALL_LOG)
    rail.answers(CHATS)
    rail.report()

    # bob's own window shows what his account sent the same way.
    bob.find("Вы: " + LONG_START, contains=True)
    bob.find(SHOW_MORE)
