"""alice sends bob a picture from the composer's file dialog in the chat she starts from his
card; bob, who turned off the automatic download of pictures, opens the chat with her and sees
its thumbnail: the preview his client asked of the service, drawn in the message, with the
picture itself still to download. alice's copy of her picture from the message's menu is a
picture on the desktop's clipboard. In their group chat alice then sends a document whose
comment names bob, picked from the members the sending dialog lists for her "@"."""

import os

from harness import ScenarioFailed, pick_file, png_picture, wait_for
from scenarios.avatar import clipboard_targets
from scenarios.contacts import message_from_card
from scenarios.settings import SETTINGS, choose, is_open, reveal

ALICE = "Alice Archer"
BOB = "Bob Baker"
PICTURE = "sunset.png"
AUTO_DOWNLOAD = "Автоматически скачивать изображения"
THUMBNAIL = "Миниатюра"
LOADED = "Загружена"
TEAM = "Team"
COMMENT_TAIL = "the agenda for tomorrow"


def thumbnail_loaded(client):
    """The newest thumbnail in the person's open chat, once its picture is drawn."""
    thumbnails = client.find_all(THUMBNAIL, role="image")
    if not thumbnails:
        return None
    newest = max(thumbnails, key=lambda control: control.center()[1])
    return newest if newest.description == LOADED else None


def run(world):
    world.start_standin()
    alice, bob = world.start_signed_in("alice", "bob")

    # bob keeps pictures off his disk until he asks: his chat shows the service's preview.
    bob.open_page(SETTINGS)
    choose(bob, "Чаты")
    switch = reveal(bob, AUTO_DOWNLOAD, None, ("Чаты",))
    if is_open(switch):
        bob.click_at(switch)
    wait_for(lambda: not is_open(switch), "bob's automatic download of pictures off")

    pictures = os.path.join(alice.env["HOME"], "Pictures")
    os.makedirs(pictures, exist_ok=True)
    path = os.path.join(pictures, PICTURE)
    with open(path, "wb") as out:
        out.write(png_picture(160, 120, (220, 90, 30)))

    # alice writes to bob from his card in her contacts; the chat opens in her chats.
    message_from_card(alice, BOB)
    alice.to_front()
    alice.click("Отправить файл")
    pick_file(alice, path)
    # The sending dialog, with the comment written as in the composer; its send buttons are
    # above the composer's own.
    alice.find("Добавить подпись")
    sends = wait_for(lambda: alice.find_all("Отправить", role="push button") or None,
                     "the sending dialog's button")
    alice.click_at(min(sends, key=lambda control: control.center()[1]))
    own = wait_for(lambda: thumbnail_loaded(alice), "alice's own picture in her chat with bob")
    # Her copy of it from the message's menu is a picture on the desktop's clipboard.
    alice.right_click_at(own)
    alice.click("Скопировать", role="menu item")
    targets = wait_for(lambda: clipboard_targets(world) or None, "the clipboard owned")
    if "image/png" not in targets:
        raise ScenarioFailed(f"the clipboard offers no picture of the message: {targets}")

    bob.open_chat(ALICE)
    thumbnail = wait_for(lambda: thumbnail_loaded(bob),
                         "the thumbnail of alice's picture in bob's chat with her")
    # The picture itself is not on his disk: what he sees is the preview.
    bob.find("Скачать файл", role="push button")
    import pyatspi

    _, _, width, height = thumbnail.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if width < 20 or height < 20:
        raise ScenarioFailed(f"bob's thumbnail is drawn at {width}x{height}, no picture's size")

    # In the group chat alice names bob in the comment of a document: the sending dialog's
    # "@" lists the chat's members as the composer does, Enter takes bob, Enter again sends.
    notes = os.path.join(pictures, "agenda.txt")
    with open(notes, "w") as out:
        out.write("1. pictures\n")
    alice.open_chat(TEAM)
    alice.to_front()
    alice.click("Отправить файл")
    pick_file(alice, notes)
    alice.click_at(alice.find("Добавить подпись"))
    alice.world.xdotool("type", "--delay", "5", "--", "@Bo")
    alice.find(BOB, role="list item")
    alice.press_keys("Return")
    alice.world.xdotool("type", "--delay", "5", "--", COMMENT_TAIL)
    alice.press_keys("Return")
    bob.open_chat(TEAM)
    bob.find("Alice Archer: " + BOB + " " + COMMENT_TAIL, contains=True)
