"""alice turns on the automatic SIP settings on Звонки. The stand-in's provisioning server is
the client's own over HTTPS, so the page names no refused server; the client fetches this
workstation's file from it and applies it, saying so in a notice: the STUN server it names
shows on the page."""

from harness import ScenarioFailed, wait_for
from scenarios.settings import CALLS_PAGE, SETTINGS, choose, is_open, open_calls_advanced, reveal

AUTO = "Автоматически получать настройки SIP с сервера (Autoprovision)"
REFUSED = "не поддерживает защищённое соединение"
STUN = "Использовать STUN"
STUN_SERVER = "stun.standin.invalid"
APPLYING = "Применение настроек"


def run(world):
    world.start_standin()
    alice, = world.start_signed_in("alice")
    alice.open_page(SETTINGS)
    open_calls_advanced(alice)
    switch = reveal(alice, AUTO, None, CALLS_PAGE + (AUTO,))
    if alice.find_all(REFUSED, contains=True):
        raise ScenarioFailed("the page calls the stand-in's HTTPS provisioning server refused")
    if is_open(switch):
        raise ScenarioFailed("automatic SIP settings are on before alice chose them")
    alice.click_at(switch)
    wait_for(lambda: is_open(switch) or None, "the automatic SIP settings switched on")
    wait_for(lambda: "Autoprovision settings arrived" in alice.log_text() or None,
             "the provisioning file fetched from the stand-in")
    alice.find_in_window(APPLYING, "Автоматически получены новые настройки.")

    # The file's STUN server, once the page reads the settings again.
    choose(alice, "Основные")
    open_calls_advanced(alice)
    stun = reveal(alice, STUN, None, CALLS_PAGE)
    wait_for(lambda: is_open(stun) or None, "STUN switched on by the provisioning file")
    field = reveal(alice, "Сервер STUN", "text", CALLS_PAGE)
    wait_for(lambda: field.text() == STUN_SERVER or None,
             f"the STUN server {STUN_SERVER} on alice's Calls page")
