"""alice's address book: bob and carol stand under "Сотрудники"; bob sets himself away from
his own client's tray menu and his row in alice's book follows; a search typed in the wrong
keyboard layout finds carol; alice creates a personal contact with a number, finds it under
"Личные" (and by its number) after her client starts again, then deletes it. Last, "Сообщение"
on a colleague's card opens the chat with the colleague, made by the press or one she has."""

import subprocess

from harness import ScenarioFailed, wait_for
from scenarios.messageactions import send
from names import (ADD_CONTACT_BUTTON, AWAY_STATUS, CONNECTION_BANNER, CONTACT_NAME_FIELD,
                   CONTACT_PHONE_FIELD, CONTACT_SECTIONS, CONTACTS_SEARCH, CREATE_CONTACT_BUTTON,
                   DELETE_CONTACT_CONFIRM, DELETE_CONTACT_ENTRY, NEW_PERSONAL_CONTACT,
                   RAIL_CONTACTS, SECTION_EMPLOYEES, SECTION_PERSONAL)

BOB = "Bob Baker"
CAROL = "Carol Cooper"
NEW_NAME = "Hanna Hill"
NEW_NUMBER = "+79160000008"
# The keys of "carol" with the Russian layout active.
CAROL_WRONG_LAYOUT = "сфкщд"
# The tray menu's way to the status.
STATUS_MENU = "Сетевой статус"
# Latin: this X server's keyboard map has no Cyrillic letters for xdotool to type.
GREETING = "Hello Bob, a word about the plan"


def row(client, name):
    found = client.find_all(name, role="list item")
    return found[0] if found else None


def section_of(client, name):
    """The section caption standing nearest above the row."""
    control = row(client, name)
    if control is None:
        return None
    _, y = control.center()
    above = [(caption.center()[1], caption.name)
             for caption in client.find_all(role="label") if caption.name in CONTACT_SECTIONS]
    above = [item for item in above if item[0] < y]
    return max(above)[1] if above else None


def in_section(client, name, section):
    wait_for(lambda: section_of(client, name) == section,
             f"'{name}' under '{section}' in {client.person}'s address book")


def search(client, text):
    client.type_into(CONTACTS_SEARCH, text)


def search_in_russian_layout(client, text):
    """Types with the Russian keyboard layout active, as a person who forgot to switch it."""
    subprocess.run(["setxkbmap", "ru"], env=client.world.env, check=True, timeout=30)
    try:
        search(client, text)
    finally:
        subprocess.run(["setxkbmap", "us"], env=client.world.env, check=True, timeout=30)


def clear_search(client):
    field = client.find(CONTACTS_SEARCH)
    client.click_at(field)
    client.press_keys("ctrl+a", "BackSpace")
    wait_for(lambda: field.text() == "", "the search field to be empty")


def open_contacts(client):
    client.find(RAIL_CONTACTS)
    wait_for(lambda: not client.find_all(CONNECTION_BANNER), f"{client.person}'s client connected")
    client.click(RAIL_CONTACTS)


def message_from_card(client, name):
    """Presses "Сообщение" on the person's card: the chats tab shows the chat with the person,
    its composer there to write in, with no click in the chat list."""
    client.open_page(RAIL_CONTACTS)
    client.click_at(wait_for(lambda: row(client, name), f"{name} in {client.person}'s contacts"))
    client.click("Сообщение")
    client.find(f"Переписка {name}")
    client.find("Текст сообщения")


def run(world):
    world.start_standin()
    world.start_tray_host()
    alice = world.start_client("alice")
    open_contacts(alice)

    in_section(alice, BOB, SECTION_EMPLOYEES)
    in_section(alice, CAROL, SECTION_EMPLOYEES)

    bob = world.start_client("bob")
    bob.find(RAIL_CONTACTS)
    wait_for(lambda: not bob.find_all(CONNECTION_BANNER), "bob's client connected")
    bob.tray_menu(STATUS_MENU, AWAY_STATUS)
    wait_for(lambda: (row(alice, BOB) or None) and row(alice, BOB).acc.description == AWAY_STATUS,
             "bob's row to say he is away")

    search_in_russian_layout(alice, CAROL_WRONG_LAYOUT)
    wait_for(lambda: row(alice, CAROL) and not row(alice, BOB),
             "the wrong-layout search to leave carol alone")
    clear_search(alice)
    alice.find(BOB, role="list item")

    alice.click(ADD_CONTACT_BUTTON)
    alice.click(NEW_PERSONAL_CONTACT, role="menu item")
    alice.type_into(CONTACT_NAME_FIELD, NEW_NAME)
    alice.type_into(CONTACT_PHONE_FIELD, NEW_NUMBER)
    alice.click(CREATE_CONTACT_BUTTON)
    in_section(alice, NEW_NAME, SECTION_PERSONAL)

    alice = world.restart_client(alice)
    open_contacts(alice)
    in_section(alice, NEW_NAME, SECTION_PERSONAL)
    search(alice, NEW_NUMBER[2:])
    wait_for(lambda: row(alice, NEW_NAME) and not row(alice, BOB),
             "the new contact found by its number")
    clear_search(alice)

    created = alice.find(NEW_NAME, role="list item")
    x, y = alice.settled_center(created)
    alice.to_front()
    world.xdotool("mousemove", str(x), str(y), "click", "3")
    alice.click(DELETE_CONTACT_ENTRY, role="menu item")
    alice.click(DELETE_CONTACT_CONFIRM)
    wait_for(lambda: not row(alice, NEW_NAME), "the deleted contact to leave the list")
    if not row(alice, BOB):
        raise ScenarioFailed("bob left the list with the deleted contact")

    # A new chat made by the press opens; so does one she already has.
    message_from_card(alice, BOB)
    send(alice, GREETING)
    alice.find("Вы: " + GREETING, contains=True)
    message_from_card(alice, CAROL)
    message_from_card(alice, BOB)
    alice.find(GREETING, contains=True)
