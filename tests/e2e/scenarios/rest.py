"""alice looks through Настройки: Видео shows the camera's place under Видеовстречи and says
that no camera is found; Справка lists the frequent questions and opens the answer to one.
Then bob, whose window is now in front, writes in their team chat: alice's client puts her
unread count on her dock entry, the launcher-entry signal on the session bus, as docks and
task bars read it."""

from harness import wait_for
from scenarios.messages import send_button
from scenarios.settings import SETTINGS, choose

CHAT = "Team"
TEXT = "Alice, the minutes are up"
QUESTION = "Что делать при возникновении эха во время звонка?"
ENTRY = "com.canonical.Unity.LauncherEntry"
DESKTOP_URI = "application://kavro-solvek.desktop"


class LauncherEntries:
    """The launcher-entry "Update" signals on the session bus, with the id of the process
    that sent each."""

    def __init__(self):
        from gi.repository import Gio, GLib

        self._glib = GLib
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.updates = []
        self._senders = {}
        self._subscription = self.bus.signal_subscribe(
            None, ENTRY, "Update", None, None, Gio.DBusSignalFlags.NONE, self._on_update)

    def _on_update(self, bus, sender, path, interface, member, parameters):
        uri, properties = parameters.unpack()
        self.updates.append((self._pid(sender), path, uri, properties))

    def _pid(self, sender):
        if sender not in self._senders:
            from gi.repository import Gio, GLib
            try:
                self._senders[sender] = self.bus.call_sync(
                    "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                    "GetConnectionUnixProcessID", GLib.Variant("(s)", (sender,)), None,
                    Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]
            except GLib.Error:
                self._senders[sender] = None
        return self._senders[sender]

    def received(self, pid):
        """The properties of every update the process sent so far."""
        context = self._glib.MainContext.default()
        while context.pending():
            context.iteration(False)
        return [update for update in self.updates if update[0] == pid]

    def close(self):
        self.bus.signal_unsubscribe(self._subscription)


def run(world):
    world.start_standin()
    alice, bob = world.start_signed_in("alice", "bob")

    # Video: the camera's picture would be here; the harness has no camera.
    alice.open_page(SETTINGS)
    choose(alice, "Видео")
    alice.wait_text("Видеовстречи")
    alice.wait_text("Камера не найдена")

    # Help: the frequent questions, and the answer to the one she opens.
    choose(alice, "Справка")
    alice.wait_text("Частые вопросы")
    alice.click_at(alice.find(QUESTION))
    # The answer's page: the way back to the questions, under it the question and its answer.
    alice.find("Частые вопросы", role="push button")
    alice.find(QUESTION)
    alice.find("Ответ")

    # bob writes while his window is in front: alice's dock entry counts the message.
    entries = LauncherEntries()
    try:
        bob.open_chat(CHAT)
        bob.to_front()
        bob.click_at(bob.find("Текст сообщения"))
        bob.world.xdotool("type", "--delay", "5", "--", TEXT)
        bob.click_at(send_button(bob))
        bob.find("Вы: " + TEXT, contains=True)

        def counted():
            shown = [update for update in entries.received(alice.process.pid)
                     if update[3].get("count-visible") and update[3].get("count", 0) > 0]
            return shown[-1] if shown else None

        _, path, uri, properties = wait_for(counted, "alice's unread count on her dock entry")
        assert uri == DESKTOP_URI, uri
        assert path.startswith("/com/canonical/unity/launcherentry/"), path
    finally:
        entries.close()
