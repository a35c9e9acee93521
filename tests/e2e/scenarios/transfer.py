"""bob has written to alice; she calls him from the header of their chat, which dials his
number: his floating window rings, and her header does not say he is talking until he
answers. Then she transfers him to carol at once: carol's window rings and she answers, and
bob's call goes on with carol, whose name his windows show in place of alice's."""

from harness import ScenarioFailed, wait_for
from names import (CONNECTION_BANNER, FLOATING_ANSWER_BUTTON, FLOATING_DROP_BUTTON,
                   TRANSFER_BUTTON, TRANSFER_NUMBER_FIELD)
from scenarios.window import card_shown, connected, ringing

ALICE = "Alice Archer"
BOB = "Bob Baker"
CAROL = "Carol Cooper"
CALL = "Позвонить"
TALKING = "Разговаривает…"
BLIND_TRANSFER_BUTTON = "Перевести сразу"
KEY_PACE = 0.1


def call_window(client, name):
    """The floating window of a call with `name` (its title names the other party)."""
    return client.find_all(name, role="frame")


def run(world):
    world.start_standin()
    alice, bob, carol = [world.start_client(person) for person in ("alice", "bob", "carol")]
    for client in (alice, bob, carol):
        client.wait_signed_in()
    for client in (alice, bob, carol):
        wait_for(lambda c=client: not c.find_all(CONNECTION_BANNER),
                 f"{client.person}'s client connected")
    world.standin_route("/chat/post", {"to": world.person("alice")["account"],
                                       "sender": world.person("bob")["account"],
                                       "text": "Call me, please"})
    alice.open_chat(BOB)

    # The header's call dials bob's number: his phone rings.
    alice.click(CALL)
    wait_for(lambda: ringing(bob), "bob's floating window to ring for the call from the chat")
    if alice.find_all(TALKING):
        raise ScenarioFailed("alice's chat with bob says he is talking while his phone rings")
    wait_for(lambda: call_window(bob, ALICE), "bob's ringing window to name alice")
    bob.click(FLOATING_ANSWER_BUTTON)
    wait_for(lambda: connected(alice) and connected(bob), "alice's call to bob to connect")

    # alice, on her call card, hands bob over to carol.
    wait_for(lambda: card_shown(alice), "alice's call card")
    alice.click(TRANSFER_BUTTON, role="check box")
    alice.type_into(TRANSFER_NUMBER_FIELD, world.person("carol")["extension"], pace=KEY_PACE)
    alice.click(BLIND_TRANSFER_BUTTON)
    wait_for(lambda: ringing(carol), "carol's floating window to ring for the transferred call")
    carol.click(FLOATING_ANSWER_BUTTON)
    wait_for(lambda: connected(carol), "carol's call with bob to connect")
    wait_for(lambda: card_shown(alice) is None, "alice's call to end with the transfer")
    # bob's call goes on with carol: his windows name her, and alice no more.
    wait_for(lambda: call_window(bob, CAROL) and not call_window(bob, ALICE) or None,
             "bob's call window to name carol after the transfer")
    if not connected(bob):
        raise ScenarioFailed("bob's call did not go on after the transfer")
    # bob hangs up in his call window; carol's call ends with his.
    bob.click(FLOATING_DROP_BUTTON)
    for client in (bob, carol):
        wait_for(lambda c=client: not [button for button in c.find_all(FLOATING_DROP_BUTTON,
                                                                        "push button")
                                       if button.enabled()],
                 f"{client.person}'s call to end")
