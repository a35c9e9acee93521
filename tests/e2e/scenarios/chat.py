"""alice and bob signed in; bob writes to alice: her row of bob rises above "Team" with its
unread count and his text. She opens the information page of "Team" from the open chat's
header and sees its members there; back in the list, opening bob's chat clears its count.
Then she makes a group with bob and carol, and it comes first in bob's chats; she makes bob
an administrator of it, and his information page of the group says so. alice finds carol's
public channel under the company's chats of the search and subscribes: what carol posts then
reaches her list. Last, bob's client quits and alice's row of bob stops saying he is
online."""

from harness import ScenarioFailed, wait_for
from names import RAIL_BUTTONS

CHATS = RAIL_BUTTONS[0]
TEAM = "Team"
TEXT = "Алиса, есть минута?"
BACK = "Назад"
BOB = "Bob Baker"
CAROL = "Carol Cooper"
# Latin: this X server's keyboard map has no Cyrillic letters for xdotool to type.
PROJECT = "Project"
ONLINE = "В сети"
NEWS = "Carol's news"
NEWS_TEXT = "Lunch is at one today."


# A chat row is a list item named "title[, unread count][, last message]".
ROW_ROLES = ("list item",)


def rows(client, text):
    return [c for c in client.find_all(text, contains=True) if c.role in ROW_ROLES]


def row(client, text):
    return wait_for(lambda: next(iter(rows(client, text)), None),
                    f"a chat row with '{text}' in {client.person}'s window")


def row_top(client, text):
    found = rows(client, text)
    return found[0].center()[1] if found else None


def open_info(client, chat, row_text):
    """Opens the chat by its row and its information page through the header's title."""
    client.click_at(row(client, row_text))
    # The header's title is the topmost label of that name (the open chat names itself below).
    title = wait_for(lambda: min(client.find_all(chat, role="label"),
                                 key=lambda label: label.center()[1], default=None),
                     f"{chat}'s title in {client.person}'s header")
    client.click_at(title)
    client.find("О чате")


def run(world):
    world.start_standin()
    alice, bob = world.start_signed_in("alice", "bob")
    alice.open_page(CHATS)
    row(alice, TEAM + ", ")

    world.standin_route("/chat/post", {
        "to": world.person("alice")["account"], "sender": world.person("bob")["account"],
        "text": TEXT})
    # The row names the chat, its unread count and the last message.
    # A one-to-one chat is named after the other person.
    row(alice, BOB + ", 1, " + TEXT)
    bob_name = BOB
    wait_for(lambda: (lambda b, t: b is not None and t is not None and b < t)(
        row_top(alice, bob_name + ","), row_top(alice, TEAM + ", ")) or None,
        "bob's row above Team")

    # Team's information from the open chat's header.
    open_info(alice, TEAM, TEAM + ", ")
    alice.find(BACK, role="push button")
    alice.find("Участники")
    if not [m for m in alice.find_all(BOB, contains=True) if m.role == "list item"]:
        raise ScenarioFailed("bob is not among Team's members on its information page")
    alice.click(BACK)
    wait_for(lambda: not alice.find_all("Участники") or None, "the information page to close")

    # Last, as it needs the message view to mark the message seen.
    alice.click_at(row(alice, bob_name + ", "))
    wait_for(lambda: [r for r in rows(alice, bob_name + ", ")
                      if r.name == bob_name + ", " + TEXT] or None,
             "the unread count of bob's row to clear")

    # A new group with two colleagues: it tops the list of a member.
    bob.open_page(CHATS)
    row(bob, TEAM + ", ")
    alice.click("Создать чат")
    alice.click("Новый чат", role="menu item")
    for person in (BOB, CAROL):
        alice.click(person, role="list item")
    alice.click("Далее")
    alice.type_into("Название чата", PROJECT)
    alice.click("Создать")
    row(bob, PROJECT)
    wait_for(lambda: (lambda p, t: p is not None and t is not None and p < t)(
        row_top(bob, PROJECT), row_top(bob, TEAM + ", ")) or None,
        "the new group above Team in bob's chats")

    # alice makes bob an administrator of the group; his information page says so.
    open_info(alice, PROJECT, PROJECT)
    member = wait_for(lambda: next(iter(alice.find_all(BOB, role="list item")), None),
                      "bob among the group's members")
    # A member's actions show while the pointer is over the row.
    alice.hover(member)
    more = wait_for(lambda: min(alice.find_all("Ещё", role="push button"),
                                key=lambda b: abs(b.center()[1] - member.center()[1]),
                                default=None), "the actions of bob's member row")
    alice.to_front()
    alice.click_at(more)
    alice.click("Назначить администратором", role="menu item")
    open_info(bob, PROJECT, PROJECT)
    wait_for(lambda: [m for m in bob.find_all(role="list item")
                      if m.name in (BOB, "Вы") and m.description == "Администратор"] or None,
             "bob shown as an administrator on his information page")

    # carol's public channel, found by the company search; alice is not in it yet.
    # Only the company's chats list a chat she is not in: her own chats and people do not.
    alice.type_into("Поиск", "news", role="text")
    alice.find("Поиск по компании", role="label")
    alice.click_at(row(alice, NEWS))
    alice.click("Подписаться")
    # Back to her chats: the search stays until she clears it with its own button.
    alice.click("Очистить поиск", role="push button")
    # Subscribed: what carol posts now reaches alice.
    world.standin_route("/chat/post", {
        "chat": "c-carol-news", "sender": world.person("carol")["account"], "text": NEWS_TEXT})
    # Seen or not, the row ends with carol's text.
    wait_for(lambda: [r for r in rows(alice, NEWS + ", ") if r.name.endswith(NEWS_TEXT)] or None,
             "carol's post in alice's row of the channel")

    # bob's client goes: his row in alice's list no longer says he is online.
    wait_for(lambda: [r for r in rows(alice, bob_name + ", ") if r.description == ONLINE] or None,
             "alice's row of bob to say he is online")
    bob.process.stop()
    wait_for(lambda: [r for r in rows(alice, bob_name + ", ")
                      if r.description and r.description != ONLINE] or None,
             "alice's row of bob to say he is offline", 90)
