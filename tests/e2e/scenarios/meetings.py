"""alice opens Встречи: the stand-in's two conference rooms are listed; a search typed in the
wrong keyboard layout leaves only the planning room, whose card shows its number; the meeting
link dialog gets an https link to the stand-in's meeting host. A call-back ordered for the
planning room opens the order dialog with the room's number, and the operator's answer comes
back. She starts an audio conference
with bob and carol picked from the employees' numbers and one number typed in: the call-card
manager gets the three numbers once each. "Начать видеовстречу" hands the stand-in's https
link to the video-call manager. bob's contact card lists the demo calls with him."""

import re

from harness import wait_for
from names import RAIL_CONTACTS

RAIL_MEETINGS = "Встречи"
SEARCH = "Поиск"
SCHEDULE_MEETING = "Запланировать видеовстречу"
START_MEETING = "Начать видеовстречу"
START_AUDIO = "Начать аудиоконференцию"
LINK_FIELD = "Ссылка на видеовстречу"
PARTICIPANT_SEARCH = "Имя, телефон или SIP"
ADD_BY_NUMBER = "Добавить по номеру"
PLANNING = "Планёрка"
BOARD = "Board room"
BOB = "Bob Baker"
BOB_NUMBER = "74950000002"
CAROL = "Carol Cooper"
CAROL_NUMBER = "74950000003"
TYPED_NUMBER = "74950000009"
RECENT_CALLS = "История вызовов"
PLANNING_NUMBER = "7001"
ORDER_CALLBACK = "Заказать обратный звонок"
CALLBACK_OTHER = "Абонент"
CALLBACK_ORDER = "Заказать звонок"
CALLBACK_ORDERED = "Вы заказали обратный звонок на номер"
# The keys of "план" with the Latin layout active.
PLANNING_WRONG_LAYOUT = "gkfy"


def pick(client, name):
    """Ticks the participant row of the person's number in the open dialog."""
    row = wait_for(lambda: next(iter(client.find_all(name, "check box", contains=True)), None),
                   f"the participant row of {name}")
    client.click(row.name, role="check box")


def run(world):
    world.start_standin()
    alice = world.start_client("alice")
    alice.click(RAIL_MEETINGS)
    alice.find(PLANNING, role="list item")
    alice.find(BOARD, role="list item")
    # The video-meeting promotion shows on a first visit until closed by hand.
    alice.click_at(alice.find("Понятно", role="push button"))

    alice.type_into(SEARCH, PLANNING_WRONG_LAYOUT)
    wait_for(lambda: not alice.find_all(BOARD, role="list item"),
             "the search to leave only the planning room")
    alice.find(PLANNING, role="list item")
    alice.wait_text("7001")
    alice.right_click_at(alice.find(PLANNING, role="list item"))
    alice.click(ORDER_CALLBACK, role="menu item")
    wait_for(lambda: any(f.text() == PLANNING_NUMBER
                         for f in alice.find_all(CALLBACK_OTHER, role="text")),
             "the order dialog with the room's number")
    alice.click(CALLBACK_ORDER)
    alice.wait_text(CALLBACK_ORDERED)
    alice.click("OK")
    alice.type_into(SEARCH, "")
    alice.find(BOARD, role="list item")

    alice.click(SCHEDULE_MEETING)

    def link_shown():
        for field in alice.find_all(LINK_FIELD, role="text"):
            if field.text().startswith("https://"):
                return field
        return None

    link = wait_for(link_shown, "the meeting link from the stand-in").text()
    alice.press_keys("Escape")
    wait_for(lambda: not alice.find_all(LINK_FIELD, role="text"), "the link dialog to close")

    # Two employees from the list and a typed number; each is dialled once.
    alice.click(START_AUDIO)
    pick(alice, BOB)
    pick(alice, CAROL)
    alice.type_into(PARTICIPANT_SEARCH, TYPED_NUMBER)
    alice.click(ADD_BY_NUMBER)
    alice.click("Позвонить 4/8")

    def conference_logged():
        lines = [l for l in alice.log_text().splitlines() if "MakeAudioConferenceCall:" in l]
        return lines[-1] if lines else None

    line = wait_for(conference_logged, "the conference to reach the call-card manager")
    for number in (BOB_NUMBER, CAROL_NUMBER, TYPED_NUMBER):
        if line.count(number) != 1:
            raise AssertionError(f"{number} not dialled once: {line}")

    # A new meeting opens at once through the video-call manager, on the meeting host.
    host = re.match(r"https://([^/]+)/", link).group(1)
    opened_before = alice.log_text().count("Opening VCS link: https://" + host)
    alice.click(START_MEETING)
    wait_for(lambda: alice.log_text().count("Opening VCS link: https://" + host) > opened_before
             or None, "the video-call manager to open the new meeting's link")

    # bob's card: the answered and the recorded demo calls.
    alice.click(RAIL_CONTACTS)
    alice.click_at(alice.find(BOB, role="list item"))
    alice.find(RECENT_CALLS)
    wait_for(lambda: alice.find_all("Входящий", role="list item", contains=True)
             and alice.find_all("Исходящий", role="list item", contains=True),
             "the incoming and the outgoing demo call with bob on his card")
