"""alice and bob have the team chat open. alice writes and then edits her message (Up in the
empty composer): bob reads the new text in place of the old. bob answers it from the message's
menu and alice sees his answer under the quote of hers. alice forwards bob's answer to carol,
found by name in the forward dialog: a new chat with carol holds it and the team chat gets no
copy. alice deletes a message for everybody and it leaves bob's chat; she pins her edited
message with a notice and bob's strip shows it, and her next edit of it reaches his strip;
her search in the chat counts both messages that name the agenda and steps between them. Then
bob sends a PDF and the shared files of alice's chat, opened from the chat's header, list it."""

from harness import ScenarioFailed, focus_composer, wait_for

CHAT = "Team"
ALICE = "Alice Archer"
BOB = "Bob Baker"
# Latin: this X server's keyboard map has no Cyrillic letters for xdotool to type.
DRAFT = "Draft agenda"
EDITED = "Final agenda"
# Keeps "agenda": the search below counts it.
PINNED_EDIT = "Final agenda for Monday"
PDF = "agenda.pdf"
ANSWER = "Agreed on the agenda"
CAROL = "Carol Cooper"
MISTAKE = "Wrong chat"


def enlarge(client):
    """Makes the window large enough for a message's whole menu to open beside a bubble."""
    import subprocess

    found = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(client.process.pid)],
        env=client.world.env, capture_output=True, text=True, timeout=30)
    for window in found.stdout.split():
        client.world.xdotool("windowmove", window, "0", "0")
        client.world.xdotool("windowsize", window, "1200", "900")


def type_text(client, text):
    client.world.xdotool("type", "--delay", "5", "--", text)


def send(client, text):
    focus_composer(client)
    type_text(client, text)
    client.click_at(client.find("Отправить", role="push button"))


def gone(client, name):
    return not client.find_all(name, contains=True) or None


def message_menu(client, bubble_name, entry):
    """Opens the menu of the bubble named so (right button) and picks the entry."""
    client.to_front()
    bubble = client.find(bubble_name, role="frame", contains=True)
    x, y = client.settled_center(bubble)
    client.world.xdotool("mousemove", str(x), str(y), "click", "3")
    client.click_at(client.find(entry, role="menu item"))


def search_counter(client, text):
    return wait_for(lambda: [c for c in client.find_all(text, role="label")] or None,
                    f"the search counter '{text}' in {client.person}'s window")


def run(world):
    world.start_standin()
    alice, bob = world.start_signed_in("alice", "bob")
    for client in (alice, bob):
        enlarge(client)
        client.open_chat(CHAT)

    # Edit: the menu puts the text in the composer; the new text replaces it for bob.
    send(alice, DRAFT)
    bob.find(ALICE + ": " + DRAFT, contains=True)
    # Up in an empty composer edits the newest own message.
    alice.click_at(alice.find("Текст сообщения"))
    alice.press_keys("Up")
    alice.find("Изменить сообщение")
    alice.press_keys("ctrl+a")
    type_text(alice, EDITED)
    alice.click_at(alice.find("Отправить", role="push button"))
    bob.find(ALICE + ": " + EDITED, contains=True)
    wait_for(lambda: gone(bob, ALICE + ": " + DRAFT), "the old text to leave bob's chat")

    # Reply: the words typed after "Ответить" go into the composer with the quote.
    message_menu(bob, ALICE + ": " + EDITED, "Ответить")
    type_text(bob, ANSWER)
    bob.click_at(bob.find("Отправить", role="push button"))
    alice.find(BOB + ": " + ANSWER, role="frame")
    # The quote of her own message reads as hers; it is a button that goes to that message.
    alice.find("Вы: " + EDITED, role="push button")

    # Forward: bob's answer to carol, found by name; the team chat keeps a single copy.
    message_menu(alice, BOB + ": " + ANSWER, "Переслать")
    # The dialog's field comes after the chat list's own "Поиск" in the window's tree.
    field = wait_for(lambda: alice.find_all("Поиск", role="text")[1:] or None,
                     "the search field of alice's forward dialog")
    alice.click_at(field[-1])
    type_text(alice, "Carol")
    alice.click_at(alice.find(CAROL, role="list item"))
    alice.click_at(alice.find("Отправить", role="push button"))
    alice.find("Вы: " + ANSWER, role="frame", contains=True)
    # A chat row is a checkable delegate: some platforms name its role a check box.
    wait_for(lambda: alice.find_all(CAROL + ", " + ANSWER, "check box", contains=True)
             or alice.find_all(CAROL + ", " + ANSWER, "list item", contains=True),
             "the new chat with carol in alice's list")
    alice.open_chat(CHAT)
    alice.find(BOB + ": " + ANSWER, role="frame")
    if alice.find_all("Вы: " + ANSWER, role="frame", contains=True):
        raise ScenarioFailed("the forwarded message was sent to the team chat too")

    # Delete for everybody: the message leaves bob's chat.
    send(alice, MISTAKE)
    bob.find(ALICE + ": " + MISTAKE, role="frame")
    message_menu(alice, "Вы: " + MISTAKE, "Удалить")
    alice.click_at(alice.find("Удалить у всех"))
    alice.click("УДАЛИТЬ")
    wait_for(lambda: gone(bob, ALICE + ": " + MISTAKE), "the deleted message to leave bob's chat")

    # Pin with a notice: bob's strip shows the pinned message.
    message_menu(alice, "Вы: " + EDITED, "Закрепить")
    alice.find("Уведомить участников")
    alice.click("Закрепить")
    bob.find("Закреплённое сообщение: " + EDITED, role="push button")

    # An edit of the pinned message (her newest one here, the other being deleted): bob's
    # strip follows it.
    focus_composer(alice)
    alice.press_keys("Up")
    alice.find("Изменить сообщение")
    alice.press_keys("ctrl+a")
    type_text(alice, PINNED_EDIT)
    alice.click_at(alice.find("Отправить", role="push button"))
    bob.find("Закреплённое сообщение: " + PINNED_EDIT, role="push button")

    # Search in the chat: both messages that name the agenda, stepped through.
    alice.click("Поиск")
    alice.click_at(alice.find("Поиск по чату", role="text"))
    type_text(alice, "agenda")
    search_counter(alice, "1/2")
    alice.click("Предыдущее совпадение")
    search_counter(alice, "2/2")
    alice.click("Следующее совпадение")
    search_counter(alice, "1/2")
    alice.click("Закрыть поиск")

    # Shared files: bob's PDF is listed in alice's dialog of the chat.
    world.standin_route("/chat/post", {
        "chat": "c-team", "sender": world.person("bob")["account"], "text": "",
        "file": {"name": PDF, "size": 4096}})
    alice.find(PDF, contains=True)
    alice.click("Общие файлы и ссылки")
    alice.find("Общие файлы и ссылки", role="label")
    rows = wait_for(lambda: [c for c in alice.find_all(PDF) if c.role == "push button"] or None,
                    "the PDF among alice's shared files")
    if not rows[0].showing():
        raise ScenarioFailed("the PDF's row in the shared files is not shown")
    alice.click("Закрыть общие файлы и ссылки")
