"""bob, turned hostile, reacts in "Team" to his own message with markup ("<img src=x>", which
crashed a client that read it as rich text), sends a poll whose option is the same markup, and
floods the message with 500 reactions of their own. alice's window keeps running and answers
every click on her rail throughout: the poll shows its option as it stands, the reactions a
handful of chips and a "+N" one, never the markup; her client restarted starts and answers the
same way. The slowest answers are printed; the run fails only on a click left unanswered (see
the hostile scenario)."""

from harness import ScenarioFailed
from names import RAIL_CALL_LOG
from scenarios.hostile import BOB, CHAT, CHATS, Rail

MARKUP = "<img src=x>"
TEXT = "React to this."
QUESTION = "Lunch where?"
THUMBS_UP = "\U0001F44D"
MORE = "Ещё реакции"
# 500 texts of reactions: the pictographs from U+1F300 on, emoji of the catalogue or not.
FLOOD = [chr(0x1F300 + i) for i in range(500)]


def post(world, body):
    """bob's message in the chat, as his account sends it; its server id."""
    body = dict(body, chat="c-team", sender=world.person("bob")["account"])
    return world.standin_route("/chat/post", body)["sid"]


def react(world, sid, emojis):
    world.standin_route("/chat/react", {"chat": "c-team", "sid": sid, "emojis": emojis,
                                        "sender": world.person("bob")["account"]})


def markup_reaction_shown(alice):
    return alice.first(MARKUP + " ", role="push button", contains=True)


def watch(world, alice):
    """alice's rail, answering, with the chat shown."""
    rail = Rail(alice)
    rail.answers(RAIL_CALL_LOG)
    rail.answers(CHATS)
    return rail


def run(world):
    world.start_standin()
    alice, _ = world.start_signed_in("alice", "bob")
    alice.open_chat(CHAT)
    # She has looked at her calls before: the page is there when she goes back to it.
    alice.open_page(RAIL_CALL_LOG)
    alice.open_page(CHATS)
    alice.find("Сообщения", role="list")
    rail = watch(world, alice)

    rail.sent = "a message"
    sid = post(world, {"text": TEXT})
    rail.until_shown(lambda: alice.first(BOB + ": " + TEXT, contains=True),
                     "bob's message in alice's chat")

    rail.sent = "the reaction of markup"
    react(world, sid, [MARKUP, THUMBS_UP])
    rail.until_shown(lambda: alice.first(THUMBS_UP + " 1", role="push button"),
                     "bob's thumbs up under his message")
    if markup_reaction_shown(alice):
        raise ScenarioFailed("the reaction of markup is shown as a chip")

    rail.sent = "the poll of markup"
    post(world, {"poll": {"title": QUESTION, "options": [MARKUP, "Here"]}})
    rail.until_shown(lambda: alice.first(MARKUP, role="push button"),
                     "the poll's option of markup, shown as it stands")

    rail.sent = "500 reactions"
    react(world, sid, FLOOD)
    rail.until_shown(lambda: alice.first(MORE, role="push button", contains=True),
                     "the reactions folded into a \"+N\" chip")
    rail.answers(RAIL_CALL_LOG)
    rail.answers(CHATS)
    rail.report()

    # Restarted, her client reads the same chat from its store and the service at once.
    alice = world.restart_client(alice)
    alice.open_chat(CHAT)
    rail = watch(world, alice)
    rail.sent = "nothing new, after a restart"
    rail.until_shown(lambda: alice.first(MORE, role="push button", contains=True),
                     "the folded reactions after the restart")
    alice.find(MARKUP, role="push button")
    if markup_reaction_shown(alice):
        raise ScenarioFailed("the reaction of markup is shown as a chip after the restart")
    rail.answers(RAIL_CALL_LOG)
    rail.answers(CHATS)
    rail.report()
