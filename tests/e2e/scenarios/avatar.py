"""alice puts a photo of hers on Профиль, opens it and copies it with the button over the
picture: her window says "Изображение скопировано" and the desktop's clipboard holds a
picture."""

import os
import subprocess

from harness import ScenarioFailed, pick_file, png_picture, wait_for
from scenarios.settings import SETTINGS, UPPER, choose

APP = "Kavro Solvek"
AVATAR = "Аватар"
PHOTO = "portrait.png"


def clipboard_targets(world):
    """The forms the clipboard's owner offers, as the desktop asks for them; none while
    nobody owns it."""
    result = subprocess.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"],
                            env=world.env, capture_output=True, text=True, timeout=10)
    return result.stdout.split() if result.returncode == 0 else []


def run(world):
    world.start_standin()
    alice, = world.start_signed_in("alice")
    pictures = os.path.join(alice.env["HOME"], "Pictures")
    os.makedirs(pictures, exist_ok=True)
    path = os.path.join(pictures, PHOTO)
    with open(path, "wb") as out:
        out.write(png_picture(320, 320, (40, 120, 200)))

    alice.open_page(SETTINGS)
    choose(alice, "Профиль", buttons=UPPER[0], anchors=UPPER[1])
    alice.wait_text("Ваш SIP-ID аккаунт")
    # Without a photo the avatar asks for one at once; with one it offers a menu.
    alice.click(AVATAR)
    pick_file(alice, path)
    alice.click(AVATAR)
    show = wait_for(lambda: next(iter(alice.find_all("Показать", role="menu item")), None),
                    "the avatar's menu once her photo is on the service")
    alice.click_at(show)

    # The buttons over the picture show while the pointer is on it: the picture is in the
    # middle of her window.
    window = wait_for(lambda: next((w for w in alice.find_all(APP, role="frame", contains=True)), None),
                      "alice's window")
    x, y = window.center()
    world.xdotool("mousemove", str(x), str(y))
    copy = alice.find("Копировать изображение", role="push button")
    alice.click_at(copy)
    alice.find_in_window(APP, "Изображение скопировано")
    targets = wait_for(lambda: clipboard_targets(world) or None, "the clipboard owned")
    if "image/png" not in targets:
        raise ScenarioFailed(f"the clipboard offers no picture: {targets}")
