"""alice's data folder is on a small file system of its own, which fills up while she has the
team chat open. What she writes and sends with Return cannot be kept on her computer: it stays
in the chat marked as not sent, she is told so, and it does not reach the service. A draft she
leaves is said not to be kept. Once there is room again, "Повторить" sends the message, once,
and the draft she goes on with is in the composer after a restart."""

import ctypes
import os

from harness import ScenarioFailed, focus_composer, wait_for
from scenarios.outage import CHAT, in_chat

# Latin: this X server's keyboard map has no Cyrillic letters for xdotool to type.
UNSENT = "Written on a full disk"
DRAFT = "Half a thought"
MORE = " and the rest"
MESSAGE_NOTICE = "Сообщение не отправлено: его не удалось сохранить"
DRAFT_NOTICE = "Не удалось сохранить черновик"
# Room for what the client writes at start and while signed in (its log among it).
SIZE = "64m"

_libc = ctypes.CDLL(None, use_errno=True)
_CLONE_NEWNS = 0x00020000
_MS_REC = 0x4000
_MS_PRIVATE = 1 << 18


def mount_small_disk(path):
    """A tmpfs at path, in a mount namespace of this process's own: it goes with the scenario's
    programs and is seen by nothing else on the machine. The tests run as root."""
    for call, what in (
            (lambda: _libc.unshare(_CLONE_NEWNS), "no mount namespace of its own"),
            (lambda: _libc.mount(None, b"/", None, _MS_REC | _MS_PRIVATE, None),
             "mounts not made private"),
            (lambda: _libc.mount(b"tmpfs", os.fsencode(path), b"tmpfs", 0,
                                 f"size={SIZE},mode=0755".encode()), "no tmpfs")):
        if call() != 0:
            raise ScenarioFailed(f"{what}: {os.strerror(ctypes.get_errno())} (needs root)")


def fill(path):
    """Takes every block left on the file system of path."""
    block = b"x" * 4096
    with open(os.path.join(path, ".filler"), "ab", buffering=0) as handle:
        try:
            while True:
                handle.write(block)
        except OSError:
            pass


def on_service(world, text):
    messages = world.standin_route("/chat/messages?chat=c-team&person=alice")
    return sum(1 for message in messages if message.get("text") == text)


def run(world):
    world.start_standin()
    data = os.path.join(world.folder, "people", "alice", "data")
    os.makedirs(data)
    mount_small_disk(data)
    alice = world.start_client("alice")
    alice.wait_signed_in()
    alice.open_chat(CHAT)
    alice.wait_text("Welcome to the stand-in.")

    fill(data)
    focus_composer(alice)
    world.xdotool("type", "--delay", "5", "--", UNSENT)
    alice.press_keys("Return")
    alice.wait_text(MESSAGE_NOTICE)
    wait_for(lambda: in_chat(alice, "Вы: " + UNSENT), "the unsent message in alice's chat")
    wait_for(lambda: in_chat(alice, "Не отправлено"), "alice's message marked as not sent")
    if on_service(world, UNSENT):
        raise ScenarioFailed("a message alice's computer could not keep went to the service")

    focus_composer(alice)
    world.xdotool("type", "--delay", "5", "--", DRAFT)
    alice.wait_text(DRAFT_NOTICE)

    os.remove(os.path.join(data, ".filler"))
    alice.to_front()
    alice.click("Повторить")
    wait_for(lambda: on_service(world, UNSENT) == 1, "the message on the service")
    wait_for(lambda: not in_chat(alice, "Не отправлено"), "alice's message sent")

    focus_composer(alice)
    world.xdotool("key", "--clearmodifiers", "End")
    world.xdotool("type", "--delay", "5", "--", MORE)
    world.restart_client(alice)
    alice.wait_signed_in()
    alice.open_chat(CHAT)
    alice.wait_text(DRAFT + MORE)
    if on_service(world, UNSENT) != 1:
        raise ScenarioFailed(f"the service holds the message {on_service(world, UNSENT)} times")
