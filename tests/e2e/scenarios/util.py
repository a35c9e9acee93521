"""alice signs in with her password. The release channel offers a newer version: the banner
shows it, and confirming hands over to the package's updater, which records its arguments.
alice's client, started again, crashes: her watchdog delivers the crash to the crash-report
service with her user id and tags. The client's quit for the update waits for its statistics:
the chat service has her sign-in's "logins" record."""

import glob
import json
import os
import shutil
import signal

from harness import ScenarioFailed, wait_for
from names import LOGIN_FIELD, RAIL_DIALER, UPDATE_BANNER, UPDATE_BUTTON

NEW_VERSION = "99.0.0"
# The first check of the channel runs 30 s after the start, then the download.
UPDATE_TIMEOUT = 180


def crash_scope(client):
    """The scope the client keeps for its crash reports, once it names a signed-in user."""
    for path in glob.glob(os.path.join(client.data, "**", "scope.json"), recursive=True):
        with open(path, encoding="utf-8") as handle:
            scope = json.load(handle)
        if not scope.get("user", {}).get("id", "0/0/").startswith("0/0/"):
            return scope
    return None


def run(world):
    world.start_standin()
    record = os.path.join(world.folder, "updater-arguments.txt")
    world.standin_route("/release", {"version": NEW_VERSION, "record": record})
    alice = world.person("alice")
    client = world.start_client("alice", signed_in=False)
    client.sign_in(alice["login"], alice["loginPassword"])
    client.find(RAIL_DIALER)

    # The banner offers the version; confirming hands over to the downloaded package's
    # updater, and the client quits, sending its statistics on the way.
    client.find(UPDATE_BANNER + NEW_VERSION, timeout=UPDATE_TIMEOUT)
    client.click(UPDATE_BUTTON)
    wait_for(lambda: os.path.exists(record) and os.path.getsize(record) > 0,
             "the updater's record of its arguments")
    with open(record, encoding="utf-8") as handle:
        arguments = handle.read().splitlines()
    if not any(argument.startswith("--pathToTmpDir") for argument in arguments):
        raise ScenarioFailed(f"the updater was not given its package: {arguments}")
    wait_for(lambda: not client.process.alive(), "alice's client to quit for the update")
    records = world.standin_route("/statistics?person=alice")
    if not any(record.get("type") == "logins" for record in records):
        raise ScenarioFailed(f"the sign-in's record did not reach the chat service: {records}")
    # ... and its analytics event the analytics service, sent at the latest as the client quit.
    events = wait_for(lambda: world.standin_route("/analytics-events?person=alice"),
                      "alice's analytics events", 30)
    if "login_LoginSuccessPass" not in events:
        raise ScenarioFailed(f"the sign-in's event did not reach the analytics service: {events}")

    # The stub updater installs nothing: the package goes as after a real installation.
    package = os.path.join(client.data, "update", "package")
    shutil.rmtree(package, ignore_errors=True)
    if os.path.exists(package + ".xml"):
        os.remove(package + ".xml")

    # A forced crash: the crash-report service gets alice's event with her user id and tags.
    world.restart_client(client)
    # Without a stored password the client starts on its login form.
    wait_for(lambda: client.find_all(RAIL_DIALER) or client.find_all(LOGIN_FIELD),
             "alice's window or login form")
    if not client.find_all(RAIL_DIALER):
        client.sign_in(alice["login"], alice["loginPassword"])
    client.find(RAIL_DIALER)
    scope = wait_for(lambda: crash_scope(client), "alice's user in the crash-report scope")
    os.kill(client.process.pid, signal.SIGABRT)
    events = wait_for(lambda: world.standin_route("/crash-reports?person=alice") or None,
                      "alice's crash at the crash-report service", 90)
    event = events[0]
    abonent = str(alice["abonentId"])
    user = event.get("user", {}).get("id", "")
    tags = event.get("tags", {})
    if user != scope["user"]["id"] or user.split("/")[1] != abonent or \
            tags.get("abonentId") != abonent or "productId" not in tags:
        raise ScenarioFailed(f"the crash names another user: {user} {tags}")
    if event.get("level") != "fatal" or not event.get("minidumpBytes"):
        raise ScenarioFailed(f"the crash came without its dump: {event}")
