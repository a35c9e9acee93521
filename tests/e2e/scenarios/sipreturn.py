"""alice and bob are signed in when the operator's services go away for 45 s; they come back
on the same ports having forgotten every registration, as a fail-over would. Once the windows
say they are connected again, alice calls bob at once: his client rings."""

import time

from harness import ScenarioFailed, start_connected, wait_for
from names import ANSWER_BUTTON, CALL_BUTTON, CONNECTION_BANNER, NUMBER_FIELD, RAIL_DIALER
from scenarios.call import NOBODY_THERE_STATUS

# The outage's length, as the scenario's own input.
OUTAGE = 45
# Back from an outage: the transport's back-off and a new sign-in.
RETURN_TIMEOUT = 180


def run(world):
    world.start_standin(restartable=True)
    alice, bob = start_connected(world, RAIL_DIALER, "alice", "bob")

    world.stop_standin()
    lost = time.monotonic()
    for client in (alice, bob):
        client.find(CONNECTION_BANNER)
    time.sleep(max(0.0, lost + OUTAGE - time.monotonic()))
    world.restart_standin()
    back = time.monotonic()
    for client in (alice, bob):
        wait_for(lambda c=client: not c.find_all(CONNECTION_BANNER),
                 f"{client.person}'s client connected again", RETURN_TIMEOUT)

    alice.click(RAIL_DIALER)
    alice.type_into(NUMBER_FIELD, world.person("bob")["extension"])
    alice.click(CALL_BUTTON)

    def outcome():
        if bob.first(ANSWER_BUTTON, "push button") is not None:
            return "rang"
        if alice.first(NOBODY_THERE_STATUS, contains=True) is not None:
            return "nobody"
        return None

    if wait_for(outcome, "bob's client ringing or alice told nobody is there") != "rang":
        raise ScenarioFailed("alice's call found bob not registered after the services came back")
    print(f"e2e.sipreturn timing: bob rang {time.monotonic() - back:.1f} s after the services "
          f"came back")
