"""The current calls outside the call card: alice dials bob from the dialer and bob answers;
with alice's main window on another page her floating call window shows the running
duration; she holds and resumes from it; bob hangs up and the window goes. Then bob calls
alice: her floating window rings and its answer button connects the call; she drops it there
and nothing is left."""

import re

from harness import wait_for
from names import (ANSWER_BUTTON, CALL_BUTTON, CONNECTED_STATUS, CONNECTION_BANNER,
                   FLOATING_DROP_BUTTON, FLOATING_HOLD_BUTTON, FLOATING_RESUME_BUTTON,
                   HANG_UP_BUTTON, HELD_STATUS, NUMBER_FIELD, RAIL_CONTACTS, RAIL_DIALER)


def shows_label(client, pattern):
    return any(re.match(pattern, control.name) for control in client.find_all(role="label"))


def run(world):
    world.start_standin()
    alice = world.start_client("alice")
    bob = world.start_client("bob")
    for client in (alice, bob):
        client.find(RAIL_DIALER)
        wait_for(lambda c=client: not c.find_all(CONNECTION_BANNER),
                 f"{client.person}'s client connected")

    bob.click(RAIL_DIALER)
    alice.click(RAIL_DIALER)
    alice.type_into(NUMBER_FIELD, world.person("bob")["extension"])
    alice.click(CALL_BUTTON)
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

    bob.click(HANG_UP_BUTTON)
    wait_for(lambda: not alice.find_all(FLOATING_DROP_BUTTON, role="push button"),
             "alice's floating window to go with the call")

    # bob calls back: alice's floating window rings and answers.
    bob.type_into(NUMBER_FIELD, world.person("alice")["extension"])
    bob.click(CALL_BUTTON)
    alice.click(ANSWER_BUTTON)
    wait_for(lambda: shows_label(bob, CONNECTED_STATUS), "bob's card to show the call")
    wait_for(lambda: shows_label(alice, CONNECTED_STATUS),
             "alice's floating window to show the answered call")
    alice.click(FLOATING_DROP_BUTTON)
    bob.find(CALL_BUTTON)
    wait_for(lambda: not alice.find_all(FLOATING_DROP_BUTTON, role="push button"),
             "nothing left of the call in alice's windows")
    alice.click(RAIL_DIALER)
    wait_for(lambda: not alice.find_all("Текущие вызовы"), "alice's side panel to be empty")
