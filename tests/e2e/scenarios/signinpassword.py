"""alice changes her password on the way in: "Сменить пароль" takes her current password and a
new one twice; a new one the service refuses (too short) is said on the form, which keeps what
she typed, and an acceptable one signs her in. Signed out, her old password is refused and the
new one signs her in."""

from harness import wait_for
from names import CONNECTION_BANNER, LOGIN_FIELD, PASSWORD_ROLE, RAIL_BUTTONS, SIGN_IN_BUTTON
from scenarios.window import sign_out

ALICE = "Alice Archer"
CHANGE = "Сменить пароль"
SUBMIT = "Сменить пароль и войти"
TOO_SHORT = "Пароль слишком короткий"
WRONG_PASSWORD = "Неверный логин или пароль"
NEW_PASSWORD = "Zamena-2027!"


def connected(client):
    client.find(RAIL_BUTTONS[0])
    wait_for(lambda: not client.find_all(CONNECTION_BANNER), f"{client.person}'s client connected")


def password_fields(client):
    """The change's password fields, as they show: the current, the new, the new again (a
    password field shows no name)."""
    return wait_for(lambda: (lambda fields: fields if len(fields) == 3 else None)(
        client.find_all(None, role=PASSWORD_ROLE)), "the password change's three fields")


def fill(client, field, text):
    client.click_at(field)
    client.press_keys("ctrl+a", "BackSpace")
    client.type_keys(text)


def new_password(client, password):
    fields = password_fields(client)
    fill(client, fields[1], password)
    fill(client, fields[2], password)


def run(world):
    world.start_standin()
    person = world.person("alice")
    alice = world.start_client("alice", signed_in=False)
    alice.type_into(LOGIN_FIELD, person["login"])
    alice.click(CHANGE)
    fill(alice, password_fields(alice)[0], person["loginPassword"])
    new_password(alice, "Ko-1")
    alice.click(SUBMIT)
    alice.find(TOO_SHORT, role="label")
    new_password(alice, NEW_PASSWORD)
    alice.click(SUBMIT)
    connected(alice)

    sign_out(alice, ALICE)

    alice.type_into(LOGIN_FIELD, person["login"])
    alice.type_into(None, person["loginPassword"], role=PASSWORD_ROLE)
    alice.click(SIGN_IN_BUTTON)
    alice.find(WRONG_PASSWORD, role="label")
    alice.sign_in(person["login"], NEW_PASSWORD)
    connected(alice)
