"""Walks every page reachable from the main window (and the login form) and fails on an
enabled control a person can act on that has no accessible name."""

from harness import ScenarioFailed
from names import RAIL_BUTTONS

ACTIONABLE = {
    "push button", "toggle button", "check box", "radio button", "text", "password text",
    "entry", "combo box", "menu item", "check menu item", "radio menu item", "spin button",
    "slider", "link", "page tab",
}


def unnamed_controls(client):
    import pyatspi

    found = []
    for node in client.walk():
        try:
            role = node.getRoleName()
            states = node.getState()
            if not states.contains(pyatspi.STATE_SHOWING):
                continue
            if not states.contains(pyatspi.STATE_ENABLED):
                continue
            actionable = role in ACTIONABLE
            if role == "list item":
                try:
                    actionable = node.queryAction().nActions > 0
                except NotImplementedError:
                    actionable = False
            # Qt withholds a password field's name; its placeholder, the description, is what
            # a screen reader says.
            label = node.name or (node.description if role == "password text" else "")
            if actionable and not (label or "").strip():
                parent = node.parent
                found.append(f"{role} (in {parent.getRoleName()} '{parent.name}'"
                             f", description '{node.description}')")
        except Exception:
            continue
    return found


def run(world):
    world.start_standin()
    problems = []

    login = world.start_client("carol", signed_in=False)
    problems += [f"start page before sign-in: {p}" for p in unnamed_controls(login)]

    client = world.start_client("alice")
    problems += [f"start page: {p}" for p in unnamed_controls(client)]
    for page in RAIL_BUTTONS:
        client.click(page)
        client.find(page)
        problems += [f"page '{page}': {p}" for p in unnamed_controls(client)]
    if problems:
        raise ScenarioFailed("controls without an accessible name:\n  " + "\n  ".join(problems))
