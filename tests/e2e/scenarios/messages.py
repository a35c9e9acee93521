"""alice writes in the team chat; bob, who has the chat open, reads the message there; he
reacts to it with a thumbs-up and alice sees the chip "👍 1" under her own bubble, which now
reads as seen. alice then mentions bob, picked from the members her "@" lists, and bob reads
the mention."""

from harness import ScenarioFailed, wait_for

CHAT = "Team"
TEXT = "Bob, the draft is ready"
BOB = "Bob Baker"
MENTION_TAIL = "please review"


def send_button(client):
    """The composer's send button (an icon named by its tool tip)."""
    return client.find("Отправить", role="push button")


def run(world):
    world.start_standin()
    alice, bob = world.start_signed_in("alice", "bob")
    alice.open_chat(CHAT)
    bob.open_chat(CHAT)

    # The composer's accessible text is not its own plain text: typed as a person types.
    alice.to_front()
    alice.click_at(alice.find("Текст сообщения"))
    alice.world.xdotool("type", "--delay", "5", "--", TEXT)
    alice.click_at(send_button(alice))
    alice.find("Вы: " + TEXT, contains=True)
    # Bob reads it in his open conversation.
    bubble = bob.find("Alice Archer: " + TEXT, contains=True)

    # The reaction button of the newest message: the lowest one in bob's list.
    def newest_reaction_button():
        buttons = bob.find_all("Поставить реакцию")
        return max(buttons, key=lambda b: b.center()[1]) if buttons else None

    bob.to_front()
    bob.click_at(wait_for(newest_reaction_button, "bob's reaction button"))
    wait_for(lambda: alice.find_all("👍 1") or None, "the reaction on alice's side")
    if not bubble.showing():
        raise ScenarioFailed("bob's bubble of alice's message is gone")
    # Bob's window has been active with the message on screen: alice's bubble reads as seen.
    wait_for(lambda: alice.find_all("Просмотрено") or None, "alice's message seen by bob")

    # Typing "@Bo" lists the members that match; Enter takes the first, bob, in place of it.
    alice.to_front()
    alice.click_at(alice.find("Текст сообщения"))
    alice.world.xdotool("type", "--delay", "5", "--", "@Bo")
    alice.find(BOB, role="list item")
    alice.press_keys("Return")
    alice.world.xdotool("type", "--delay", "5", "--", MENTION_TAIL)
    alice.click_at(send_button(alice))
    bob.find("Alice Archer: " + BOB + " " + MENTION_TAIL, contains=True)
