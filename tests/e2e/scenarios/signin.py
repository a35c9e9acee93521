"""bob signs in on the login form; another person's password is refused and the form stays."""

from harness import wait_for
from names import LOGIN_FIELD, PASSWORD_ROLE, RAIL_DIALER, SIGN_IN_BUTTON


def refusal_shown(client):
    for control in client.find_all(showing=True):
        text = control.name.lower()
        if "парол" in text or "password" in text:
            return control
    return None


def run(world):
    world.start_standin()
    alice = world.person("alice")
    bob = world.person("bob")
    client = world.start_client("bob", signed_in=False)

    client.type_into(LOGIN_FIELD, bob["login"])
    client.type_into(None, alice["loginPassword"], role=PASSWORD_ROLE)
    client.click(SIGN_IN_BUTTON)
    wait_for(lambda: refusal_shown(client), "the service's refusal on bob's login form")
    client.find(LOGIN_FIELD)
    assert not client.find_all(RAIL_DIALER), "a refused sign-in showed the main window"

    client.sign_in(bob["login"], bob["loginPassword"])
    client.find(RAIL_DIALER)
    wait_for(lambda: not client.find_all(LOGIN_FIELD), "the login form to close")

