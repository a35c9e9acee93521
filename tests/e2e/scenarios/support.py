"""alice opens Настройки, then Написать в поддержку, and writes a new ticket: a topic, a
category and her question. The stand-in's support desk receives it and its number shows; the
desk's answer arrives a moment later with a file, which she downloads. Back on her chats,
the desk writes again: its notice names the ticket, and a click on it opens the ticket."""

from harness import wait_for
from names import RAIL_BUTTONS
from scenarios.settings import choose, SETTINGS

QUESTION = "No sound on calls since this morning"
ANSWER = "Здравствуйте! Мы проверили настройки"
FOLLOW_UP = "Did the restart help?"
NOTICE_TITLE = "Техническая поддержка"
NOTICE_TEXT = "Пришло обновление по заявке "


def run(world):
    world.start_standin()
    alice, = world.start_signed_in("alice")
    alice.open_page(SETTINGS)
    choose(alice, "Написать в поддержку")

    alice.click("Новая заявка")
    alice.wait_text("С чем связан ваш вопрос?")
    alice.click("Техническая поддержка")
    alice.wait_text("Уточните тему вопроса:")
    alice.click("Качество связи")
    alice.type_into("Сообщение", QUESTION, role="text")
    alice.click("Отправить")

    def received():
        tickets = world.standin_route("/support/tickets?person=alice")
        return next((t for t in tickets if QUESTION in t.get("message", "")), None)

    ticket = wait_for(received, "the ticket at the stand-in's support desk")
    alice.wait_text("Заявка " + ticket["number"])
    alice.wait_text(ANSWER, timeout=30)
    alice.click_at(alice.find("answer.txt", contains=True))

    def downloaded():
        return any("✓" in control.name
                   for control in alice.find_all("answer.txt", contains=True))

    wait_for(downloaded, "the answer's file downloaded")

    # Away from the ticket, the desk writes again: the notice opens the ticket.
    alice.click("Назад")
    alice.open_page(RAIL_BUTTONS[0])
    world.standin_route("/support/reply",
                        {"person": "alice", "ticket": ticket["requestId"], "text": FOLLOW_UP})
    notice = alice.find_in_window(NOTICE_TITLE, NOTICE_TEXT + ticket["number"])
    alice.click_at(notice)
    alice.wait_text(FOLLOW_UP)
    alice.find("Заявка " + ticket["number"])
