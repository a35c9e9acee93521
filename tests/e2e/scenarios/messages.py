"""alice writes in the team chat; bob, who has the chat open, reads the message there; he
reacts to it with a thumbs-up and alice sees the chip "👍 1" under her own bubble, which now
reads as seen. alice then mentions bob, picked from the members her "@" lists, and bob reads
the mention. bob sends a PDF and alice downloads it with the same bytes; bob votes in alice's
poll and hers counts the vote; bob's unsent text is back after his client restarts."""

import base64
import os

from harness import ScenarioFailed, wait_for

CHAT = "Team"
TEXT = "Bob, the draft is ready"
BOB = "Bob Baker"
MENTION_TAIL = "please review"
PDF = "minutes.pdf"
PDF_BYTES = b"%PDF-1.4\n% minutes of the team\n" + bytes(range(256)) + b"\n%%EOF\n"
QUESTION = "Lunch at noon"
OPTIONS = ("Yes", "No")
DRAFT = "Half-written thought"


def type_text(client, text):
    client.world.xdotool("type", "--delay", "5", "--", text)


def saved_copies(client, name):
    """The files under the person's folders with that name's extension: the client keeps a
    download under a name of its own, with the sender's extension."""
    extension = os.path.splitext(name)[1]
    home = os.path.dirname(client.data)
    found = []
    for folder, _, files in os.walk(home):
        found += [os.path.join(folder, f) for f in files if f.endswith(extension)]
    return found


def send_button(client):
    """The composer's send button (an icon named by its tool tip)."""
    return client.find("Отправить", role="push button")


def run(world):
    world.start_standin()
    alice, bob = world.start_signed_in("alice", "bob")
    alice.open_chat(CHAT)
    bob.open_chat(CHAT)

    # The composer's accessible text is not its own plain text: typed as a person types.
    alice.to_front()
    alice.click_at(alice.find("Текст сообщения"))
    alice.world.xdotool("type", "--delay", "5", "--", TEXT)
    alice.click_at(send_button(alice))
    alice.find("Вы: " + TEXT, contains=True)
    # Bob reads it in his open conversation.
    bubble = bob.find("Alice Archer: " + TEXT, contains=True)

    # The reaction button of the newest message: the lowest one in bob's list.
    def newest_reaction_button():
        buttons = bob.find_all("Поставить реакцию")
        return max(buttons, key=lambda b: b.center()[1]) if buttons else None

    bob.to_front()
    bob.click_at(wait_for(newest_reaction_button, "bob's reaction button"))
    # The picker offers the common emoji to a new user; bob takes the thumbs-up.
    bob.click_at(bob.find("Нравится"))
    wait_for(lambda: alice.find_all("👍 1") or None, "the reaction on alice's side")
    if not bubble.showing():
        raise ScenarioFailed("bob's bubble of alice's message is gone")
    # Bob's window has been active with the message on screen: alice's bubble reads as seen.
    wait_for(lambda: alice.find_all("Просмотрено") or None, "alice's message seen by bob")

    # Typing "@Bo" lists the members that match; Enter takes the first, bob, in place of it.
    alice.to_front()
    alice.click_at(alice.find("Текст сообщения"))
    alice.world.xdotool("type", "--delay", "5", "--", "@Bo")
    alice.find(BOB, role="list item")
    alice.press_keys("Return")
    alice.world.xdotool("type", "--delay", "5", "--", MENTION_TAIL)
    alice.click_at(send_button(alice))
    bob.find("Alice Archer: " + BOB + " " + MENTION_TAIL, contains=True)

    # A PDF from bob: alice downloads it and her copy holds the very bytes he sent.
    world.standin_route("/chat/post", {
        "chat": "c-team", "sender": world.person("bob")["account"], "text": "",
        "file": {"name": PDF, "content": base64.b64encode(PDF_BYTES).decode("ascii")}})
    alice.to_front()
    alice.click("Скачать файл " + PDF)

    def same_bytes():
        for path in saved_copies(alice, PDF):
            with open(path, "rb") as handle:
                if handle.read() == PDF_BYTES:
                    return path
        return None

    wait_for(same_bytes, "alice's copy of the PDF with bob's bytes")

    # A poll of alice's: bob votes and her poll counts it.
    alice.click("Создать опрос")
    alice.click_at(alice.find("Вопрос", role="text"))
    type_text(alice, QUESTION)
    for number, option in enumerate(OPTIONS, 1):
        alice.click_at(alice.find(f"Ответ {number}", role="text"))
        type_text(alice, option)
    alice.click("Создать")
    bob.find("Alice Archer: " + QUESTION, contains=True)
    bob.click(OPTIONS[0])
    alice.find("Голосов: 1", role="label")

    # bob's unsent text is kept as the chat's draft over a restart of his client.
    bob.to_front()
    bob.click_at(bob.find("Текст сообщения"))
    type_text(bob, DRAFT)
    bob.find("Отправить", role="push button")
    # Quitting keeps what was typed, as a pause in typing does.
    world.restart_client(bob)
    bob.wait_signed_in()
    bob.open_chat(CHAT)
    # The composer's field does not show its text to screen readers: sending what came back
    # shows it. The send button is there only while the composer holds text.
    bob.to_front()
    bob.click_at(bob.find("Отправить", role="push button"))
    alice.find("Bob Baker: " + DRAFT, role="frame")
