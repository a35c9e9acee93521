"""alice and bob have the team chat open. alice writes and then edits her message (Up in the
empty composer): bob reads the new text in place of the old. Then bob sends a PDF and the
shared files of alice's chat, opened from the chat's header, list it."""

from harness import ScenarioFailed, wait_for

CHAT = "Team"
ALICE = "Alice Archer"
BOB = "Bob Baker"
# Latin: this X server's keyboard map has no Cyrillic letters for xdotool to type.
DRAFT = "Draft agenda"
EDITED = "Final agenda"
PDF = "agenda.pdf"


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


def focus_composer(client):
    """Clicks into the composer until it has the keyboard (a closing menu may take a click)."""
    def focused():
        composer = client.find("Текст сообщения")
        if "focused" in composer.states():
            return True
        client.click_at(composer)
        return None

    client.to_front()
    wait_for(focused, f"the keyboard in {client.person}'s composer")


def send(client, text):
    focus_composer(client)
    type_text(client, text)
    client.click_at(client.find("Отправить", role="push button"))


def gone(client, name):
    return not client.find_all(name, contains=True) or None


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
