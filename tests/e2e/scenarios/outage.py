"""alice and bob have the team chat open when the operator's services go away, once for 8 s
and once for 20 s; meanwhile each writes to the other. Their bubbles read "Отправляется",
never "Отправлено", until the services are back; then every message shows once on both
sides and the service holds each once. Last, alice writes with the services down and her
client is killed at once; started again once they are back, it sends the message, once."""

import glob
import json
import os
import signal
import sqlite3
import time

from harness import ScenarioFailed, wait_for

CHAT = "Team"
# The outages, as the scenario's own input.
OUTAGES = (8, 20)
# Back from an outage: the transport's back-off (at most 30 s) and a new sign-in.
RETURN_TIMEOUT = 180


def in_chat(client, name):
    """How many objects of the open chat's message list, as shown, bear that name."""
    messages = client.first("Сообщения", "list")
    if messages is None:
        return 0
    return sum(1 for node in client.walk(root=messages.acc, showing_only=True)
               if (node.name or "") == name)


def send(client, text):
    client.to_front()
    client.click_at(client.find("Текст сообщения"))
    client.world.xdotool("type", "--delay", "5", "--", text)
    client.click_at(client.find("Отправить", role="push button"))
    wait_for(lambda: in_chat(client, "Вы: " + text), f"'{text}' in {client.person}'s chat")


def bubbles(client, text, sender):
    return in_chat(client, f"{sender}: {text}")


def wait_delivered(world, people, texts):
    """Each text once on both sides, nothing pending or failed."""
    alice, bob = people
    for text, sender in texts:
        author, reader = (alice, bob) if sender == "alice" else (bob, alice)
        name = "Alice Archer" if sender == "alice" else "Bob Baker"
        wait_for(lambda: bubbles(reader, text, name) >= 1,
                 f"'{text}' in {reader.person}'s open chat", RETURN_TIMEOUT)
        wait_for(lambda: not in_chat(author, "Отправляется"),
                 f"{author.person}'s messages acknowledged", RETURN_TIMEOUT)
        for client, shown in ((author, "Вы"), (reader, name)):
            if bubbles(client, text, shown) != 1:
                raise ScenarioFailed(f"'{text}' shows {bubbles(client, text, shown)} times "
                                     f"in {client.person}'s chat")
    for client in people:
        if in_chat(client, "Не отправлено") or in_chat(client, "Повторить"):
            raise ScenarioFailed(f"a message of {client.person}'s failed")


def unsent_in_store(client, text):
    """The client's chat store holds the message as not yet acknowledged."""
    home = os.path.dirname(client.data)
    for path in glob.glob(os.path.join(home, "**", "kschat.sqlite"), recursive=True):
        try:
            with sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=1) as database:
                rows = database.execute(
                    "select json from message where status = 1").fetchall()
        except sqlite3.Error:
            continue
        if any(json.loads(row[0]).get("text") == text for row in rows):
            return True
    return False


def kill_now(client):
    """Ends the client and its helpers at once, as a power cut would."""
    try:
        os.killpg(client.process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    client.process.popen.wait(30)


def service_texts(world):
    """The texts of the messages the stopped stand-in's state keeps, in its order."""
    state_file = world._standin_args[world._standin_args.index("--state") + 1]
    with open(state_file, encoding="utf-8") as handle:
        state = json.load(handle)
    found = []

    def walk(node):
        if isinstance(node, dict):
            for message in node.get("messages", []) if isinstance(node.get("messages"), list) else []:
                text = message.get("json", {}).get("text") if isinstance(message, dict) else None
                if text is not None:
                    found.append(text)
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    walk(state)
    return found


def service_counts(world, texts):
    """How many messages of each text the stopped stand-in's state keeps."""
    kept = service_texts(world)
    return {text: kept.count(text) for text in texts}


def run(world):
    world.start_standin(restartable=True)
    alice, bob = world.start_signed_in("alice", "bob")
    alice.open_chat(CHAT)
    bob.open_chat(CHAT)
    send(alice, "before the outage")
    wait_for(lambda: bubbles(bob, "before the outage", "Alice Archer"), "the first message at bob's")

    written = []
    for seconds in OUTAGES:
        world.stop_standin()
        lost = time.monotonic()
        texts = [(f"alice during {seconds} s", "alice"), (f"bob during {seconds} s", "bob")]
        for text, sender in texts:
            send(alice if sender == "alice" else bob, text)
        for client in (alice, bob):
            # Not "Отправлено": nothing acknowledged it.
            wait_for(lambda: in_chat(client, "Отправляется"), f"{client.person}'s message pending")
        # The outage's length is the scenario's input, not a wait for an event.
        time.sleep(max(0.0, lost + seconds - time.monotonic()))
        world.restart_standin()
        back = time.monotonic()
        wait_delivered(world, (alice, bob), texts)
        print(f"e2e.outage timing: {seconds} s down, delivered {time.monotonic() - back:.1f} s "
              f"after the services came back")
        written += texts

    # Written with the services down, then the client killed before anything answered.
    world.stop_standin()
    text = "alice before the power cut"
    send(alice, text)
    wait_for(lambda: unsent_in_store(alice, text), "alice's message kept as unsent")
    kill_now(alice)
    world.restart_standin()
    world.restart_client(alice)
    alice.wait_signed_in()
    alice.open_chat(CHAT)
    written.append((text, "alice"))
    wait_delivered(world, (alice, bob), [(text, "alice")])

    world.stop_standin()
    counts = service_counts(world, [t for t, _ in written])
    for text, count in counts.items():
        if count != 1:
            raise ScenarioFailed(f"the service holds '{text}' {count} times")
