"""alice signs in with a one-time code in place of her password: "Войти по коду" has the service
send her one; a wrong code is refused on the form, and asking again, the right one signs her
in."""

from harness import wait_for
from names import CONNECTION_BANNER, LOGIN_FIELD, RAIL_DIALER

CODE = "2468"
CODE_SIGN_IN = "Войти по коду"
CODE_FIELD = "Код подтверждения"
CONFIRM = "Подтвердить"
WRONG_CODE = "Неверный код подтверждения"


def run(world):
    world.start_standin()
    world.standin_route("/vpbx/person", {"person": "alice", "oneTimeCode": CODE})
    alice = world.start_client("alice", signed_in=False)
    alice.type_into(LOGIN_FIELD, world.person("alice")["login"])
    alice.click(CODE_SIGN_IN)
    alice.type_into(CODE_FIELD, "1357", role="text")
    alice.click(CONFIRM)
    alice.find(WRONG_CODE, role="label")
    alice.click(CODE_SIGN_IN)
    alice.type_into(CODE_FIELD, CODE, role="text")
    alice.click(CONFIRM)
    alice.find(RAIL_DIALER)
    wait_for(lambda: not alice.find_all(CONNECTION_BANNER), "alice's client connected")
