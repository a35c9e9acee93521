"""The current calls outside the call card: alice picks bob from the number suggestions and
dials, bob answers; with alice's main window on another page her floating call window shows
the running duration, and she holds and resumes from it. bob then calls alice again while he
consults (the first call waits on his side): her floating window rings and its answer button
connects, and the first call waits in her side panel with its running duration. alice ends
both calls and the panel empties."""

import re

from harness import start_connected, wait_for
from names import (ANSWER_BUTTON, ATTENDED_TRANSFER_BUTTON, CALL_BUTTON, CALLS_PANEL,
                   CONNECTED_STATUS, FLOATING_ANSWER_BUTTON,
                   FLOATING_DROP_BUTTON, FLOATING_HOLD_BUTTON, FLOATING_RESUME_BUTTON,
                   HANG_UP_BUTTON, HELD_STATUS, NUMBER_FIELD, RAIL_CONTACTS, RAIL_DIALER,
                   TRANSFER_BUTTON, TRANSFER_NUMBER_FIELD)


def shows_label(client, pattern):
    return any(re.match(pattern, control.name) for control in client.find_all(role="label"))


def panel_row(client, who):
    """The side panel's row of the call with `who` (name or number) once it shows a running
    duration."""
    for control in client.find_all(role="list item"):
        if who in control.name and re.match(CONNECTED_STATUS, control.acc.description or ""):
            return control
    return None


def suggestion(client, name, number):
    """The number suggestion naming the person with that number."""
    for control in client.find_all(role="list item", name=name, contains=True):
        if control.name.endswith(number):
            return control
    return None


def floating_windows(client, count):
    """The drop buttons of the person's floating windows once there are `count` of them."""
    buttons = client.find_all(FLOATING_DROP_BUTTON, "push button")
    return buttons if len(buttons) >= count else None


def ringing(client):
    """The enabled answer buttons of the person's ringing windows."""
    return [control for control in client.find_all(FLOATING_ANSWER_BUTTON, "push button")
            if control.enabled()]


def run(world):
    world.start_standin()
    alice, bob = start_connected(world, RAIL_DIALER, "alice", "bob")
    # Only once both are in: a window that signs in comes forward, and may take a click meant
    # for the other person's window beneath it.
    for client in (alice, bob):
        client.open_page(RAIL_DIALER, shows=NUMBER_FIELD)

    # alice types the start of bob's number and picks him from the suggestions.
    bob_number = world.person("bob")["extension"]
    alice.type_into(NUMBER_FIELD, bob_number[:-1])
    picked = wait_for(lambda: suggestion(alice, "Bob", bob_number), "bob among the suggestions")
    alice.to_front()
    alice.click_at(picked)
    wait_for(lambda: alice.find(NUMBER_FIELD).text() == bob_number,
             "the picked number in the field")
    alice.click(CALL_BUTTON)
    bob.click(ANSWER_BUTTON)
    wait_for(lambda: shows_label(alice, CONNECTED_STATUS), "alice's card to show the call")
    # Each card names the other person as the address book knows them, not by the number.
    wait_for(lambda: shows_label(bob, r".*Alice"), "bob's card to name alice")
    wait_for(lambda: shows_label(alice, r".*Bob"), "alice's card to name bob")

    # Away from the dialer, the call goes on in its floating window.
    alice.click(RAIL_CONTACTS)
    wait_for(lambda: shows_label(alice, CONNECTED_STATUS),
             "alice's floating window to show the running duration")
    alice.click(FLOATING_HOLD_BUTTON)
    wait_for(lambda: shows_label(alice, HELD_STATUS), "alice's floating window to show the hold")
    alice.click(FLOATING_RESUME_BUTTON)
    wait_for(lambda: shows_label(alice, CONNECTED_STATUS), "the call to go on")

    # bob consults alice: his first call waits while he calls her again. alice, still away
    # from the dialer, answers in the new call's ringing window.
    bob.click(TRANSFER_BUTTON, role="check box")
    bob.type_into(TRANSFER_NUMBER_FIELD, world.person("alice")["extension"])
    bob.click(ATTENDED_TRANSFER_BUTTON)
    # The ringing window opens beside the one of the call in progress, not on top of it.
    windows = wait_for(lambda: floating_windows(alice, 2), "alice's two floating windows")
    centres = {alice.settled_center(button) for button in windows}
    assert len(centres) == len(windows), f"alice's floating windows share a place: {centres}"
    alice.click(FLOATING_ANSWER_BUTTON)
    # Bob's side panel shows the held call's duration as well: only alice's side tells that
    # the second call was taken.
    wait_for(lambda: not ringing(alice), "alice's ringing window to answer")
    alice.click(RAIL_DIALER)
    wait_for(lambda: panel_row(alice, "Bob"),
             "the first call in alice's side panel with its running duration")

    # alice ends the second call: the first comes back to her card and leaves the panel.
    alice.click(HANG_UP_BUTTON)
    wait_for(lambda: not alice.find_all(CALLS_PANEL), "alice's side panel to be empty")
    alice.click(HANG_UP_BUTTON)
    alice.find(CALL_BUTTON)
    bob.find(CALL_BUTTON)
    assert not alice.find_all(CALLS_PANEL), "alice's side panel lists a call that ended"
