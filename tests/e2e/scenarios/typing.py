"""alice writes to bob. bob merely opens the chat: alice sees him read her message, and no
typing notice. bob answers her message from its menu ("Ответить") and types his answer at a
person's pace: alice sees that he is typing, and his whole answer reaches her under the quote
of her message."""

from harness import ScenarioFailed, wait_for

ALICE = "Alice Archer"
BOB = "Bob Baker"
# Latin: this X server's keyboard map has no Cyrillic letters for xdotool to type.
QUESTION = "Lunch at one?"
ANSWER = "Sounds good, see you there"
# "Печатает" in a one-to-one chat, "... печатает" elsewhere.
TYPING = "ечатает"
# About a person's pace: the focus has time to move between two keys.
KEY_DELAY_MS = "100"


def typing_shown(client):
    return [c for c in client.find_all(TYPING, contains=True)]


def run(world):
    world.start_standin()
    alice, bob = world.start_signed_in("alice", "bob")
    world.standin_route("/chat/post", {
        "to": world.person("bob")["account"], "sender": world.person("alice")["account"],
        "text": QUESTION})
    alice.open_chat(BOB)
    alice.find("Вы: " + QUESTION, contains=True)

    # bob opens the chat and reads; opening it is no typing.
    bob.open_chat(ALICE)
    bubble = bob.find(ALICE + ": " + QUESTION, role="frame", contains=True)
    wait_for(lambda: alice.find_all("Просмотрено") or None, "alice's message seen by bob")
    if typing_shown(alice):
        raise ScenarioFailed("alice is told bob is typing though he only opened the chat")

    # The answer from the message's menu, typed as a person types.
    bob.to_front()
    x, y = bob.settled_center(bubble)
    world.xdotool("mousemove", str(x), str(y), "click", "3")
    bob.click_at(bob.find("Ответить", role="menu item"))
    world.xdotool("type", "--delay", KEY_DELAY_MS, "--", ANSWER)
    wait_for(lambda: typing_shown(alice) or None, "alice to see that bob is typing")
    bob.click_at(bob.find("Отправить", role="push button"))
    alice.find(BOB + ": " + ANSWER, role="frame", contains=True)
    # Under the quote of her own message.
    alice.find("Вы: " + QUESTION, role="push button")
