"""alice opens Настройки. On Звонки an invalid SIP port keeps her on the page when she
chooses another one; Отмена brings the stored port back and the other page opens. On Сетевое
подключение a proxy without a port keeps her there too, and Отмена turns the proxy back off.
On Звук she is told that no sound server runs, unchecks OPUS and her SIP core switches the
codec off. Профиль shows her card and takes her new status; Настройки телефонии lists her
number among the lines that take her calls."""

import os
import re

from harness import ScenarioFailed, wait_for

SETTINGS = "Настройки"
# The sidebar's choosers are rows of a list to the accessibility interface.
CHOOSER = "list item"
ERROR_TEXT = "Некоторые поля заполнены неверными данными. Укажите корректные"
OPUS_OFF = re.compile(r"SipSettingsApplier: set priority for codec opus[^:\n]*: 0", re.I)


def reveal(client, name, role, anchors, buttons=("5", "5", "4", "4")):
    """The control, once shown: the list or page under the first shown of `anchors` is
    scrolled until it is (the window may be too low to show everything at once)."""
    for button in (None,) + tuple(buttons):
        if button:
            anchor = next((found for found in (client.find_all(a) for a in anchors) if found),
                          None)
            if anchor:
                client.wheel(anchor[0], button)
        try:
            return wait_for(lambda: next(iter(client.find_all(name, role)), None),
                            f"{role} '{name}'", 5)
        except ScenarioFailed:
            continue
    raise ScenarioFailed(f"no {role} '{name}' shown in {client.person}'s window")


SOUND_PAGE = ("Микрофон", "Автоматическая регулировка уровня микрофона",
              "Автоматически использовать подключенные гарнитуры", "G.729")
CALLS_PAGE = ("Автоматически переключать фокус при входящем звонке", "Входящие вызовы во время "
              "активного звонка", "Автоподнятие трубки", "Внешний телефон", "Назад", "АТС",
              "Использовать STUN", "Локальный порт для SIP", "UDP keep-alive интервал",
              "RTP порты")


CHOOSERS = ("Основные", "Звонки", "Видео", "Звук", "Справка", "О приложении")
# Choosers only the sidebar shows (the rail has its own "Звонки"), to scroll it back up.
UPPER = (("4", "4", "4"), ("Видео", "Звук", "Уведомления"))


def choose(client, page, opens=True, buttons=("5", "5"), anchors=CHOOSERS):
    """Clicks the page's chooser, scrolling the sidebar to it (down unless told): a low
    window's sidebar holds more choosers than it shows."""
    chooser = reveal(client, page, CHOOSER, anchors, buttons)
    client.click_at(chooser)
    if opens:
        wait_for(lambda: is_open(chooser), f"the page '{page}' open")
    return chooser


def is_open(control):
    """A chooser's page is open, a switch on."""
    control.acc.clear_cache()
    return "checked" in control.states()


def opus_switched_off(client):
    return len(OPUS_OFF.findall(client.log_text()))


def refused_then_cancelled(client, leave_to):
    """Another page is refused while the open one holds invalid input; Отмена rolls it back
    and the page can then be left."""
    chooser = choose(client, leave_to, opens=False)
    client.wait_text(ERROR_TEXT)
    assert not is_open(chooser), f"'{leave_to}' opened over invalid input"
    client.click("Отмена")
    wait_for(lambda: not client.find_all(ERROR_TEXT), "the error dialog to close")
    choose(client, leave_to)


def open_calls_advanced(client):
    """Opens Звонки with its advanced part."""
    choose(client, "Звонки")
    client.click_at(reveal(client, "Дополнительно", None, CALLS_PAGE))


def run(world):
    world.start_standin()
    alice, = world.start_signed_in("alice")
    alice.open_page(SETTINGS)

    # Calls: an invalid port keeps her there until cancelled.
    open_calls_advanced(alice)
    alice.click_at(reveal(alice, "Статический", "radio button", CALLS_PAGE))
    stored = alice.find("Статический порт", role="text").text()
    alice.type_into("Статический порт", "80")
    alice.wait_text("Локальный порт для SIP должен быть в пределах 1024 - 65535.")
    refused_then_cancelled(alice, "Основные")
    open_calls_advanced(alice)
    reveal(alice, "Статический порт", "text", CALLS_PAGE)
    wait_for(lambda: alice.find("Статический порт", role="text").text() == stored,
             "the stored port back on the Calls page")

    # Network: a proxy without a port.
    choose(alice, "Сетевое подключение")
    alice.click_at(alice.find("Использовать прокси-сервер"))
    alice.type_into("Адрес:", "127.0.0.1", role="text")
    refused_then_cancelled(alice, "Справка")
    choose(alice, "Сетевое подключение")
    proxy = alice.find("Использовать прокси-сервер")
    wait_for(lambda: not is_open(proxy), "the proxy switched off again")

    # Sound: OPUS off reaches the SIP core.
    before = opus_switched_off(alice)
    choose(alice, "Звук")
    # The run's private runtime folder has no sound server: the page says so in place of
    # the system levels.
    if "PULSE_SERVER" not in os.environ:
        alice.wait_text("Звуковой сервер системы не запущен")
    opus = reveal(alice, "OPUS", "check box", SOUND_PAGE, ("5", "5", "5"))
    alice.click_at(opus)
    wait_for(lambda: opus_switched_off(alice) > before, "OPUS switched off in alice's SIP core")

    # Profile: her card, and away as her new status.
    choose(alice, "Профиль", buttons=UPPER[0], anchors=UPPER[1])
    # The SIP account's row shows only with her card read.
    alice.wait_text("Ваш SIP-ID аккаунт")
    alice.click_at(alice.find("Статус", role="push button", contains=True))
    alice.click_at(alice.find("Отошел", role="menu item"))
    alice.find("Статус: Отошел", role="push button")

    # Telephony: her number takes her calls.
    choose(alice, "Настройки телефонии", buttons=UPPER[0], anchors=UPPER[1])
    alice.find("74950000001", role="check box")
