"""alice opens Автосекретарь, confirms the welcome page and adds a rule; she sets it to
working days 09:00-18:00, forwarding to a number and an SMS notice, and applies. A client
started afresh loads the rule from the stand-in as she left it. Her rule's switch saves at
once: nothing waits for Apply, and the client reopened shows the rule switched. Before that
she forwards the rule to bob, picked among her colleagues, and the client reopened shows him.
Last, she uploads a greeting from an audio file, picked in the file dialog, and it joins her
personal greetings."""

import os
import shutil

from harness import ScenarioFailed, pick_file, wait_for, write_tone

RAIL = "Автосекретарь"
WELCOME_OK = "Понятно"
ADD_RULE = "Добавить правило"
NEW_RULE = "Правило 1"
ANY_TIME = "В любое время"
WORKING_DAYS = "Рабочие дни"
ACTION = "Выполнить действие"
FORWARD_NUMBER = "Номер для переадресации"
SMS = "SMS"
SMS_NUMBER = "Номер телефона"
APPLY = "Применить"
SCHEDULE_TEXT = "Рабочие дни 09:00-18:00"
SWITCH = "Включить правило "
TO_EMPLOYEE = "Переадресовать на сотрудника"
EMPLOYEE = "Сотрудник"
BOB = "Bob Baker"


def open_tab(client):
    client.click(RAIL)
    # The welcome page shows until a profile has confirmed it once.
    wait_for(lambda: client.find_all(WELCOME_OK, role="push button")
             or client.find_all("Рабочее время", role="list item"), "the auto-attendant tab")
    if client.find_all(WELCOME_OK, role="push button"):
        client.click(WELCOME_OK)
    client.find("Рабочее время", role="list item")


def select_rule(client, name):
    client.click_at(client.find(name, role="list item"))


def scroll_card(client):
    """Scrolls the rule card to its end, where the notices and the buttons are."""
    client.wheel(client.find(ACTION, role="combo box"), "5")


def run(world):
    world.start_standin()
    alice = world.start_client("alice")
    open_tab(alice)

    alice.click(ADD_RULE)
    select_rule(alice, NEW_RULE)
    alice.click_at(alice.find(ANY_TIME, role="label"))
    alice.click("Добавить")
    alice.click(WORKING_DAYS, role="menu item")
    alice.type_into("Начало " + WORKING_DAYS, "09:00")
    alice.type_into("Конец " + WORKING_DAYS, "18:00")
    alice.click("Сохранить")
    alice.wait_text(SCHEDULE_TEXT)

    alice.click(ACTION, role="combo box")
    alice.press_keys("Down", "Down", "Down", "Down", "Return")
    scroll_card(alice)
    alice.type_into(FORWARD_NUMBER, "+74951234567")
    alice.click(SMS, role="check box")
    alice.type_into(SMS_NUMBER, "79161234567")
    scroll_card(alice)
    alice.click(APPLY)
    wait_for(lambda: not alice.find_all(APPLY, role="push button"), "the rule to be saved")

    # A fresh client of alice's: what it shows comes from the stand-in alone.
    alice.process.stop()
    home = os.path.join(world.folder, "people", "alice")
    shutil.move(home, home + "-before")
    alice = world.start_client("alice")
    open_tab(alice)
    select_rule(alice, NEW_RULE)
    alice.wait_text(SCHEDULE_TEXT)
    scroll_card(alice)
    wait_for(lambda: alice.find(FORWARD_NUMBER, role="text").text() == "+74951234567",
             "the forwarding number")
    wait_for(lambda: alice.find(SMS_NUMBER, role="text").text() == "79161234567",
             "the SMS number")

    # Forwarding to a colleague: bob, picked in the employee picker.
    alice.click(ACTION, role="combo box")
    alice.click_at(alice.find(TO_EMPLOYEE, role=None))
    picker = alice.find(EMPLOYEE, role="combo box")
    alice.click_at(picker)
    alice.click_at(alice.find(BOB, role=None))
    wait_for(lambda: picker.description == BOB, "bob in the employee picker")
    scroll_card(alice)
    alice.click(APPLY)
    wait_for(lambda: not alice.find_all(APPLY, role="push button"), "the rule to be saved")

    # The switch saves the rule's state alone, at once.
    switch = alice.find(SWITCH + NEW_RULE, role=None)
    was_on = "checked" in switch.states()
    alice.click_at(switch)
    wait_for(lambda: ("checked" in switch.states()) != was_on, "the switch to turn")
    if alice.find_all(APPLY, role="push button"):
        raise ScenarioFailed("the switch left an edit waiting for Apply")
    alice = world.restart_client(alice)
    open_tab(alice)
    wait_for(lambda: ("checked" in alice.find(SWITCH + NEW_RULE, role=None).states())
             != was_on, "the switched rule after a restart")
    select_rule(alice, NEW_RULE)
    wait_for(lambda: alice.find(EMPLOYEE, role="combo box").description == BOB,
             "bob as the rule's colleague after a restart")

    # A greeting from a file (8 kHz, 16 bit, mono, as the dialog asks) joins the personal ones.
    greeting = os.path.join(world.folder, "Greeting.wav")
    write_tone(greeting, 440, 1.0)
    # A switched-off rule's card takes no clicks: the greetings open from a rule that is on.
    select_rule(alice, "Рабочее время")
    alice.click_at(alice.find("Изменить/добавить", role="label"))
    alice.click("Добавить приветствие")
    alice.click("Загрузить", role="menu item")
    alice.click("Выбрать")
    pick_file(alice, greeting)
    # The upload's notice lasts 5 s, which a look at the window on a loaded machine can miss;
    # the dialog going back from "Загрузка..." to its "Выбрать" page (an error page has no such
    # button) says the same.
    wait_for(lambda: alice.first("Аудио запись загружена", contains=True)
             or (not alice.first("Загрузка...") and alice.first("Выбрать", role="push button")),
             "the greeting uploaded in alice's window", 60)
    # The dialog stays for another file; closed, it shows the list the greeting joined, under
    # its file's name (the upload gives no other).
    alice.click("Закрыть")
    greetings = alice.find("Личные приветствия", role="list")
    wait_for(lambda: any(row.name == "Greeting.wav"
                         for row in alice.walk(root=greetings.acc, showing_only=True)),
             "the uploaded greeting among alice's personal ones")
