"""alice and bob signed in. alice makes the folder "Work" with the group "Team" in the
settings, and its tab appears above her chats. bob writes in "Team": the tab of "Work" and
the tab of unread chats show the count. alice drags "Work" to the top of her folders and the
tabs follow once she leaves the settings. Last, she deletes "Work" while it is the tab shown,
and her chat page is back on all chats."""

from harness import ScenarioFailed, wait_for
from names import RAIL_BUTTONS

CHATS = RAIL_BUTTONS[0]
SETTINGS = RAIL_BUTTONS[5]
FOLDERS = "Группировка чатов"
TEAM = "Team"
# Latin: this X server's keyboard map has no Cyrillic letters for xdotool to type.
FOLDER = "Work"
UNREAD = "Непрочитанные"
ALL = "Все"
TEXT = "Work in the folder"


def tabs(client):
    """The folder tabs shown, left to right, as (name, control)."""
    shown = [t for t in client.find_all(role="page tab")
             if t.name and t.name not in (FOLDERS,)]
    return sorted(shown, key=lambda t: t.center()[0])


def tab(client, name):
    """The folder tab whose name is name, or name and its count."""
    return next((t for t in tabs(client) if t.name == name or t.name.startswith(name + " ")),
                None)


def selected(control):
    return bool({"checked", "selected"} & control.states())


def open_folders(client):
    client.open_page(SETTINGS)
    # The chooser; its label carries the same name and is clicked through to it.
    client.click_at(client.find(FOLDERS))
    switch = client.find("Группировать чаты")
    if "checked" not in switch.states():
        client.click_at(switch)
    client.find("Создать новую папку", role="push button")


def run(world):
    world.start_standin()
    alice, bob = world.start_signed_in("alice", "bob")

    # A new folder with the group "Team".
    open_folders(alice)
    alice.click("Создать новую папку")
    alice.type_into("Название", FOLDER, role="text")
    alice.click("Добавить")
    alice.click(TEAM, role="check box")
    alice.click("Готово")
    alice.click("Сохранить")
    alice.find(FOLDER, role="list item")

    alice.open_page(CHATS)
    wait_for(lambda: tab(alice, FOLDER), "the tab of the new folder")
    alice.click_at(tab(alice, FOLDER))
    wait_for(lambda: alice.find_all(TEAM, role="list item", contains=True) or None,
             "Team in the folder's list")

    # bob writes in the group: the folder's tab and the unread chats' tab count it.
    bob.open_page(CHATS)
    world.standin_route("/chat/post", {
        "chat": "c-team", "sender": world.person("bob")["account"], "text": TEXT})
    wait_for(lambda: tab(alice, FOLDER + " 1"), "the count on the tab of the folder")
    wait_for(lambda: tab(alice, UNREAD + " 1"), "the count on the tab of unread chats")

    # "Work" dragged above the first folder; the tabs follow once alice leaves the settings.
    open_folders(alice)
    handle = alice.find("Переместить папку " + FOLDER)
    # The service's first folder is the unread chats', the new one the last.
    first = alice.find(UNREAD, role="list item")
    _, top = alice.settled_center(first)
    alice.drag(handle, top - 30)
    wait_for(lambda: alice.find(FOLDER, role="list item").center()[1]
             < alice.find(UNREAD, role="list item").center()[1] or None,
             "the folder above the unread chats in the settings")
    alice.open_page(CHATS)
    wait_for(lambda: (lambda shown: len(shown) > 2 and shown[1].name.startswith(FOLDER))(
        tabs(alice)) or None, "the tab of the folder first after All")

    # Deleting the folder shown returns the page to all chats.
    alice.click_at(tab(alice, FOLDER))
    wait_for(lambda: selected(tab(alice, FOLDER)) or None, "the folder's tab selected")
    open_folders(alice)
    alice.click("Изменить папку " + FOLDER)
    alice.click("Удалить папку")
    alice.click("Удалить")
    wait_for(lambda: not alice.find_all(FOLDER, role="list item") or None,
             "the folder gone from the settings")
    alice.open_page(CHATS)
    wait_for(lambda: tab(alice, FOLDER) is None or None, "the folder's tab gone")
    wait_for(lambda: selected(tab(alice, ALL)) or None, "the tab of all chats selected")
