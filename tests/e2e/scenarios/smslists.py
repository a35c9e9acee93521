"""alice, allowed to send SMS mailings, opens SMS-рассылки with no list yet: the welcome screen
offers the first one. The wizard takes three numbers from a CSV file in her home folder,
picked in the file dialog that opens there, which she then edits as text (typed one a line),
a name and a first message; the new list opens with the message, whose counters follow the
stand-in's delivery events. Its results show two numbers delivered and one lost, and
resending the lost one marks it "Отправляется"."""

import os

from harness import pick_file, wait_for

RAIL_SMS = "SMS-рассылки"
NUMBERS = ["+7 916 123-45-67", "8 903 111 22 33", "79261234567"]
LIST_NAME = "March clients"
FIRST_MESSAGE = "Sale: 10% off till Friday"
LOST = "+7 926 123-45-67"


def run(world):
    world.start_standin()
    alice = world.start_client("alice")
    alice.click(RAIL_SMS)

    alice.click("Создать рассылку")
    # The numbers come from a file first, in the forms people write them, kept in her home
    # folder, where the file dialog opens: it lists the file at once.
    csv = os.path.join(alice.env["HOME"], "clients.csv")
    with open(csv, "w", encoding="utf-8") as out:
        out.write("\n".join(NUMBERS) + "\n")
    alice.click("Загрузить из файла")
    alice.find(os.path.basename(csv), role="label", timeout=20)
    pick_file(alice, csv)
    alice.find(f"{len(NUMBERS)}/100", timeout=10)
    alice.find("+7 926 123-45-67", timeout=10)
    # Edited as text, they are typed again one a line.
    alice.click("+ Добавить и отредактировать номера")
    alice.type_into("Список номеров", NUMBERS[0], role="text")
    for number in NUMBERS[1:]:
        alice.press_keys("Return")
        world.xdotool("type", "--delay", "5", "--", number)
    # The editor counts its lines against the limit.
    alice.find(f"{len(NUMBERS)}/100", timeout=10)
    alice.click("Добавить")
    alice.find("+7 903 111-22-33")
    alice.click("Далее")
    alice.type_into("Название рассылки", LIST_NAME, role="text")
    alice.type_into("Текст сообщения", FIRST_MESSAGE, role="text")
    alice.click("Готово")

    alice.wait_text(LIST_NAME)
    alice.wait_text(FIRST_MESSAGE)
    # The stand-in delivers in steps: two numbers arrive, the third is lost.
    alice.wait_text("Доставлено: 2", timeout=60)
    alice.wait_text("Ошибки: 1", timeout=60)

    alice.click("Посмотреть статус")
    lost = alice.find(f"{LOST} Не доставлено", timeout=60)
    alice.find("+7 916 123-45-67 Доставлено")
    # The resend link shows under the pointer.
    alice.click_at(lost)
    alice.click("Повторить")
    alice.find(f"{LOST} Отправляется", timeout=10)
