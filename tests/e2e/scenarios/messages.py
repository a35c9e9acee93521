"""alice writes to bob in their chat; bob, who has the chat open, reads the message there;
alice's bubble turns "Просмотрено"; bob reacts with a thumbs-up and alice sees the chip
"👍 1" under her message. Needs the chats tab to host the conversation view (objectName
"conversationView"); until then the scenario is not registered."""

from harness import ScenarioFailed, wait_for
from names import RAIL_BUTTONS

CHATS = RAIL_BUTTONS[0]
TEXT = "Bob, the draft is ready"


def open_chat(client, title):
    client.open_page(CHATS)
    client.click_at(client.find_row(title))
    client.find("Сообщения", role="list")


def run(world):
    world.start_standin()
    alice = world.start_client("alice")
    bob = world.start_client("bob")
    open_chat(alice, "Bob Baker")
    open_chat(bob, "Alice Archer")

    alice.type_into("Текст сообщения", TEXT + "\n")
    # Bob reads it in the open conversation: the view marks it seen.
    bubble = bob.find("Alice Archer: " + TEXT, contains=True)
    mine = alice.find("Вы: " + TEXT, contains=True)
    wait_for(lambda: alice.find_all("Просмотрено") or None, "alice's message to turn seen")

    bob.click_at(bob.find("Поставить реакцию"))
    wait_for(lambda: alice.find_all("👍 1") or None, "the reaction on alice's side")
    if not bubble or not mine:
        raise ScenarioFailed("the bubbles are not there")
