"""What the sign-in asks past the password. carol's account has two SIP lines: signing in, she
is asked which one this computer uses, picks the second, and alice's call to that line rings
her. bob's account asks for a second factor: a wrong code is refused, and signing in again from
the form (which keeps the password) asks for a new one; the right one signs him in."""

from harness import wait_for
from names import (ANSWER_BUTTON, CALL_BUTTON, CONNECTION_BANNER, LOGIN_FIELD, NUMBER_FIELD,
                   PASSWORD_ROLE, RAIL_DIALER, SIGN_IN_BUTTON)

SECOND_LINE = "1013@pbx.kavro.net"
CODE = "4321"
CODE_FIELD = "Код подтверждения"
CONFIRM = "Подтвердить"


def refusal(client):
    """The service's refusal as the page shows it (its text, in whichever words)."""
    for label in client.find_all(role="label"):
        text = label.name.lower()
        if any(word in text for word in ("невер", "неправ", "incorrect", "ошиб")):
            return label
    return None


def connected(client):
    client.find(RAIL_DIALER)
    wait_for(lambda: not client.find_all(CONNECTION_BANNER), f"{client.person}'s client connected")


def run(world):
    world.start_standin()
    world.standin_route("/vpbx/person", {"person": "carol", "secondLine": True})
    world.standin_route("/vpbx/person", {"person": "bob", "secondFactorCode": CODE})
    alice = world.start_client("alice")

    carol = world.start_client("carol", signed_in=False)
    person = world.person("carol")
    carol.type_into(LOGIN_FIELD, person["login"])
    carol.type_into(None, person["loginPassword"], role=PASSWORD_ROLE)
    carol.click(SIGN_IN_BUTTON)
    # Both lines are offered; the second is hers on this computer.
    carol.find(person["sipId"])
    carol.click(SECOND_LINE)
    connected(carol)
    connected(alice)
    carol.click(RAIL_DIALER)
    alice.click(RAIL_DIALER)
    alice.type_into(NUMBER_FIELD, SECOND_LINE.split("@")[0])
    alice.click(CALL_BUTTON)
    carol.find(ANSWER_BUTTON)

    bob = world.start_client("bob", signed_in=False)
    person = world.person("bob")
    bob.type_into(LOGIN_FIELD, person["login"])
    bob.type_into(None, person["loginPassword"], role=PASSWORD_ROLE)
    bob.click(SIGN_IN_BUTTON)
    # A wrong code is refused on the form, which keeps the password: signing in again sends a
    # new code.
    bob.type_into(CODE_FIELD, "1111", role="text")
    bob.click(CONFIRM)
    wait_for(lambda: refusal(bob), "the refusal of the wrong code on bob's form")
    bob.click(SIGN_IN_BUTTON)
    bob.type_into(CODE_FIELD, CODE, role="text")
    bob.click(CONFIRM)
    connected(bob)
