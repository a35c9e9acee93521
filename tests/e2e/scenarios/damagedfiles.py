"""alice's settings file is garbled before the run command's set-up step: the step keeps it
aside and writes a fresh one, and her client signs in. Then her chat database is garbled while
the client is closed: started again, the client keeps it aside, says so once, and her chat
still shows what the service holds."""

import glob
import os

from harness import ScenarioFailed
from scenarios.outage import CHAT

GARBLED_SETTINGS = b"[General\n\x00\x01\xff\xfe Language=\x00\n"
GARBLED_DATABASE = b"\x5a" * 4096
DATABASE_NOTICE = "База сообщений была повреждена"


def kept_aside(path):
    return glob.glob(glob.escape(path) + ".damaged-*")


def run(world):
    world.start_standin()
    home = os.path.join(world.folder, "people", "alice")
    settings = os.path.join(home, "data", "settings", "settings.ini")
    os.makedirs(os.path.dirname(settings))
    with open(settings, "wb") as handle:
        handle.write(GARBLED_SETTINGS)

    alice = world.start_client("alice")
    alice.wait_signed_in()
    aside = kept_aside(settings)
    if len(aside) != 1:
        raise ScenarioFailed(f"the garbled settings file was kept as {aside}")
    with open(aside[0], "rb") as handle:
        if handle.read() != GARBLED_SETTINGS:
            raise ScenarioFailed("the settings file kept aside is not the garbled one")

    alice.open_chat(CHAT)
    alice.wait_text("Welcome to the stand-in.")
    databases = glob.glob(os.path.join(home, "**", "kschat.sqlite"), recursive=True)
    if not databases:
        raise ScenarioFailed("alice's client keeps no chat database")
    alice.process.stop()
    for database in databases:
        for extra in ("-wal", "-shm"):
            if os.path.exists(database + extra):
                os.remove(database + extra)
        with open(database, "wb") as handle:
            handle.write(GARBLED_DATABASE)

    world.restart_client(alice)
    alice.wait_signed_in()
    alice.wait_text(DATABASE_NOTICE)
    for database in databases:
        if len(kept_aside(database)) != 1:
            raise ScenarioFailed(f"the garbled chat database was kept as {kept_aside(database)}")
    alice.open_chat(CHAT)
    alice.wait_text("Welcome to the stand-in.")
