"""alice calls bob from the dialer and, talking, adds members from her call card: the
exchange makes the call a conference of hers. A number it cannot reach is refused, and her
window says so; carol's number is taken into the conference, whose bridge then calls her:
her window rings and she answers it."""

from harness import ScenarioFailed, start_connected, wait_for
from names import CALL_BUTTON, FLOATING_ANSWER_BUTTON, NUMBER_FIELD, RAIL_DIALER
from scenarios.window import connected, end_calls, ringing

ADD_MEMBER = "Добавить участника"
MEMBER_NUMBER_FIELD = "Номер участника"
ADD = "Добавить"
ADD_FAILED = "Не удалось добавить участника в разговор."
NOBODY = "1099"
KEY_PACE = 0.1


def conferences(world):
    return world.standin_route("/vpbx/conferences").get("alice", [])


def add_member(client, number):
    client.click(ADD_MEMBER, role="check box")
    client.type_into(MEMBER_NUMBER_FIELD, number, pace=KEY_PACE)
    client.click(ADD)


def run(world):
    world.start_standin()
    alice, bob, carol = start_connected(world, RAIL_DIALER, "alice", "bob", "carol")
    alice.click(RAIL_DIALER)
    alice.type_into(NUMBER_FIELD, world.person("bob")["extension"], pace=KEY_PACE)
    alice.click(CALL_BUTTON)
    wait_for(lambda: ringing(bob), "bob's floating window to ring")
    bob.click(FLOATING_ANSWER_BUTTON)
    wait_for(lambda: connected(alice) and connected(bob), "alice's call to bob to connect")

    # A number the exchange does not reach: the call became a conference, the member is
    # refused, and alice is told.
    add_member(alice, NOBODY)
    alice.wait_text(ADD_FAILED)
    wait_for(lambda: conferences(world) or None, "the exchange's conference of alice's call")

    # carol's extension goes into the same conference, and its bridge calls her.
    extension = world.person("carol")["extension"]
    add_member(alice, extension)
    made = wait_for(lambda: [c for c in conferences(world) if extension in c["members"]] or None,
                    "carol among the members of alice's conference")
    if len(conferences(world)) != 1 or NOBODY in made[0]["members"]:
        raise ScenarioFailed(f"alice's conferences on the exchange: {conferences(world)}")
    wait_for(lambda: ringing(carol), "carol's floating window to ring with the conference")
    carol.click(FLOATING_ANSWER_BUTTON)
    wait_for(lambda: connected(carol), "carol's call with the conference to connect")
    if not connected(alice) or not connected(bob):
        raise ScenarioFailed("the call with bob did not go on while members were added")
    end_calls(alice, bob)
    end_calls(carol, bob)
