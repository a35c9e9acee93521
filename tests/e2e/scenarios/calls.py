"""The current calls outside the call card: alice dials bob from the dialer and bob answers;
with alice's main window on another page her floating call window shows the running
duration; she holds and resumes from it. carol calls alice: carol's floating window rings and
its answer button connects, and bob's call waits in alice's side panel with its running
duration. The calls end and the panel empties. Then bob calls alice: her floating window
rings and answers; she drops the call there and nothing is left."""

import re

from harness import wait_for
from names import (ANSWER_BUTTON, CALL_BUTTON, CALLS_PANEL, CONNECTED_STATUS,
                   CONNECTION_BANNER, FLOATING_ANSWER_BUTTON, FLOATING_DROP_BUTTON,
                   FLOATING_HOLD_BUTTON, FLOATING_RESUME_BUTTON, HANG_UP_BUTTON, HELD_STATUS,
                   NUMBER_FIELD, RAIL_CONTACTS, RAIL_DIALER)


def shows_label(client, pattern):
    return any(re.match(pattern, control.name) for control in client.find_all(role="label"))


def panel_row(client, who):
    """The side panel's row of the call with `who` (name or number) once it shows a running
    duration."""
    for control in client.find_all(role="list item"):
        if who in control.name and re.match(CONNECTED_STATUS, control.acc.description or ""):
            return control
    return None


def dial(caller, callee, world):
    caller.type_into(NUMBER_FIELD, world.person(callee)["extension"])
    caller.click(CALL_BUTTON)


def run(world):
    world.start_standin()
    alice = world.start_client("alice")
    bob = world.start_client("bob")
    carol = world.start_client("carol")
    for client in (alice, bob, carol):
        client.find(RAIL_DIALER)
        wait_for(lambda c=client: not c.find_all(CONNECTION_BANNER),
                 f"{client.person}'s client connected")
        client.click(RAIL_DIALER)

    dial(alice, "bob", world)
    bob.click(ANSWER_BUTTON)
    wait_for(lambda: shows_label(alice, CONNECTED_STATUS), "alice's card to show the call")

    # Away from the dialer, the call goes on in its floating window.
    alice.click(RAIL_CONTACTS)
    wait_for(lambda: shows_label(alice, CONNECTED_STATUS),
             "alice's floating window to show the running duration")
    alice.click(FLOATING_HOLD_BUTTON)
    wait_for(lambda: shows_label(alice, HELD_STATUS), "alice's floating window to show the hold")
    alice.click(FLOATING_RESUME_BUTTON)
    wait_for(lambda: shows_label(alice, CONNECTED_STATUS), "the call to go on")

    # carol calls: alice answers in carol's ringing window; bob's call waits in her panel.
    dial(carol, "alice", world)
    alice.click(FLOATING_ANSWER_BUTTON)
    wait_for(lambda: shows_label(carol, CONNECTED_STATUS), "carol's card to show the call")
    alice.click(RAIL_DIALER)
    bob_number = world.person("bob")["extension"]
    wait_for(lambda: panel_row(alice, "Bob") or panel_row(alice, bob_number),
             "bob's call in alice's side panel with its running duration")
    carol.click(HANG_UP_BUTTON)
    bob.click(HANG_UP_BUTTON)
    wait_for(lambda: not alice.find_all(CALLS_PANEL), "alice's side panel to be empty")
    alice.find(CALL_BUTTON)

    # bob calls back: alice's floating window rings and answers.
    alice.click(RAIL_CONTACTS)
    dial(bob, "alice", world)
    alice.click(FLOATING_ANSWER_BUTTON)
    wait_for(lambda: shows_label(bob, CONNECTED_STATUS), "bob's card to show the call")
    wait_for(lambda: shows_label(alice, CONNECTED_STATUS),
             "alice's floating window to show the answered call")
    alice.click(FLOATING_DROP_BUTTON)
    bob.find(CALL_BUTTON)
    wait_for(lambda: not alice.find_all(FLOATING_DROP_BUTTON, role="push button"),
             "nothing left of the call in alice's windows")
    alice.click(RAIL_DIALER)
    alice.find(CALL_BUTTON)
    assert not alice.find_all(CALLS_PANEL), "alice's side panel lists a call that ended"
