"""alice sends bob a link to a page of a web site, and both see its preview under the message:
the page's picture, title and description, which each client fetched from the site itself. alice
writes from bob's card in her contacts; bob opens the chat with her from his chats.

The client fetches previews from public addresses only, so the site is served on a
public-looking address that exists only in the scenario's own network (OWN_NETWORK)."""

from harness import ScenarioFailed, focus_composer, png_picture, wait_for
from scenarios.contacts import message_from_card

OWN_NETWORK = True

ALICE = "Alice Archer"
BOB = "Bob Baker"
PAGE = "/plans/next-quarter"
PICTURE = "/plans/cover.png"
TITLE = "Планы команды на квартал"
DESCRIPTION = "Что команда делает в следующем квартале и кто за что отвечает"
PICTURE_SIZE = (64, 48)


def page_html(site):
    return f"""<!DOCTYPE html>
<html><head>
<meta charset="utf-8">
<title>{TITLE}</title>
<meta property="og:title" content="{TITLE}">
<meta property="og:description" content="{DESCRIPTION}">
<meta property="og:image" content="{site.url(PICTURE)}">
</head><body><h1>{TITLE}</h1><p>{DESCRIPTION}</p></body></html>
""".encode("utf-8")


def extents(control):
    import pyatspi

    return control.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def preview_shown(client, link):
    """Waits for the preview under the message with the link: the block named by the page's
    title, holding the page's picture (named by the title too) at its own size, and beside it
    the title and the description."""
    client.find(link, contains=True)
    block = client.find(TITLE, role="link")
    title = client.find(TITLE, role="label")
    client.find(DESCRIPTION, role="label")
    picture = client.find(TITLE, role="image")

    def at_its_size():
        x, _, width, height = extents(picture)
        return (x, width) if (width, height) == PICTURE_SIZE else None

    x, width = wait_for(at_its_size, f"the page's picture at {PICTURE_SIZE} in "
                                     f"{client.person}'s preview")
    if extents(title)[0] < x + width:
        raise ScenarioFailed(f"{client.person}'s preview shows the title over its picture, not "
                             f"beside it: {extents(title)} and {extents(picture)}")
    return block


def run(world):
    picture = png_picture(*PICTURE_SIZE, (40, 120, 200))
    site = world.serve_pages({PICTURE: ("image/png", picture)})
    site.pages[PAGE] = ("text/html; charset=utf-8", page_html(site))
    link = site.url(PAGE)

    world.start_standin()
    alice, bob = world.start_signed_in("alice", "bob")

    # alice writes to bob from his card in her contacts.
    message_from_card(alice, BOB)
    focus_composer(alice)
    alice.world.xdotool("type", "--delay", "5", "--", link)
    alice.click_at(alice.find("Отправить", role="push button"))

    # Her own message shows the preview once her client fetched the page and its picture.
    preview_shown(alice, link)

    # bob's client fetches it for itself when he opens the chat.
    bob.open_chat(ALICE)
    preview_shown(bob, link)

    # Each client asked for the page and its picture itself.
    if site.asked(PAGE) < 2 or site.asked(PICTURE) < 2:
        raise ScenarioFailed(f"the site saw {site.requests}, not the page and its picture "
                             f"from each client")
    if any(path not in (PAGE, PICTURE) for path, _ in site.requests):
        raise ScenarioFailed(f"the clients asked the site for more than the link: {site.requests}")
