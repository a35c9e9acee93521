"""Calls started from the pages, with nobody opening the dialer first. alice calls bob from her
call history and lands on the call card; his floating window rings and he answers there; once
the call is over her window is back on the history. She then calls the planning room from
Встречи and lands on the call card again, and is back on the meetings once it ended. Last,
bob calls her: she puts the ringing floating window away, opens the dialer, and answers on
its call card; bob consults her in a second call, whose ringing window she puts away too and
which she answers from the dialer's side panel."""

import re

from harness import start_connected, wait_for
from names import (ANSWER_BUTTON, ATTENDED_TRANSFER_BUTTON, CALLS_PANEL, CONNECTED_STATUS,
                   FLOATING_ANSWER_BUTTON, HANG_UP_BUTTON, RAIL_CALL_LOG, RAIL_CONTACTS,
                   RAIL_DIALER, TRANSFER_BUTTON, TRANSFER_NUMBER_FIELD)
from scenarios.window import card_shown, connected, end_calls, ringing

ALICE = "Alice Archer"
BOB = "Bob Baker"
CALL = "Позвонить"
RAIL_MEETINGS = "Встречи"
PLANNING = "Планёрка"
PROMO_CLOSE = "Понятно"
HIDE_FLOATING = "Скрыть"
CLOSE_ENDED_CALL_BUTTON = "Закрыть"
# The call history's filter, which only its page shows.
CALL_LOG_FILTER = "Все вызовы"


def leave_card(client, other):
    """Ends the card's call, or closes the card that tells why the call ended."""
    wait_for(lambda: client.find_all(HANG_UP_BUTTON, "push button")
             or client.find_all(CLOSE_ENDED_CALL_BUTTON, "push button"),
             f"{client.person}'s call to ring out or end")
    if client.find_all(HANG_UP_BUTTON, "push button"):
        end_calls(client, other)
    if client.find_all(CLOSE_ENDED_CALL_BUTTON, "push button"):
        client.click(CLOSE_ENDED_CALL_BUTTON)
    wait_for(lambda: card_shown(client) is None, f"{client.person}'s call card to close")


def panel_row(client, who):
    """The side panel's row of a call with `who` (its name)."""
    return next((row for row in client.find_all(role="list item") if who in row.name
                 and row.acc.description), None)


def run(world):
    world.start_standin()
    alice, bob = start_connected(world, RAIL_CONTACTS, "alice", "bob")

    # From the call history: bob's demo call, its card, "Позвонить".
    alice.open_page(RAIL_CALL_LOG)
    alice.click(BOB, role="list item")
    alice.click(CALL)
    wait_for(lambda: card_shown(alice), "alice's call card after calling from the history")
    wait_for(lambda: ringing(bob), "bob's floating window to ring")
    bob.click(FLOATING_ANSWER_BUTTON)
    wait_for(lambda: connected(alice), "alice's call to bob to connect")
    end_calls(alice, bob)
    # The dialer came for the call: with the call over, it closes back to the history.
    wait_for(lambda: alice.find_all(CALL_LOG_FILTER, "push button"),
             "alice's call history back once the call ended")

    # From a meeting room's card.
    alice.open_page(RAIL_MEETINGS)
    room = alice.find(PLANNING, role="list item")
    # The video-meeting promotion shows on a first visit until closed by hand.
    if alice.find_all(PROMO_CLOSE, "push button"):
        alice.click(PROMO_CLOSE)
    alice.click_at(room)
    alice.click(CALL)
    wait_for(lambda: card_shown(alice), "alice's call card after calling the room")
    leave_card(alice, bob)
    wait_for(lambda: alice.find_all(PLANNING, "list item"), "alice's meetings back")

    # bob calls; alice puts the ringing window away and answers in the dialer.
    alice.open_page(RAIL_CONTACTS)
    bob.open_page(RAIL_CONTACTS)
    bob.click_at(bob.find(ALICE, role="list item"))
    bob.click(CALL)
    wait_for(lambda: ringing(alice), "alice's floating window to ring")
    alice.click(HIDE_FLOATING)
    wait_for(lambda: not ringing(alice), "alice's ringing window to hide")
    alice.open_page(RAIL_DIALER)
    # The dialer shows the ringing call on its card, which answers it.
    wait_for(lambda: card_shown(alice), "the ringing call on alice's call card")
    alice.click(ANSWER_BUTTON)
    wait_for(lambda: connected(alice) and connected(bob), "the call answered on the card")

    # bob consults her in a second call: alice, on her card, puts its ringing window away and
    # answers it from the dialer's side panel.
    bob.click(TRANSFER_BUTTON, role="check box")
    bob.type_into(TRANSFER_NUMBER_FIELD, world.person("alice")["extension"])
    bob.click(ATTENDED_TRANSFER_BUTTON)
    wait_for(lambda: ringing(alice), "alice's floating window to ring for the second call")
    alice.click(HIDE_FLOATING)
    row = wait_for(lambda: panel_row(alice, BOB), "the ringing call in alice's side panel")
    alice.click_at(row)
    alice.click(ANSWER_BUTTON, role="menu item")
    # The first call waits in the panel, with its running duration.
    wait_for(lambda: alice.find_all(CALLS_PANEL) and any(
        re.match(CONNECTED_STATUS, row.acc.description or "")
        for row in alice.find_all(role="list item")) or None,
        "the second call answered from the panel, the first one held there")
    # Ending the second call brings the first back to the card.
    alice.click(HANG_UP_BUTTON)
    wait_for(lambda: not alice.find_all(CALLS_PANEL), "alice's side panel to empty")
    end_calls(alice, bob)
