"""alice calls bob from the dialer and, talking, adds members from her call card: the
exchange makes the call a conference of hers. A number it cannot reach is refused, and her
window says so; carol's number is taken into the conference: its bridge takes alice's call
with bob over and calls carol, whose window rings; she answers, and each of the three hears
the other two. When alice and bob have hung up, the bridge lets carol go."""

import os

from harness import ScenarioFailed, tone_share, wait_for, wav_samples, write_tone
from names import (CALL_BUTTON, CONNECTION_BANNER, FLOATING_ANSWER_BUTTON, HANG_UP_BUTTON,
                   NUMBER_FIELD, RAIL_DIALER)
from scenarios.window import connected, ringing

ADD_MEMBER = "Добавить участника"
MEMBER_NUMBER_FIELD = "Номер участника"
ADD = "Добавить"
ADD_FAILED = "Не удалось добавить участника в разговор."
NOBODY = "1099"
KEY_PACE = 0.1
TONES = {"alice": 440, "bob": 1000, "carol": 700}
# RTP packets of 20 ms each leg has sent the bridge: five seconds of all three talking.
HEARD_PACKETS = 250
HEARD_SHARE = 0.05


def conferences(world):
    return world.standin_route("/vpbx/conferences").get("alice", [])


def add_member(client, number):
    client.click(ADD_MEMBER, role="check box")
    client.type_into(MEMBER_NUMBER_FIELD, number, pace=KEY_PACE)
    client.click(ADD)


def start_talking(world, person):
    """The person's client, speaking a tone of their own for longer than the scenario."""
    voice = os.path.join(world.folder, f"{person}-voice.wav")
    write_tone(voice, TONES[person], 120)
    client = world.start_client(person, audio_in=voice)
    client.find(RAIL_DIALER)
    wait_for(lambda: not client.find_all(CONNECTION_BANNER), f"{person}'s client connected")
    return client


def hang_up(client):
    client.click(HANG_UP_BUTTON)
    wait_for(lambda: not client.find_all(HANG_UP_BUTTON, "push button"),
             f"{client.person}'s call to end")


def heard_together(path, frequencies):
    """The largest share of its sound the weakest of the tones has in some second of the
    recording. Measured a second at a time: over a whole call a tone's phase jumps where its
    path changes, and the parts cancel out."""
    values, rate = wav_samples(path)
    return max((min(tone_share(values[start:start + rate], frequency, rate)
                    for frequency in frequencies)
                for start in range(0, len(values) - rate + 1, rate // 2)), default=0.0)


def run(world):
    world.start_standin()
    alice, bob, carol = (start_talking(world, person) for person in ("alice", "bob", "carol"))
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

    def all_heard():
        legs = conferences(world)[0].get("legs", [])
        live = [leg for leg in legs if leg["answered"] and not leg["ended"]]
        return len(live) == 3 and all(leg["received"] >= HEARD_PACKETS for leg in live) or None

    wait_for(all_heard, "five seconds of the three legs' audio on the bridge")
    if not connected(alice) or not connected(bob):
        raise ScenarioFailed("the call with bob did not go on in the conference")

    hang_up(alice)
    hang_up(bob)
    wait_for(lambda: not carol.find_all(HANG_UP_BUTTON, "push button"),
             "the bridge to end carol's call, the last one left")

    # A file device finishes its recording when the client quits: quit all, then listen.
    for client in (alice, bob, carol):
        client.process.stop()
    # carol's tone reaches alice and bob only through the bridge: a second in which one of
    # them hears it together with the other's voice is a second of the mix.
    shares = {(listener.person, talkers):
              heard_together(listener.received_audio, [TONES[t] for t in talkers])
              for listener, talkers in ((carol, ("alice",)), (carol, ("bob",)),
                                        (alice, ("carol", "bob")), (bob, ("carol", "alice")))}
    print(f"e2e.conference: the weakest voice's share of a second heard: {shares}")
    quiet = [heard for heard, share in shares.items() if share < HEARD_SHARE]
    if quiet:
        raise ScenarioFailed(f"not heard in the conference (listener, talkers): {quiet}")
