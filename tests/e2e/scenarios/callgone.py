"""alice calls bob and he answers; the operator's services go away during the call (the call
goes on, its sound flowing between them), then alice hangs up, and her BYE reaches nobody.
Nothing comes from her any more: bob's call ends by itself and his card says why."""

import re
import time

from harness import start_connected, wait_for
from names import (ANSWER_BUTTON, CALL_BUTTON, CONNECTED_STATUS, CONNECTION_BANNER,
                   HANG_UP_BUTTON, NUMBER_FIELD, RAIL_DIALER)

MEDIA_LOST_STATUS = "Связь с собеседником потеряна"
# The call's own time-out without sound from the far end, and its checks' pace.
MEDIA_TIMEOUT = 30 + 5


def run(world):
    world.start_standin(restartable=True)
    alice, bob = start_connected(world, RAIL_DIALER, "alice", "bob")
    bob.click(RAIL_DIALER)
    alice.click(RAIL_DIALER)
    alice.type_into(NUMBER_FIELD, world.person("bob")["extension"])
    alice.click(CALL_BUTTON)
    bob.find(ANSWER_BUTTON)
    bob.click(ANSWER_BUTTON)
    for client in (alice, bob):
        wait_for(lambda c=client: any(re.match(CONNECTED_STATUS, control.name)
                                      for control in c.find_all(role="label")),
                 f"{client.person}'s card to show the call's running duration")

    world.stop_standin()
    alice.find(CONNECTION_BANNER)
    # Still talking: sound does not pass through the services.
    bob.find(HANG_UP_BUTTON)
    alice.click(HANG_UP_BUTTON)
    hung_up = time.monotonic()
    alice.find(CALL_BUTTON)

    bob.wait_text(MEDIA_LOST_STATUS, timeout=MEDIA_TIMEOUT + 60)
    print(f"e2e.callgone timing: bob's call ended {time.monotonic() - hung_up:.1f} s after "
          f"alice hung up")
