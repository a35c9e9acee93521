"""What reaches the client from the desktop, and what the client hands the desktop. A call
link clicked on alice's desktop starts her client a second time with "--callto tel:1002": that
start hands the link to her running client, which calls bob, and bob's client rings. The
tray's "Проверить обновления..." shows its result as a notice, and so does the download of the
newer version the channel then offers. bob sends alice "report.pdf": her copy is saved under
that name, and "Открыть файл", in the message and in the chat's shared files, asks the
desktop's opener (xdg-open) to open that very file."""

import base64
import os
import subprocess
import urllib.parse

from harness import ScenarioFailed, start_connected, wait_for
from names import ANSWER_BUTTON, HANG_UP_BUTTON, RAIL_DIALER

REPORT = "report.pdf"
REPORT_BYTES = b"%PDF-1.4\n% the quarter's report\n"
BOB = "Bob Baker"
NEW_VERSION = "99.0.0.1"


def install_opener(world):
    """A recording xdg-open, first in the PATH of the clients started after it: the record of
    what the desktop was asked to open."""
    folder = os.path.join(world.folder, "desktop")
    os.makedirs(folder)
    record = os.path.join(folder, "opened.txt")
    opener = os.path.join(folder, "xdg-open")
    with open(opener, "w") as handle:
        handle.write(f"#!/bin/sh\nprintf '%s\\n' \"$*\" >> '{record}'\n")
    os.chmod(opener, 0o755)
    world.env["PATH"] = folder + os.pathsep + world.env.get("PATH", os.environ["PATH"])
    return record


def opened(record):
    if not os.path.exists(record):
        return []
    with open(record, encoding="utf-8") as handle:
        return [urllib.parse.unquote(urllib.parse.urlsplit(line.strip()).path)
                for line in handle if line.strip()]


def click_link(client, link):
    """Starts the person's client again with the link, as the desktop does for a clicked
    link; that start hands it over and ends."""
    started = subprocess.run([client.process.popen.args[0], "--callto", link], env=client.env,
                             capture_output=True, timeout=120)
    if started.returncode != 0:
        raise ScenarioFailed(f"the second start with {link} ended with {started.returncode}: "
                             f"{started.stderr.decode('utf-8', 'replace')[-2000:]}")


def run(world):
    world.start_standin()
    world.start_tray_host()
    record = install_opener(world)
    alice, bob = start_connected(world, RAIL_DIALER, "alice", "bob")

    # A tel: link: bob's client rings with alice's call; alice ends it from her call card.
    click_link(alice, "tel:" + world.person("bob")["extension"])
    bob.find(ANSWER_BUTTON)
    alice.click(HANG_UP_BUTTON)
    wait_for(lambda: not bob.find_all(ANSWER_BUTTON), "bob's client to stop ringing")

    # The tray's check for updates answers in a notice, titled as the result.
    alice.tray_menu("Проверить обновления...")
    alice.find_in_window("Проверка обновлений", "Вы используете актуальную версию программы.")
    world.standin_route("/release", {"version": NEW_VERSION,
                                     "record": os.path.join(world.folder, "updater.txt")})
    alice.tray_menu("Проверить обновления...")
    alice.find_in_window(f"Обновление до версии {NEW_VERSION}",
                         "Выполняется загрузка обновления...")

    # bob's file is saved under its own name and opens with the desktop's handler.
    world.standin_route("/chat/post", {
        "to": world.person("alice")["account"], "sender": world.person("bob")["account"],
        "text": "", "file": {"name": REPORT,
                             "content": base64.b64encode(REPORT_BYTES).decode("ascii")}})
    alice.open_chat(BOB)
    alice.to_front()
    alice.click("Скачать файл " + REPORT)

    def saved():
        home = os.path.dirname(alice.data)
        for folder, _, files in os.walk(home):
            if REPORT in files:
                path = os.path.join(folder, REPORT)
                with open(path, "rb") as handle:
                    if handle.read() == REPORT_BYTES:
                        return path
        return None

    path = wait_for(saved, f"alice's copy of bob's file saved as {REPORT}")
    alice.click("Открыть файл " + REPORT)
    wait_for(lambda: opened(record) == [path], f"the desktop asked to open {path}")

    alice.click("Общие файлы и ссылки")
    rows = wait_for(lambda: [c for c in alice.find_all(REPORT, contains=True)
                             if c.role == "push button" and c.name != "Открыть файл " + REPORT]
                    or None, f"{REPORT} among alice's shared files")
    alice.click_at(rows[0])
    wait_for(lambda: opened(record) == [path, path],
             f"the desktop asked again to open {path} from the shared files")
