"""alice signs in through her browser: "Войти через SSO" asks the desktop to open the identity
provider's page (a recording xdg-open first on the PATH stands for the browser), and the
provider's redirect, opened as the product's link the way the desktop opens one (a second
start of the program with the link), signs her in. bob's company signs on through its own
identity providers: his client, set up for the company, offers the two the service lists; he
picks the second, the desktop is asked to open that provider's page, and once he has signed on
there his client signs him in."""

import os
import ssl
import subprocess
import urllib.parse
import urllib.request

from harness import wait_for
from names import CONNECTION_BANNER, RAIL_DIALER

BROWSER_SIGN_IN = "Войти через SSO"
FIRST_PROVIDER = "Корпоративный каталог"
SECOND_PROVIDER = "Вход для партнёров"


def recording_browser(world, person):
    """A recording xdg-open of the person's own, first on the PATH: the file it writes the
    pages it was asked to open to, one a line."""
    browser = os.path.join(world.folder, f"browser-{person}")
    os.makedirs(browser)
    opened = os.path.join(browser, "opened.txt")
    opener = os.path.join(browser, "xdg-open")
    with open(opener, "w", encoding="utf-8") as out:
        out.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{opened}"\n')
    os.chmod(opener, 0o755)
    return browser, opened


def start_with_browser(world, person, **options):
    browser, opened = recording_browser(world, person)
    path = world.env["PATH"]
    world.env["PATH"] = browser + os.pathsep + path
    try:
        client = world.start_client(person, signed_in=False, **options)
    finally:
        world.env["PATH"] = path
    return client, opened


def first_page(opened, what):
    def page():
        if not os.path.exists(opened):
            return None
        pages = [line for line in open(opened, encoding="utf-8").read().split() if line]
        return pages[0] if pages else None

    return wait_for(page, what)


def run(world):
    world.start_standin()
    alice, opened = start_with_browser(world, "alice")

    alice.click(BROWSER_SIGN_IN)
    page = first_page(opened, "the desktop asked to open the identity provider's page")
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

    product = world.standin_route(
        "/vpbx/person", {"person": "bob", "singleSignOn": True})["ssoProduct"]
    bob, opened = start_with_browser(world, "bob", sso_product=product)
    # The company's providers, as the service lists them; he takes the second.
    bob.find(FIRST_PROVIDER)
    bob.click(SECOND_PROVIDER)
    page = first_page(opened, "the desktop asked to open the second provider's page")
    assert urllib.parse.urlsplit(page).path.endswith("/sso/idp/22"), f"not the second's: {page}"
    # He signs on at the provider's page, in the browser.
    context = ssl.create_default_context(cafile=world.config["ca"])
    context.check_hostname = False
    with urllib.request.urlopen(page, context=context, timeout=10) as answer:
        assert answer.status == 200, f"the provider's page answered {answer.status}"
    bob.find(RAIL_DIALER)
    wait_for(lambda: not bob.find_all(CONNECTION_BANNER), "bob's client connected")
