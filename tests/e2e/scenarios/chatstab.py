"""alice, bob and carol signed in. alice owns the group "Lunch" with bob (made on another
device of hers); from its information page she adds carol, and the group comes to carol's
chats. A click on bob's row there opens his contact card. In bob's chat she starts a video
call from the header, and the meeting opens in the browser. Many messages later in "Team",
the search finds the first one: opening it scrolls the chat back to it and marks it. The
support row lists the ticket she writes there. Last, she writes to carol in a new chat
without sending; another chat opened and a restart of her client later, carol's chat is
still in the list with the unsent text."""

from harness import ScenarioFailed, wait_for
from names import RAIL_BUTTONS
from scenarios.chat import row, open_info
from scenarios.messageactions import enlarge, focus_composer, type_text

CHATS = RAIL_BUTTONS[0]
TEAM = "Team"
LUNCH = "Lunch"
BOB = "Bob Baker"
CAROL = "Carol Cooper"
CARD = "История вызовов"
# Latin: this X server's keyboard map has no Cyrillic letters for xdotool to type.
OLD_TEXT = "The quarterly plan is in the shared folder"
SEARCHED = "quarterly"
DRAFT = "See you at ten tomorrow"
QUESTION = "The support row lists this question"
SUPPORT = "Поддержка"


def vcs_links_opened(client):
    return client.log_text().count("Opening VCS link: ")


def run(world):
    world.start_standin()
    alice, bob, carol = world.start_signed_in("alice", "bob", "carol")
    # Tall enough for a group's members below its settings on the information page.
    enlarge(alice)
    for client in (alice, carol):
        client.open_page(CHATS)
        row(client, TEAM + ", ")

    # A group of alice and bob: carol joins it from its information page.
    world.standin_route("/chat/group", {
        "chat": "c-lunch", "topic": LUNCH, "owner": world.person("alice")["account"],
        "members": [world.person("bob")["account"]]})
    open_info(alice, LUNCH, LUNCH)
    if [m for m in alice.find_all(CAROL, role="list item")]:
        raise ScenarioFailed("carol is a member of Lunch before alice added her")
    alice.click("Добавить участников", role="list item")
    alice.click(CAROL, role="list item")
    alice.click("Добавить")
    wait_for(lambda: alice.find_all(CAROL, role="list item", showing=False) or None,
             "carol among Lunch's members on alice's information page")
    row(carol, LUNCH)

    # A member's row opens the person's card.
    alice.press_keys("Escape")
    alice.click_at(wait_for(lambda: next(iter(alice.find_all(BOB, role="list item")), None),
                            "bob among Lunch's members"))
    alice.find(CARD)
    alice.find(BOB, contains=True)

    # A video call from bob's chat: the meeting opens in the browser.
    world.standin_route("/chat/post", {
        "to": world.person("alice")["account"], "sender": world.person("bob")["account"],
        "text": "Call me when you can"})
    alice.open_page(CHATS)
    alice.click_at(row(alice, BOB + ", "))
    opened = vcs_links_opened(alice)
    alice.click("Видеозвонок")
    wait_for(lambda: vcs_links_opened(alice) > opened or None,
             "the meeting of the video call to open in alice's browser")

    # An old message found by the search: its chat scrolls back to it and marks it.
    bob_account = world.person("bob")["account"]
    world.standin_route("/chat/post", {"chat": "c-team", "sender": bob_account, "text": OLD_TEXT})
    for number in range(40):
        world.standin_route("/chat/post", {
            "chat": "c-team", "sender": bob_account, "text": f"Later news number {number}"})
    alice.click_at(row(alice, TEAM + ", "))
    alice.find("Later news number 39", contains=True)
    if [c for c in alice.find_all(OLD_TEXT, contains=True) if c.showing()]:
        raise ScenarioFailed("the old message is in view before the search")
    alice.type_into("Поиск", SEARCHED, role="text")
    found = wait_for(lambda: next((r for r in alice.find_all(TEAM, role="list item")
                                   if OLD_TEXT in (r.description or "")), None),
                     "the old message among the search results")
    alice.click_at(found)
    mark = alice.find("Найденное сообщение")
    if OLD_TEXT not in (mark.description or ""):
        raise ScenarioFailed(f"the mark is over another message: {mark.description!r}")
    alice.find(OLD_TEXT, contains=True)
    alice.type_into("Поиск", "", role="text")

    # The support row lists the tickets written there.
    alice.click_at(row(alice, SUPPORT))
    alice.click("Новая заявка")
    alice.wait_text("С чем связан ваш вопрос?")
    alice.click("Техническая поддержка")
    alice.wait_text("Уточните тему вопроса:")
    alice.click("Качество связи")
    alice.type_into("Сообщение", QUESTION, role="text")
    alice.click("Отправить")
    ticket = wait_for(lambda: next((t for t in world.standin_route("/support/tickets?person=alice")
                                    if QUESTION in t.get("message", "")), None),
                      "the ticket at the stand-in's support desk")
    alice.wait_text("Заявка " + ticket["number"])
    alice.click("Назад")
    alice.find_row(ticket["number"])

    # A new chat with carol holding only an unsent text stays, with the text, when another
    # chat is opened and after a restart.
    alice.click("Создать чат")
    alice.click("Новый чат", role="menu item")
    alice.click(CAROL, role="list item")
    alice.click("Далее")
    focus_composer(alice)
    type_text(alice, DRAFT)
    alice.click_at(row(alice, TEAM + ", "))
    row(alice, CAROL + ", " + DRAFT)
    world.restart_client(alice)
    alice.wait_signed_in()
    alice.open_page(CHATS)
    row(alice, CAROL + ", " + DRAFT)
