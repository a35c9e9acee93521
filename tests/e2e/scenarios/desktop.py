"""What reaches the client from the desktop, and what the client hands the desktop. A call
link clicked on alice's desktop starts her client a second time with "--callto tel:1002": that
start hands the link to her running client, which calls bob, and bob's client rings; so does a
click-to-call of the browser's extension, which the browser hands to the native host. An sms:
link opens the chat with the composer writing an SMS to the number; a fax: link asks for the
document to fax, and a fax without one ends in a notice. The tray icon's tool tip names the
product, and its "Проверить обновления..." shows its result as a notice, and so does the
download of the newer version the channel then offers. bob sends alice "report.pdf": her copy
is saved under that name, and "Открыть файл", in the message and in the chat's shared files,
asks the desktop's opener (xdg-open) to open that very file."""

import base64
import json
import os
import shutil
import struct
import subprocess
import time
import urllib.parse

from harness import FILE_DIALOG_FIELDS, POLL, ScenarioFailed, start_connected, wait_for
from names import ANSWER_BUTTON, HANG_UP_BUTTON, RAIL_DIALER

REPORT = "report.pdf"
REPORT_BYTES = b"%PDF-1.4\n% the quarter's report\n"
BOB = "Bob Baker"
NEW_VERSION = "99.0.0.1"
# The title of the client's own notices from its pages.
APP = "Kavro Solvek"
FAX_DIALOG = "Выберите файл для отправки факса"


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


def browser_click_to_call(client, message):
    """Runs the browser host beside the person's client, as the browser runs it for its
    extension: the origin as its argument, one framed message on its input."""
    program_dir = os.path.dirname(client.process.popen.args[0])
    host = os.path.join(program_dir, "kschrome")
    if not os.path.exists(host):
        shutil.copy2(os.path.join(client.world.bin_dir, "kschrome"), host)
    body = json.dumps(message).encode("utf-8")
    started = subprocess.run([host, "chrome-extension://extension-id/"], env=client.env,
                             input=struct.pack("=I", len(body)) + body, capture_output=True,
                             timeout=60)
    if started.returncode != 0:
        raise ScenarioFailed(f"the browser host ended with {started.returncode}")


def cancel_file_dialog(client):
    """Closes the file dialog the client opened with Escape, as a person who changed their
    mind does."""
    def field():
        client.press_keys("ctrl+l")
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            found = next((c for c in client.matches(role="text")
                          if c.name in FILE_DIALOG_FIELDS and "focused" in c.states()), None)
            if found is not None:
                return found
            time.sleep(POLL)
        return None

    found = wait_for(field, f"the file dialog in {client.person}'s window")
    if found.name:
        client.focus_window_of(found)
        client.world.xdotool("key", "--clearmodifiers", "Escape")
    else:
        client.press_keys("Escape")
    wait_for(lambda: not client.find_all(FAX_DIALOG), "the file dialog to close", 10)


def ring_and_hang_up(caller, callee):
    callee.find(ANSWER_BUTTON)
    caller.click(HANG_UP_BUTTON)
    wait_for(lambda: not callee.find_all(ANSWER_BUTTON),
             f"{callee.person}'s client to stop ringing")


def run(world):
    world.start_standin()
    world.start_tray_host()
    record = install_opener(world)
    alice, bob = start_connected(world, RAIL_DIALER, "alice", "bob")
    # The desktop's panel shows the product's name over the tray icon, as on the notices.
    tooltip = alice.tray_property("ToolTip")
    if tooltip[2] != APP:
        raise ScenarioFailed(f"the tray icon's tool tip reads {tooltip[2]!r}, not {APP!r}")

    # A tel: link: bob's client rings with alice's call; alice ends it from her call card.
    bob_number = world.person("bob")["extension"]
    click_link(alice, "tel:" + bob_number)
    ring_and_hang_up(alice, bob)
    # The browser extension's click-to-call: the host starts her client with the target.
    browser_click_to_call(alice, {"dovor2uzaz": {"tel": bob_number}})
    ring_and_hang_up(alice, bob)

    # An sms: link to bob's outside number opens their chat with the composer writing an SMS
    # to that number.
    bob_outside = world.person("bob")["number"]
    click_link(alice, "sms:" + bob_outside)
    alice.wait_text("SMS-сообщение на номер:")
    alice.wait_text(bob_outside, contains=False)

    # A fax: link to bob's outside number opens their chat and asks for the document; no
    # document at all ends the fax with a notice.
    click_link(alice, "fax:" + bob_outside)
    cancel_file_dialog(alice)
    alice.find_in_window(APP, "Не удалось отправить факс. Не выбран файл")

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
