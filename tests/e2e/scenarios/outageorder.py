"""alice has the team chat open when the operator's services go away for 30 s. She writes one
message at once, and two more once her window says the connection is gone. When the services
are back, bob's window, hers and the service show the three once each, in the order written."""

import json
import time

from harness import ScenarioFailed, wait_for
from names import CONNECTION_BANNER
from scenarios.outage import CHAT, RETURN_TIMEOUT, in_chat, send, service_counts

# The outage's length, as the scenario's own input.
OUTAGE = 30
TEXTS = ["first of the outage", "second of the outage", "third of the outage"]


def shown_order(client, prefix):
    """The scenario's texts in the order the open chat's message list shows them."""
    messages = client.first("Сообщения", "list")
    if messages is None:
        return []
    names = [node.name or "" for node in client.walk(root=messages.acc, showing_only=True)]
    return [name[len(prefix):] for name in names if name[len(prefix):] in TEXTS
            and name.startswith(prefix)]


def stored_order(world):
    """The texts in the order the stopped stand-in's state keeps them in its chats."""
    state_file = world._standin_args[world._standin_args.index("--state") + 1]
    with open(state_file, encoding="utf-8") as handle:
        state = json.load(handle)
    found = []

    def walk(node):
        if isinstance(node, dict):
            messages = node.get("messages")
            for message in messages if isinstance(messages, list) else []:
                text = message.get("json", {}).get("text") if isinstance(message, dict) else None
                if text in TEXTS:
                    found.append(text)
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    walk(state)
    return found


def run(world):
    world.start_standin(restartable=True)
    alice, bob = world.start_signed_in("alice", "bob")
    alice.open_chat(CHAT)
    bob.open_chat(CHAT)

    world.stop_standin()
    lost = time.monotonic()
    send(alice, TEXTS[0])
    # Her sign-in is given up: what she writes now waits for the next one.
    alice.find(CONNECTION_BANNER)
    for text in TEXTS[1:]:
        send(alice, text)
    wait_for(lambda: in_chat(alice, "Отправляется"), "alice's messages pending")
    time.sleep(max(0.0, lost + OUTAGE - time.monotonic()))
    world.restart_standin()

    for text in TEXTS:
        wait_for(lambda: in_chat(bob, "Alice Archer: " + text) >= 1,
                 f"'{text}' in bob's open chat", RETURN_TIMEOUT)
    wait_for(lambda: not in_chat(alice, "Отправляется"), "alice's messages acknowledged",
             RETURN_TIMEOUT)
    for client, prefix in ((alice, "Вы: "), (bob, "Alice Archer: ")):
        order = shown_order(client, prefix)
        if order != TEXTS:
            raise ScenarioFailed(f"{client.person}'s chat shows {order}, written {TEXTS}")

    world.stop_standin()
    counts = service_counts(world, TEXTS)
    if any(count != 1 for count in counts.values()):
        raise ScenarioFailed(f"the service holds {counts}")
    if stored_order(world) != TEXTS:
        raise ScenarioFailed(f"the service keeps {stored_order(world)}, written {TEXTS}")
