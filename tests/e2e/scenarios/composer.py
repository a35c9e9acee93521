"""alice and bob have the team chat open. alice writes a message with an emoji taken from the
composer's emoji panel and bob reads it with the emoji; bob reacts to it with a laugh from the
quick reaction picker and alice sees it under her bubble. alice starts a voice message,
opens her chat with bob instead, and nothing reaches that chat but what she then writes there.
Her answer to bob's message, half written, waits in the team chat over a switch of chats and a
restart of her client, and reaches bob under the quote of his message. bob's invitation to a
meeting opens the meeting when alice presses "Присоединиться". Last, alice, who may send faxes,
sees the composer of her chat with bob offer a fax, faxes a document from her Documents folder
to the outside number on bob's card from the menu of their chat, and the stand-in records the
fax in that chat to bob's number."""

import os

from harness import ScenarioFailed, focus_composer, pick_file, wait_for

CHAT = "Team"
ALICE = "Alice Archer"
BOB = "Bob Baker"
# Latin: this X server's keyboard map has no Cyrillic letters for xdotool to type.
WITH_EMOJI = "Ready "
GRINNING = "\U0001F600"
LAUGH = "\U0001F602"
QUESTION = "Who takes the minutes"
ANSWER = "I take them"
BESIDE = "No voice here"
MEETING = "https://join.kavro.example/?accessKey=demo-invite"


def type_text(client, text):
    client.world.xdotool("type", "--delay", "5", "--", text)


def send_button(client):
    return client.find("Отправить", role="push button")


def newest(client, name):
    """The lowest (newest) control of that name in the person's window."""
    found = client.find_all(name)
    return max(found, key=lambda c: c.center()[1]) if found else None


def messages(world, chat, person):
    return world.standin_route(f"/chat/messages?chat={chat}&person={person}")


def run(world):
    world.start_standin()
    alice, bob = world.start_signed_in("alice", "bob")
    bob_account = world.person("bob")["account"]
    alice_account = world.person("alice")["account"]
    # bob's chat with alice, made by his first message to her.
    private = world.standin_route("/chat/post", {
        "to": alice_account, "sender": bob_account, "text": "Hi Alice"})["chat"]
    alice.open_chat(CHAT)
    bob.open_chat(CHAT)

    # An emoji from the composer's panel goes into the text where the cursor is (the panel
    # stays open for more; Escape would clear the composer).
    focus_composer(alice)
    type_text(alice, WITH_EMOJI)
    alice.click("Эмодзи")
    alice.click("Широко улыбается")
    alice.click_at(send_button(alice))
    bob.find(f"{ALICE}: {WITH_EMOJI}{GRINNING}", contains=True)

    # bob's laugh from the quick picker under alice's message reaches her bubble.
    bob.to_front()
    bob.click_at(wait_for(lambda: newest(bob, "Поставить реакцию"), "bob's reaction button"))
    bob.click("Смех до слёз")
    wait_for(lambda: alice.find_all(f"{LAUGH} 1") or None, "bob's laugh on alice's side")

    # A voice message belongs to the chat it was started in: opening another chat drops it.
    alice.to_front()
    alice.click("Записать голосовое сообщение")
    # Without a microphone the client asks for one and records nothing.
    wait_for(lambda: alice.find_all("Отправить голосовое сообщение", role="push button")
             or alice.find_all("Пожалуйста, разрешите доступ к микрофону", contains=True),
             "the voice recorder")
    if not alice.find_all("Отправить голосовое сообщение", role="push button"):
        alice.click("Позже")
        # Asked once: from then on the recorder says the microphone is missing.
        alice.click("Записать голосовое сообщение")
        alice.find("Микрофон не найден", contains=True)
        alice.click("OK")
    alice.open_chat(BOB)
    if alice.find_all("Отменить запись", role="push button"):
        raise ScenarioFailed("the voice recorder went along into the chat with bob")
    focus_composer(alice)
    type_text(alice, BESIDE)
    alice.click_at(send_button(alice))
    wait_for(lambda: any(m["text"] == BESIDE for m in messages(world, private, "bob")) or None,
             "alice's text in her chat with bob")
    kinds = [m["type"] for m in messages(world, private, "bob")]
    if any(kind not in (8,) for kind in kinds):
        raise ScenarioFailed(f"something besides texts reached the chat with bob: {kinds}")

    # bob asks; alice starts her answer from the message's menu and leaves it half written.
    bob.to_front()
    focus_composer(bob)
    type_text(bob, QUESTION)
    bob.click_at(send_button(bob))
    alice.open_chat(CHAT)
    bubble = alice.find(f"{BOB}: {QUESTION}", contains=True)
    alice.to_front()
    alice.right_click_at(bubble)
    alice.click("Ответить", role="menu item")
    focus_composer(alice)
    type_text(alice, ANSWER)
    # Another chat and back, then a restart: the answer and its quote are still there.
    alice.open_chat(BOB)
    alice.open_chat(CHAT)
    world.restart_client(alice)
    alice.wait_signed_in()
    alice.open_chat(CHAT)
    alice.to_front()
    alice.click_at(send_button(alice))
    bob.find(f"{ALICE}: {ANSWER}", contains=True)
    bob.find(f"Вы: {QUESTION}", role="push button")

    # bob's invitation: "Присоединиться" hands the meeting's link to the meeting service.
    world.standin_route("/chat/post", {
        "chat": "c-team", "sender": bob_account, "text": "", "meeting": MEETING})
    opened_before = alice.log_text().count("Opening VCS link: https://join.kavro.example")
    alice.to_front()
    alice.click_at(wait_for(lambda: newest(alice, "Присоединиться"), "the invitation's button"))
    wait_for(lambda: alice.log_text().count("Opening VCS link: https://join.kavro.example")
             > opened_before or None, "the meeting to open from the invitation")

    # A fax from the chat with bob, whose card holds an outside number: the chat's menu offers
    # it, the document comes from the file dialog (opening in her Documents folder), and the
    # fax dialog sends it at once. It comes last: a fax is no text in the chat with bob.
    documents = os.path.join(alice.env["HOME"], "Documents")
    os.makedirs(documents, exist_ok=True)
    document = os.path.join(documents, "order.pdf")
    with open(document, "wb") as out:
        out.write(b"%PDF-1.4\n% a one-page order\n%%EOF\n")
    alice.open_chat(BOB)
    # The composer of the chat with bob offers the fax too, by the same outside number.
    alice.find("Факс", role="push button")
    row = wait_for(lambda: alice.first(BOB, "list item", contains=True), "bob's row in the chats")
    alice.to_front()
    alice.right_click_at(row)
    alice.click("Отправить FAX", role="menu item")
    pick_file(alice, document)
    # The dialog names the document without its suffix.
    alice.find("order", role="label")
    # The dialog's button, above the composer's own "Отправить".
    sends = wait_for(lambda: alice.find_all("Отправить", role="push button") or None,
                     "the fax dialog's button")
    alice.click_at(min(sends, key=lambda control: control.center()[1]))
    faxes = wait_for(lambda: [fax for fax in world.standin_route("/chat/faxes?person=alice")
                              if fax["chat"] == private and fax["name"] == "order.pdf"] or None,
                     "alice's fax recorded by the stand-in in her chat with bob")
    if faxes[0]["number"] != world.person("bob")["number"]:
        raise ScenarioFailed(f"the fax went to {faxes[0]['number']!r}, not to bob's outside "
                             f"number {world.person('bob')['number']!r}")
