"""alice signs in on two devices. The first one's Устройства lists the second as active; she
ends its session there, and the second client is signed out: it shows the login form."""

from harness import start_another_client, wait_for
from names import LOGIN_FIELD, RAIL_DIALER
from scenarios.settings import choose, SETTINGS

END_SESSION = "Завершить сессию"


def run(world):
    world.start_standin()
    alice, = world.start_signed_in("alice")
    other = start_another_client(world, "alice", "2")
    other.wait_signed_in()
    other.find(RAIL_DIALER)

    alice.open_page(SETTINGS)
    choose(alice, "Устройства")
    alice.find("Текущее")
    alice.find("Активное")
    alice.click_at(alice.find(END_SESSION, contains=True))
    alice.click("Завершить")

    other.find(LOGIN_FIELD)
    wait_for(lambda: not other.find_all(RAIL_DIALER), "the second client's window to close")
    # Only her own device is left, and she stays signed in.
    wait_for(lambda: not alice.find_all("Активное"), "the ended device gone from her list")
    alice.find("Текущее")
