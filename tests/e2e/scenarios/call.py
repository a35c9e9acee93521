"""alice calls bob: bob's client rings, bob answers, both see the call connected, sound
crosses both ways, alice holds, resumes and dials digits bob's side receives, bob hangs up."""

import os
import re
import time

from harness import tone_power, wait_for, write_tone
from names import (ANSWER_BUTTON, CALL_BUTTON, CONNECTED_STATUS, DTMF_PAD_BUTTON,
                   HANG_UP_BUTTON, HOLD_BUTTON, NUMBER_FIELD, RAIL_DIALER, RESUME_BUTTON,
                   CONNECTION_BANNER)

# What the card says of a call to a number the exchange does not know (SIP 404).
NOBODY_THERE_STATUS = "Вызываемый абонент не зарегистрирован в сети"
CLOSE_ENDED_CALL_BUTTON = "Закрыть"
RECORD_BUTTON = "Записать"
# The recording service's answer when the exchange offers none.
NO_RECORDING_SERVICE = "Услуга не подключена."

ALICE_TONE = 440
BOB_TONE = 1000


def run(world):
    world.start_standin()
    tones = os.path.join(world.folder, "tones")
    os.makedirs(tones)
    alice_voice = os.path.join(tones, "alice.wav")
    bob_voice = os.path.join(tones, "bob.wav")
    # Longer than the call: a file device plays its file once.
    write_tone(alice_voice, ALICE_TONE, 60)
    write_tone(bob_voice, BOB_TONE, 60)

    alice = world.start_client("alice", audio_in=alice_voice)
    bob = world.start_client("bob", audio_in=bob_voice)
    for client in (alice, bob):
        client.find(RAIL_DIALER)
        wait_for(lambda c=client: not c.find_all(CONNECTION_BANNER),
                 f"{client.person}'s client connected")

    # The incoming call's card shows on the dialer tab (its floating window comes later).
    bob.click(RAIL_DIALER)
    alice.click(RAIL_DIALER)
    # A number nobody has: the call ends at once, and the card says why.
    alice.type_into(NUMBER_FIELD, "1099")
    alice.click(CALL_BUTTON)
    alice.wait_text(NOBODY_THERE_STATUS)
    alice.click(CLOSE_ENDED_CALL_BUTTON)
    alice.type_into(NUMBER_FIELD, world.person("bob")["extension"])
    clicked = time.monotonic()
    alice.click(CALL_BUTTON)
    bob.find(ANSWER_BUTTON)
    rang = time.monotonic()
    bob.click(ANSWER_BUTTON)
    answered = time.monotonic()
    for client in (alice, bob):
        wait_for(lambda c=client: any(re.match(CONNECTED_STATUS, control.name)
                                      for control in c.find_all(role="label")),
                 f"{client.person}'s card to show the call's running duration")
    connected = time.monotonic()
    print(f"e2e.call timing: click to ring {1000 * (rang - clicked):.0f} ms, "
          f"answer to both connected {1000 * (connected - answered):.0f} ms "
          f"(as the harness saw them, polling the accessibility tree)")
    # The clients' own clocks, without the harness's polling: alice's INVITE to bob's phone
    # ringing, and bob's answer to the later of the two sides connected.
    invite = alice.log_time(r"ksphone\.kavrosip: INVITE sip:")
    ringing = bob.log_time(r"ksphone\.call: .*RINGING: entered state")
    answer = bob.log_time(r"ksphone\.call: .*Call::Answer\(\)")
    both = [c.log_time(r"ksphone\.call: .*CONNECTED: entered state") for c in (alice, bob)]
    if invite and ringing and answer and all(both):
        print(f"e2e.call timing (clients' logs): INVITE to ringing "
              f"{(ringing - invite).total_seconds() * 1000:.0f} ms, answer to both connected "
              f"{(max(both) - answer).total_seconds() * 1000:.0f} ms")

    # The stand-in's exchange records no calls: asking to record says so.
    alice.click(RECORD_BUTTON)
    alice.wait_text(NO_RECORDING_SERVICE)

    alice.click(HOLD_BUTTON)
    alice.click(RESUME_BUTTON)
    alice.find(HOLD_BUTTON)

    alice.click(DTMF_PAD_BUTTON)
    for digit in "159":
        alice.click(digit)
    # alice's card shows what she dialled; the log keeps the digits themselves masked (they may
    # be a PIN), so bob's side is read as three tones received.
    alice.wait_text("159", contains=False)
    wait_for(lambda: bob.log_text().count("OnDTMF()") >= 3, "bob's side to receive three tones")

    bob.click(HANG_UP_BUTTON)
    alice.find(CALL_BUTTON)
    bob.find(CALL_BUTTON)

    # A file device finishes its recording (header and final name) when the sound system lets
    # it go, at the latest when the client quits: quit both in order, then listen.
    for client in (alice, bob):
        client.process.stop()
    assert tone_power(bob.received_audio, ALICE_TONE) > 0.2, "bob did not hear alice's tone"
    assert tone_power(alice.received_audio, BOB_TONE) > 0.2, "alice did not hear bob's tone"
