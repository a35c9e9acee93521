"""The world of a two-person scenario, held until the run is stopped: leftovers.py stops it
with a signal and looks for anything of it still running. Not a scenario of its own."""

from harness import wait_for

WORLD_UP = "the world is up"


def run(world):
    world.start_standin()
    world.start_tray_host()
    # Up once both windows are shown: what they do next (signing in) is theirs, not the check's.
    world.start_client("alice")
    world.start_client("bob")
    print(WORLD_UP, flush=True)
    wait_for(lambda: False, "a signal to stop", 600)
