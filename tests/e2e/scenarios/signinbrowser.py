"""alice signs in through her browser: "Войти через SSO" asks the desktop to open the identity
provider's page (a recording xdg-open first on the PATH stands for the browser), and the
provider's redirect, opened as the product's link the way the desktop opens one (a second
start of the program with the link), signs her in."""

import os
import subprocess
import urllib.parse

from harness import wait_for
from names import CONNECTION_BANNER, RAIL_DIALER

BROWSER_SIGN_IN = "Войти через SSO"


def run(world):
    world.start_standin()
    browser = os.path.join(world.folder, "browser")
    os.makedirs(browser)
    opened = os.path.join(browser, "opened.txt")
    opener = os.path.join(browser, "xdg-open")
    with open(opener, "w", encoding="utf-8") as out:
        out.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{opened}"\n')
    os.chmod(opener, 0o755)
    path = world.env["PATH"]
    world.env["PATH"] = browser + os.pathsep + path
    try:
        alice = world.start_client("alice", signed_in=False)
    finally:
        world.env["PATH"] = path

    alice.click(BROWSER_SIGN_IN)

    def provider_page():
        if not os.path.exists(opened):
            return None
        pages = [line for line in open(opened, encoding="utf-8").read().split() if line]
        return pages[0] if pages else None

    page = wait_for(provider_page, "the desktop asked to open the identity provider's page")
    query = urllib.parse.parse_qs(urllib.parse.urlsplit(page).query)
    assert query.get("state") and query.get("code_challenge"), f"no sign-in request in {page}"
    # The provider sends the browser back to the product's link with its code.
    redirect = "ksolvek://oidc?" + urllib.parse.urlencode({
        "auth_code": "oidc-code-1", "code_challenge": query["code_challenge"][0],
        "state": query["state"][0]})
    program = os.path.join(world.folder, "people", "alice", "bin", "kavro-solvek")
    subprocess.run([program, "--callto", redirect], env=alice.env, timeout=120,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    alice.find(RAIL_DIALER)
    wait_for(lambda: not alice.find_all(CONNECTION_BANNER), "alice's client connected")
