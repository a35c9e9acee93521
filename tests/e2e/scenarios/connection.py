"""alice is signed in; the operator's services go away and the window says so with its
"Подключение" banner; they come back on the same ports and the banner goes."""

import time

from harness import wait_for
from names import CONNECTION_BANNER, RAIL_DIALER


def run(world):
    world.start_standin(restartable=True)
    alice = world.start_client("alice")
    alice.find(RAIL_DIALER)
    wait_for(lambda: not alice.find_all(CONNECTION_BANNER), "alice's client connected")

    world.stop_standin()
    lost = time.monotonic()
    alice.find(CONNECTION_BANNER)
    shown = time.monotonic()

    world.restart_standin()
    back = time.monotonic()
    wait_for(lambda: not alice.find_all(CONNECTION_BANNER),
             "the banner to go once the services are back", 240)
    print(f"e2e.connection timing: loss to banner {1000 * (shown - lost):.0f} ms, "
          f"services back to banner gone {time.monotonic() - back:.1f} s")
