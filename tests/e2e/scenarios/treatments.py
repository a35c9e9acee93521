"""A customer writes to the contact centre from Telegram: alice and bob, its operators, both
see the inquiry under "Входящие" with its source's caption. alice takes it over with "Взять в
работу": it moves to her "В работе" and leaves bob's lists. She answers it there, and the
stand-in receives her answer."""

import urllib.parse

from harness import ScenarioFailed, wait_for

TREATMENTS = "Обращения"
INCOMING = "Входящие"
IN_WORK = "В работе"
TAKE_OVER = "Взять в работу"
CUSTOMER = "Oleg Smirnov"
QUESTION = "Hi, my parcel is late"
# Latin: this X server's keyboard map has no Cyrillic letters for xdotool to type.
ANSWER = "Your order leaves today"
# A row is named "<customer>, Обращение через <source>[, unread count][, last message]";
# the service tells no customer's name here, so the row is known by the source and question.
SOURCE = "Обращение через Telegram"
ROW_ROLES = ("list item",)


def rows(client):
    return [c for c in client.find_all(QUESTION, contains=True)
            if c.role in ROW_ROLES and SOURCE in c.name]


def row(client):
    return wait_for(lambda: next(iter(rows(client)), None),
                    f"the inquiry's row in {client.person}'s list")


def sub_list(client, caption):
    """Switches to a sub-list by its tab, named by its caption without the count."""
    client.to_front()
    client.click_at(client.find(caption, role="page tab"))


def run(world):
    world.start_standin()
    alice, bob = world.start_signed_in("alice", "bob")
    chat = world.standin_route("/chat/inquiry", {
        "customer": CUSTOMER, "source": "tg", "text": QUESTION})["chat"]
    if not chat:
        raise ScenarioFailed("the stand-in made no inquiry")

    for client in (alice, bob):
        client.open_page(TREATMENTS)
        sub_list(client, INCOMING)
        row(client)

    alice.to_front()
    alice.click_at(row(alice))
    alice.click(TAKE_OVER)
    # Hers alone: it leaves her incoming list and the other operator's lists.
    wait_for(lambda: not rows(alice) or None, "the inquiry gone from alice's incoming list")
    wait_for(lambda: not rows(bob) or None, "the inquiry gone from bob's incoming list")
    sub_list(bob, IN_WORK)
    wait_for(lambda: not rows(bob) or None, "the inquiry kept out of bob's list in work")
    sub_list(alice, IN_WORK)
    alice.click_at(row(alice))

    alice.click_at(alice.find("Текст сообщения"))
    alice.world.xdotool("type", "--delay", "5", "--", ANSWER)
    alice.click_at(alice.find("Отправить", role="push button"))
    path = "/chat/inquiry?chat=" + urllib.parse.quote(chat)
    account = world.person("alice")["account"]
    wait_for(lambda: any(a.get("sender") == account and a.get("text") == ANSWER
                         for a in world.standin_route(path)) or None,
             "alice's answer at the stand-in")
