"""The main window does what the services ask of it, with nobody opening the dialer first.
bob calls alice from her contact card right after she signs in: he lands on his call card,
her floating window rings and she answers there; a double click on it shows her call card.
Opening "Звонки" from the rail clears its badge. Last, "Выйти из аккаунта" returns her to the
login page, and she signs in again."""

import re

from harness import start_connected, wait_for
from names import (CONNECTED_STATUS, FLOATING_ANSWER_BUTTON, HANG_UP_BUTTON, LOGIN_FIELD,
                   RAIL_BUTTONS, RAIL_CALL_LOG, RAIL_CONTACTS)
from scenarios.settings import SETTINGS, UPPER, choose, reveal

ALICE = "Alice Archer"
CALL = "Позвонить"
# Only the call card has it: the floating windows and the panel do not.
CARD_ONLY_BUTTON = "Устройства"
CLOSE_ENDED_CALL_BUTTON = "Закрыть"
NOBODY_THERE_STATUS = "Вызываемый абонент не зарегистрирован в сети"
LOGOUT = "Выйти из аккаунта"
LOGOUT_CONFIRM = "ВЫЙТИ"


def card_shown(client):
    """The main window shows the dialer's call card with a call."""
    return client.find_all(CARD_ONLY_BUTTON, "push button") or None


def connected(client):
    return any(re.match(CONNECTED_STATUS, control.name)
               for control in client.find_all(role="label")) or None


def ringing(client):
    return [control for control in client.find_all(FLOATING_ANSWER_BUTTON, "push button")
            if control.enabled()]


def end_calls(client, other):
    """Hangs up from the card, call by call, until neither side has a call left."""
    for _ in range(3):
        count = len(client.find_all(HANG_UP_BUTTON, "push button"))
        if not count:
            break
        client.click(HANG_UP_BUTTON)
        wait_for(lambda: len(client.find_all(HANG_UP_BUTTON, "push button")) < count
                 or card_shown(client) is None, f"{client.person}'s call to end")
    for person in (client, other):
        wait_for(lambda p=person: not p.find_all(HANG_UP_BUTTON, "push button"),
                 f"{person.person}'s calls to end")
        if person.find_all(NOBODY_THERE_STATUS):
            person.click(CLOSE_ENDED_CALL_BUTTON)


def sign_out(client, shown_name):
    """Signs out from the profile page (whose header shows the person's name) and waits for
    the login page."""
    client.open_page(SETTINGS)
    choose(client, "Профиль", buttons=UPPER[0], anchors=UPPER[1])
    client.click_at(reveal(client, LOGOUT, None, (shown_name, "Закрыть приложение")))
    # The profile asks first unless told not to.
    wait_for(lambda: client.find_all(LOGOUT_CONFIRM, "push button")
             or client.find_all(LOGIN_FIELD), "the logout's question or the login page")
    if client.find_all(LOGOUT_CONFIRM, "push button"):
        client.click(LOGOUT_CONFIRM)
    client.find(LOGIN_FIELD)
    wait_for(lambda: not client.find_all(RAIL_CONTACTS, "push button"),
             f"{client.person}'s rail to go with the session")


def rail_badge(client, name):
    button = client.find(name, role="push button").acc
    button.clear_cache()
    return (button.name or "")[len(name):]


def run(world):
    world.start_standin()
    alice, bob = start_connected(world, RAIL_CONTACTS, "alice", "bob")

    # bob calls from alice's contact card: his window shows the call card.
    bob.click(RAIL_CONTACTS)
    bob.click_at(bob.find(ALICE, role="list item"))
    bob.click(CALL)
    wait_for(lambda: card_shown(bob), "bob's call card after calling from the contact card")
    # alice's window is still on its start page: the floating window rings all the same.
    wait_for(lambda: ringing(alice), "alice's floating window to ring")
    alice.click(FLOATING_ANSWER_BUTTON)
    wait_for(lambda: connected(alice), "alice's call to connect")
    # Away from the card, the call goes on in the floating window; its double click brings
    # the card back.
    alice.click(RAIL_CONTACTS)
    duration = wait_for(lambda: not card_shown(alice) and next(
        (c for c in alice.find_all(role="label") if re.match(CONNECTED_STATUS, c.name)), None),
        "alice's floating window to show the running duration")
    x, y = alice.settled_center(duration)
    world.xdotool("mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "100", "1")
    wait_for(lambda: card_shown(alice), "alice's call card after a double click")
    end_calls(alice, bob)

    # The calls page from the rail: its badge of missed calls clears.
    wait_for(lambda: rail_badge(alice, RAIL_CALL_LOG) or None, "a badge on alice's calls button")
    alice.click(RAIL_CALL_LOG)
    wait_for(lambda: rail_badge(alice, RAIL_CALL_LOG) == "" or None,
             "the calls badge to clear once the page is open")

    # Signing out from the profile page, then in again.
    sign_out(alice, ALICE)
    person = world.person("alice")
    alice.sign_in(person["login"], person["loginPassword"])
    alice.find(RAIL_BUTTONS[0])
