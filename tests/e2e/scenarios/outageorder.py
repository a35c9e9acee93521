"""alice has the team chat open when the operator's services go away for 30 s. She writes one
message at once, and two more once her window says the connection is gone. When the services
are back, bob's window, hers and the service show the three once each, in the order written."""

import time

from harness import Control, ScenarioFailed, wait_for
from names import CONNECTION_BANNER
from scenarios.outage import CHAT, RETURN_TIMEOUT, in_chat, send, service_counts, service_texts

# The outage's length, as the scenario's own input.
OUTAGE = 30
TEXTS = ["first of the outage", "second of the outage", "third of the outage"]


def shown_order(client, prefix):
    """The scenario's texts from top to bottom as the open chat shows them (the tree's order
    is the order the bubbles were made in, not where they stand)."""
    messages = client.first("Сообщения", "list")
    if messages is None:
        return []
    shown = []
    for node in client.walk(root=messages.acc, showing_only=True):
        name = node.name or ""
        if name.startswith(prefix) and name[len(prefix):] in TEXTS:
            shown.append((Control(node).center()[1], name[len(prefix):]))
    return [text for _, text in sorted(shown)]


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
    stored = [text for text in service_texts(world) if text in TEXTS]
    if stored != TEXTS:
        raise ScenarioFailed(f"the service keeps {stored}, written {TEXTS}")
