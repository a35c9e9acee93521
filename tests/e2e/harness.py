"""End-to-end harness: real client windows, driven as a person or a screen reader would.

One World per scenario starts a private X server, a private D-Bus session with the
accessibility bus, the stand-in of the operator's services (with its SIP registrar) and one
client per demo person, each in a folder of its own. Scenarios find controls by role and
accessible name, click, type, read texts and states, and wait for conditions with bounded
timeouts. A failure leaves a screenshot and every log in the scenario's output folder.

The harness links nothing of the client: it talks to the clients through the accessibility
tree, the keyboard and the mouse, and to the stand-in only through its configuration.
"""

import ctypes
import glob
import json
import os
import random
import re
import shutil
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

# Bounded waits: long enough for a sanitizer build on a loaded machine, never a fixed sleep.
DEFAULT_TIMEOUT = float(os.environ.get("KS_E2E_TIMEOUT", "60"))
POLL = 0.05
# A control with news behind it (a rail button) says so after its name, "Чаты, новых: 2": it is
# still found by its name alone.
NEWS_SUFFIX = ", новых:"


class ScenarioFailed(AssertionError):
    pass


class ClientEnded(ScenarioFailed):
    """A person's client ended while the scenario still looked at its window: waiting on is
    pointless."""


class ControlGone(ScenarioFailed):
    """A found control left the window (its list was made again, its dialog closed): it is
    looked up again by name, not waited on."""


class Stopped(BaseException):
    """Raised in the scenario when the harness is asked to end (SIGTERM, SIGINT, SIGHUP)."""

    def __init__(self, signum):
        super().__init__(f"stopped by signal {signum}")
        self.signum = signum


def stop_on_signals():
    """A signal to end ends the scenario: the world is taken down as after a failure, in a
    bounded time, instead of being left running without the harness."""
    def stop(signum, frame):
        for other in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(other, signal.SIG_IGN)
        raise Stopped(signum)

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, stop)


_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _ending_with(parent):
    """For a child before it runs its program: SIGTERM when the harness is gone, even when it
    was killed and could not end its world itself."""
    def in_child():
        _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)
        if os.getppid() != parent:  # gone before the request was made
            os._exit(1)
    return in_child


def _signal_group(popen, signum):
    """Signals a child's process group, also when the child has ended and others of its group
    remain; not once its number may be another program's (collected, and a process of that
    number exists)."""
    popen.poll()
    if popen.returncode is not None and os.path.exists(f"/proc/{popen.pid}"):
        return
    try:
        os.killpg(popen.pid, signum)
    except (ProcessLookupError, PermissionError):
        pass


def _end_groups(popens, grace):
    """SIGTERM to each child's group, SIGKILL to the groups still there after grace seconds."""
    for popen in popens:
        _signal_group(popen, signal.SIGTERM)
    deadline = time.monotonic() + grace
    for popen in popens:
        try:
            popen.wait(max(0.0, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            pass
    for popen in popens:
        # What the leader started stays in its group after it ended: that goes too.
        _signal_group(popen, signal.SIGKILL)
    for popen in popens:
        try:
            popen.wait(5)
        except subprocess.TimeoutExpired:
            pass


_ignore_x_errors = None


def lower_window(display, window):
    """Puts an X window below its siblings (this xdotool has no such command)."""
    import ctypes

    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XLowerWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    # A window gone meanwhile must not end this process through Xlib's default handler.
    global _ignore_x_errors
    if _ignore_x_errors is None:
        handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        _ignore_x_errors = handler(lambda connection, event: 0)
        x11.XSetErrorHandler.argtypes = [handler]
        x11.XSetErrorHandler(_ignore_x_errors)
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        return
    try:
        x11.XLowerWindow(connection, window)
        x11.XSync(connection, 0)
    finally:
        x11.XCloseDisplay(connection)


def wait_for(condition, what, timeout=DEFAULT_TIMEOUT):
    """Polls condition() until it returns something true; fails naming `what` after timeout."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        began = time.monotonic()
        try:
            value = condition()
            if value:
                return value
        except (ClientEnded, ControlGone):
            raise
        except Exception as error:  # a control may vanish while the tree changes
            last_error = error
        now = time.monotonic()
        if now >= deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise ScenarioFailed(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        # A look at a window is a round trip over the bus for each object, and costs the client
        # as much CPU as it costs us: between looks the client rests at least as long as the
        # last look took, so a long wait keeps it at most half busy.
        time.sleep(min(max(POLL, now - began), deadline - now))


# The address a scenario's own web pages are served on, for a client that fetches only from
# public addresses (never from the loopback or a private network). It exists only on the
# loopback of the scenario's own network namespace (see enter_own_network): nothing of it
# leaves the machine.
OWN_NETWORK_ADDRESS = "11.0.0.1"
_CLONE_NEWNET = 0x40000000


def enter_own_network():
    """Moves this process into a network namespace of its own, whose loopback is up and also
    carries OWN_NETWORK_ADDRESS; everything started from here on (the X server, the buses,
    the stand-in, the clients) shares it and nothing else. Before anything is started: the X
    server's and the buses' abstract sockets belong to the namespace they were made in.
    None when done, else why it could not be made."""
    if shutil.which("ip") is None:
        return "no 'ip' program to set up a network namespace"
    if _libc.unshare(_CLONE_NEWNET) != 0:
        error = ctypes.get_errno()
        return f"no network namespace of its own ({os.strerror(error)}; it needs CAP_SYS_ADMIN)"
    for args in (["ip", "link", "set", "lo", "up"],
                 ["ip", "address", "add", f"{OWN_NETWORK_ADDRESS}/32", "dev", "lo"]):
        result = subprocess.run(args, capture_output=True, text=True, timeout=30)
        if result.returncode != 0:
            return f"'{' '.join(args)}' failed in the new namespace: {result.stderr.strip()}"
    return None


class WebSite:
    """Web pages served by the harness on OWN_NETWORK_ADDRESS (a thread of this process), as a
    site on the internet: pages maps a path to (content type, bytes). Every request is kept
    (path and the asker's address) and written to its log."""

    def __init__(self, pages, log_path):
        import http.server
        import threading

        site = self
        self.pages = dict(pages)
        self.requests = []
        self._lock = threading.Lock()
        self._log = open(log_path, "a", encoding="utf-8")

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                path = self.path.split("?", 1)[0]
                with site._lock:
                    site.requests.append((path, self.client_address[0]))
                    site._log.write(f"GET {self.path} from {self.client_address[0]} "
                                    f"({self.headers.get('User-Agent', '')})\n")
                    site._log.flush()
                page = site.pages.get(path)
                if page is None:
                    self.send_error(404)
                    return
                kind, body = page
                self.send_response(200)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self._server = http.server.ThreadingHTTPServer((OWN_NETWORK_ADDRESS, 0), Handler)
        self._server.daemon_threads = True
        self.port = self._server.server_address[1]
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def url(self, path):
        return f"http://{OWN_NETWORK_ADDRESS}:{self.port}{path}"

    def asked(self, path):
        """How many times the page was asked for."""
        with self._lock:
            return sum(1 for asked, _ in self.requests if asked == path)

    def close(self):
        self._server.shutdown()
        self._server.server_close()
        self._log.close()


def png_picture(width, height, rgb):
    """A PNG of one colour."""
    import struct
    import zlib

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    row = b"\x00" + bytes(rgb) * width
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(row * height))
            + chunk(b"IEND", b""))


def free_low_ports(count):
    """Ports free on the loopback now, from 20000 to 31999: below the kernel's ephemeral range,
    which it hands to outgoing connections and to listeners on port 0."""
    ports = []
    for _ in range(1000):
        port = random.randrange(20000, 32000)
        if port in ports:
            continue
        with socket.socket() as probe:
            try:
                probe.bind(("127.0.0.1", port))
            except OSError:
                continue
        ports.append(port)
        if len(ports) == count:
            return ports
    raise ScenarioFailed(f"{count} free ports under 32000 were not found")


class Process:
    """A program of the world in a session and process group of its own, which ends with the
    harness: what it starts is ended with it."""

    def __init__(self, name, args, env, log_path, cwd=None, pass_fds=()):
        self.name = name
        self.log_path = log_path
        # Appending: the client's helpers write to the same file, and no writer may overwrite
        # another's lines (a crash report among them).
        open(log_path, "wb").close()
        self._log = open(log_path, "ab")
        self.popen = subprocess.Popen(
            args, env=env, stdout=self._log, stderr=subprocess.STDOUT, cwd=cwd,
            start_new_session=True, pass_fds=pass_fds, preexec_fn=_ending_with(os.getpid()),
        )

    @property
    def pid(self):
        return self.popen.pid

    def alive(self):
        return self.popen.poll() is None

    def stop(self, grace=10.0):
        _end_groups([self.popen], grace)
        self._log.close()


class Control:
    """One accessible object of a client window."""

    def __init__(self, accessible):
        self.acc = accessible

    @property
    def name(self):
        return self.acc.name or ""

    @property
    def role(self):
        return self.acc.getRoleName()

    @property
    def description(self):
        self.acc.clear_cache()
        return self.acc.description or ""

    def states(self):
        import pyatspi

        state_set = self.acc.getState()
        return {pyatspi.stateToString(s) for s in state_set.getStates()}

    def showing(self):
        return "showing" in self.states()

    def enabled(self):
        return "enabled" in self.states() or "sensitive" in self.states()

    def text(self):
        try:
            text = self.acc.queryText()
            return text.getText(0, text.characterCount)
        except NotImplementedError:
            return self.name

    def center(self):
        import pyatspi

        component = self.acc.queryComponent()
        x, y, w, h = component.getExtents(pyatspi.DESKTOP_COORDS)
        return x + w // 2, y + h // 2

    def action_names(self):
        try:
            action = self.acc.queryAction()
        except NotImplementedError:
            return []
        return [action.getName(i) for i in range(action.nActions)]

    def press(self):
        """Activates the control as a screen reader would (its first action)."""
        action = self.acc.queryAction()
        if action.nActions == 0:
            raise ScenarioFailed(f"{self.role} '{self.name}' has no action")
        names = [action.getName(i) for i in range(action.nActions)]
        for preferred in ("Press", "press", "click", "Toggle", "toggle"):
            if preferred in names:
                action.doAction(names.index(preferred))
                return
        action.doAction(0)

    def focus(self):
        self.acc.queryComponent().grabFocus()


class Client:
    """One person's client program."""

    def __init__(self, world, person, process, data):
        self.world = world
        self.person = person
        self.process = process
        self.data = data

    @property
    def log_file(self):
        return os.path.join(self.data, "logs", "kavro-solvek.log")

    def log_text(self):
        try:
            with open(self.log_file, "rb") as handle:
                return handle.read().decode("utf-8", "replace")
        except FileNotFoundError:
            return ""

    def log_time(self, pattern):
        """When the client first logged a line matching pattern (a datetime), or None."""
        import datetime

        expression = re.compile(pattern)
        for line in self.log_text().splitlines():
            if expression.search(line):
                return datetime.datetime.strptime(line[:23], "%Y.%m.%d %H:%M:%S.%f")
        return None

    def wait_signed_in(self, timeout=DEFAULT_TIMEOUT):
        """Waits until the client is signed in to every service, its phone registered. The
        connection banner shows only after a connection was up, so a window without it may
        still be signing in, and a call placed to it then finds nobody registered."""
        import datetime

        def signed_in():
            # The log goes on over restarts: only a sign-in after this start's first line counts.
            found = None
            for line in self.log_text().splitlines():
                if "<<<<<<<<< KAVRO SOLVEK " in line and " STARTING >>>>>>>>>" in line:
                    found = None
                elif found is None and "login: Signed in: " in line:
                    found = datetime.datetime.strptime(line[:23], "%Y.%m.%d %H:%M:%S.%f")
            return found

        return wait_for(signed_in, f"{self.person}'s client signed in", timeout)

    def application(self):
        import pyatspi

        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    # Pages come and go (loaders, stacks): read the tree afresh each time
                    # rather than from a cache the client's events may not have updated.
                    from gi.repository import Atspi

                    app.set_cache_mask(Atspi.Cache.NONE)
                    app.clear_cache()
                    return app
            except Exception:
                continue
        return None

    def dump_tree(self, path):
        """Writes role, name and states of every object of the window, to read a failure."""
        with open(path, "w", encoding="utf-8") as out:
            for node in self.walk():
                try:
                    import pyatspi

                    states = sorted(pyatspi.stateToString(state)
                                    for state in node.getState().getStates())
                    out.write(f"{node.getRoleName()}\t{node.name!r}\t{' '.join(states)}\n")
                except Exception as error:
                    out.write(f"?\t{error}\n")

    def walk(self, max_nodes=20000, root=None, showing_only=False):
        """Every accessible object of the client's windows (or of root), depth first. With
        showing_only, an object not showing is left out with everything below it: what a
        hidden page or window holds is hidden too, and each look at it costs the client a
        round trip over the bus (a window holds many times more hidden objects than shown)."""
        import pyatspi

        app = root if root is not None else self.application()
        if app is None:
            return
        stack = [(app, 0)]
        seen = 0
        while stack and seen < max_nodes:
            node, depth = stack.pop()
            seen += 1
            if showing_only and depth > 0:
                try:
                    # Asked afresh: a page hidden since the last look must not count as shown.
                    node.clear_cache()
                    if not node.getState().contains(pyatspi.STATE_SHOWING):
                        continue
                except Exception:
                    continue
            yield node
            try:
                count = node.childCount
            except Exception:
                continue
            for index in reversed(range(count)):
                try:
                    child = node.getChildAtIndex(index)
                except Exception:
                    continue
                if child is not None:
                    stack.append((child, depth + 1))

    def matches(self, name=None, role=None, showing=True, contains=False):
        """The controls with that accessible name (and role), in tree order, found lazily:
        a caller that wants the first stops the walk there."""
        roles = {role} if isinstance(role, str) else set(role) if role is not None else None
        if not self.process.alive():
            raise ClientEnded(f"{self.person}'s client has ended (exit code "
                              f"{self.process.popen.returncode}); see {self.process.log_path}")
        for node in self.walk(showing_only=showing):
            try:
                if name is not None:
                    node_name = node.name or ""
                    if contains and name not in node_name:
                        continue
                    if not contains and node_name != name and not node_name.startswith(
                            name + NEWS_SUFFIX):
                        continue
                if roles is not None and node.getRoleName() not in roles:
                    continue
                yield Control(node)
            except Exception:
                continue

    def find_all(self, name=None, role=None, showing=True, contains=False):
        return list(self.matches(name, role, showing, contains))

    def first(self, name=None, role=None, showing=True, contains=False):
        return next(self.matches(name, role, showing, contains), None)

    def find(self, name, role=None, timeout=DEFAULT_TIMEOUT, contains=False):
        """The showing control with that accessible name (and role), waiting for it."""
        what = f"{role or 'control'} '{name}' in {self.person}'s window"
        return wait_for(lambda: self.first(name, role, contains=contains), what, timeout)

    def click(self, name, role="push button", timeout=DEFAULT_TIMEOUT):
        def enabled():
            return wait_for(
                lambda: next((c for c in self.matches(name, role) if c.enabled()), None),
                f"an enabled {role} '{name}' in {self.person}'s window",
                timeout,
            )

        # With the mouse, as a person would (a control's accessible action need not reach the
        # same handler as a click). A control that stays covered is looked up again: it may
        # be shown in a window that moved or only now maps.
        for attempt in range(3):
            control = enabled()
            self.to_front()
            try:
                x, y = self.settled_center(control)
            except ControlGone:
                if attempt == 2:
                    raise
                continue
            try:
                self._click_point(x, y, 10 if attempt < 2 else 20)
                return control
            except ScenarioFailed:
                if attempt == 2:
                    raise
        return control

    def click_at(self, control):
        """Clicks a found control with the mouse where it stands (one without an action of
        its own, such as a notice's text)."""
        name, role = control.name, control.role
        for attempt in range(3):
            try:
                x, y = self.settled_center(control)
                break
            except ControlGone:
                if attempt == 2:
                    raise
                # The same control made again (a list filled anew): found by its name.
                control = self.find(name, role)
        self._click_point(x, y)
        return control

    def right_click_at(self, control):
        """Clicks a found control with the right mouse button (its context menu)."""
        x, y = self.settled_center(control)
        self._click_point(x, y, button="3")
        return control

    def _click_point(self, x, y, timeout=20, button="1"):
        """Clicks there once a window of this person is the one under the pointer: the
        clients share one screen, and another client may bring its own window forward at
        any time (an outgoing call raises its dialer), so the click would reach it."""
        self.world.xdotool("mousemove", str(x), str(y))
        seen = []
        try:
            wait_for(lambda: self._owns_pointer(x, y, seen),
                     f"{self.person}'s window under the pointer", timeout)
        except ScenarioFailed as error:
            raise ScenarioFailed(f"{error}; at ({x}, {y}) was {seen[-1] if seen else 'nothing'}")
        self.world.xdotool("click", button)

    def _owns_pointer(self, x, y, seen):
        where = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.world.env,
                               capture_output=True, text=True, timeout=30)
        window = dict(line.split("=", 1) for line in where.stdout.split() if "=" in line)
        owner = subprocess.run(["xdotool", "getwindowpid", window.get("WINDOW", "0")],
                               env=self.world.env, capture_output=True, text=True, timeout=30)
        if owner.stdout.strip() == str(self.process.pid):
            return True
        geometry = subprocess.run(["xdotool", "getwindowgeometry", window.get("WINDOW", "0")],
                                  env=self.world.env, capture_output=True, text=True,
                                  timeout=30)
        seen.append(f"window {window.get('WINDOW')} of pid {owner.stdout.strip() or 'none'} "
                    f"({' '.join(geometry.stdout.split()[2:])}; this person's pid is "
                    f"{self.process.pid}), pointer at ({window.get('X')}, {window.get('Y')})")
        # Each person has a screen of their own in life: another client's window in the way
        # goes behind.
        others = {str(c.process.pid) for c in self.world.clients if c is not self}
        if owner.stdout.strip() in others:
            lower_window(self.world.display, int(window["WINDOW"]))
        self.to_front()
        # The pointer goes back to the point: something may have moved it meanwhile.
        self.world.xdotool("mousemove", str(x), str(y))
        return False

    @staticmethod
    def settled_center(control):
        """The control's centre once its layout has placed it: a control that just appeared
        may still move (a pad's keys start stacked and spread on the next layout pass)."""
        last = [None]
        try:
            label = control.name
        except Exception:
            label = "a control"

        failures = [0]

        def settled():
            time.sleep(0.2)
            try:
                here = control.center()
            except Exception as error:
                # Once may be a busy bus; three times running, the control is gone.
                failures[0] += 1
                if failures[0] >= 3:
                    raise ControlGone(f"'{label}' left the window ({error})") from error
                raise
            failures[0] = 0
            stable = here == last[0]
            last[0] = here
            return here if stable else None

        return wait_for(settled, f"'{label}' to stay in place", 10)

    def type_into(self, name, text, role=None, pace=None):
        """Focuses the field as a click would and types the text on the keyboard. A password
        field has no accessible name and shows bullets: name None with role "password text".
        `pace` is the time between keys in seconds (a person types about one key in 0.1 s);
        by default the keys come as fast as the client takes them."""
        control = self.find(name, role)

        def focused():
            # Clicked where the field has settled (a page that just changed may still slide
            # into place); a click that landed before it did is made again.
            self.to_front()
            x, y = self.settled_center(control)
            self._click_point(x, y)
            deadline = time.monotonic() + 3
            while time.monotonic() < deadline:
                if "focused" in control.states():
                    return True
                time.sleep(POLL)
            return None

        wait_for(focused, f"focus in '{name}'", 20)
        self.world.xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace")
        self.type_keys(text, pace)
        if role == "password text":
            wait_for(lambda: len(control.text()) == len(text), f"{len(text)} bullets", 10)
        else:
            wait_for(lambda: control.text() == text, f"'{name}' to read {text!r}",
                     max(10, len(text) * (pace or 0) * 2))
        return control

    def type_keys(self, text, pace=None):
        """Types the text into whatever has the keyboard, `pace` seconds between keys."""
        delay = str(int((pace or 0.005) * 1000))
        self.world.xdotool("type", "--delay", delay, "--", text)

    def hover(self, control):
        """Puts the pointer over the control once it has settled in place (what shows under the
        pointer, such as a row's actions, then shows)."""
        self.to_front()
        x, y = self.settled_center(control)
        self.world.xdotool("mousemove", str(x), str(y))
        return x, y

    def wheel(self, control, button, turns=10):
        """Turns the mouse wheel over the settled control: "5" scrolls down, "4" up."""
        self.hover(control)
        for _ in range(turns):
            self.world.xdotool("click", button)

    def drag(self, control, to_y, steps=10):
        """Drags the settled control with the left button to the height `to_y`, moving in
        steps as a hand does."""
        x, y = self.hover(control)
        self.world.xdotool("mousedown", "1")
        for step in range(1, steps + 1):
            self.world.xdotool("mousemove", str(x), str(y + (to_y - y) * step // steps))
        self.world.xdotool("mouseup", "1")

    def press_keys(self, *keys):
        self.to_front()
        self.world.xdotool("key", "--clearmodifiers", *keys)

    def to_front(self):
        """Raises and focuses this person's window: the clients share one screen, and a click
        or a key goes to whichever window is on top."""
        # Under load a window may be found before the server can focus it: try again a while.
        wait_for(self._raise_and_focus, f"a window of {self.person} to take the focus", 10)

    def _raise_and_focus(self):
        found = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
            env=self.world.env, capture_output=True, text=True, timeout=30)
        focused = False
        # No window manager runs here: the windows that ask to stay on top (a call's floating
        # window) are raised last, as a window manager would keep them above the others.
        windows = sorted(found.stdout.split(), key=self._stays_on_top)
        for window in windows:
            # A pop-up (a tool tip) may close between the search and the raise.
            subprocess.run(["xdotool", "windowraise", window], env=self.world.env,
                           capture_output=True, timeout=30)
            # A call's floating window takes no focus (the X server answers BadMatch).
            focus = subprocess.run(["xdotool", "windowfocus", "--sync", window],
                                   env=self.world.env, capture_output=True, timeout=30)
            focused = focused or focus.returncode == 0
        return focused

    def focus_window_of(self, control):
        """Raises and focuses the top-level window holding control: the newest window of its
        title (else the newest window); the window's title."""
        node = control.acc
        while node.parent is not None and node.parent.getRoleName() != "application":
            node = node.parent
        title = node.name or ""

        def search(*terms):
            found = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), *terms],
                env=self.world.env, capture_output=True, text=True, timeout=30)
            return found.stdout.split()

        def focused():
            # A title the X server holds in another encoding matches nothing: then the
            # newest window, as a dialog opened last is.
            pattern = "^" + re.sub(r"([][.()*+?{}|^$\\])", r"\\\1", title) + "$"
            windows = sorted(search("--name", pattern) or search(), key=int, reverse=True)[:1]
            for window in windows:
                subprocess.run(["xdotool", "windowraise", window], env=self.world.env,
                               capture_output=True, timeout=30)
                focus = subprocess.run(["xdotool", "windowfocus", "--sync", window],
                                       env=self.world.env, capture_output=True, timeout=30)
                if focus.returncode == 0:
                    return True
            return None

        wait_for(focused, f"{self.person}'s window '{title}' to take the focus", 10)
        return title

    def _stays_on_top(self, window):
        state = subprocess.run(["xprop", "-id", window, "_NET_WM_STATE"], env=self.world.env,
                               capture_output=True, text=True, timeout=30)
        return "_NET_WM_STATE_ABOVE" in state.stdout

    def wait_text(self, text, timeout=DEFAULT_TIMEOUT, contains=True):
        """Waits until some showing object's name (or text) holds the text."""

        def seen():
            return self.first(text, contains=contains)

        return wait_for(seen, f"'{text}' shown in {self.person}'s window", timeout)

    def open_page(self, rail_name, shows=None):
        """Opens a page by its rail button. With shows, waits for that control of the page,
        clicking again when the page has not come: another client's window may come forward
        between the look at what is under the pointer and the click."""
        for attempt in range(3):
            control = self.click(rail_name)
            if shows is None:
                return control
            try:
                self.find(shows, timeout=10 if attempt < 2 else DEFAULT_TIMEOUT)
                return control
            except ScenarioFailed:
                if attempt == 2:
                    raise

    def open_chat(self, title):
        """Opens the chats tab, then the chat whose row names `title`; waits for its messages."""
        from names import RAIL_BUTTONS

        self.open_page(RAIL_BUTTONS[0])
        row = wait_for(
            lambda: self.first(title, "list item", contains=True),
            f"the row of {title} in {self.person}'s chats")
        self.to_front()
        self.click_at(row)
        self.find("Сообщения", role="list")

    def sign_in(self, login, password):
        """Signs in on the login form, as a person types it; waits for the main window."""
        from names import LOGIN_FIELD, PASSWORD_ROLE, RAIL_BUTTONS, SIGN_IN_BUTTON

        self.type_into(LOGIN_FIELD, login)
        self.type_into(None, password, role=PASSWORD_ROLE)
        self.click(SIGN_IN_BUTTON)
        return self.find(RAIL_BUTTONS[0])

    def tray_menu(self, *labels, timeout=DEFAULT_TIMEOUT):
        """Clicks the entry of this client's tray menu reached through the labels (submenu
        titles, then the entry), as a desktop panel does over the bus (needs the tray host)."""
        from gi.repository import Gio, GLib

        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        prefix = f"org.kde.StatusNotifierItem-{self.process.pid}-"

        def bus_call(name, path, interface, method, args):
            return bus.call_sync(name, path, interface, method, args, None,
                                 Gio.DBusCallFlags.NONE, 10000, None).unpack()

        def service():
            # Qt registers its item under the connection's unique name; older ones own a
            # name carrying the process id. Either way the owner is this client's process.
            names = bus_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", "ListNames", None)[0]
            named = next((name for name in names if name.startswith(prefix)), None)
            if named:
                return named
            items = bus_call("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                             "org.freedesktop.DBus.Properties", "Get",
                             GLib.Variant("(ss)", ("org.kde.StatusNotifierWatcher",
                                                   "RegisteredStatusNotifierItems")))[0]
            for item in items:
                try:
                    pid = bus_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                   GLib.Variant("(s)", (item,)))[0]
                except GLib.Error:
                    continue
                if pid == self.process.pid:
                    return item
            return None

        owner = wait_for(service, f"{self.person}'s tray icon on the bus", timeout)

        def entry():
            layout = bus.call_sync(owner, "/MenuBar", "com.canonical.dbusmenu", "GetLayout",
                                   GLib.Variant("(iias)", (0, -1, [])), None,
                                   Gio.DBusCallFlags.NONE, 10000, None).unpack()[1]
            node = layout
            for label in labels:
                children = node[2]
                node = next((child for child in children
                             if child[1].get("label", "").replace("_", "") == label
                             and child[1].get("visible", True)), None)
                if node is None:
                    return None
            return node[0]

        item = wait_for(entry, f"the tray menu entry {' > '.join(labels)}", timeout)
        bus.call_sync(owner, "/MenuBar", "com.canonical.dbusmenu", "Event",
                      GLib.Variant("(isvu)", (item, "clicked", GLib.Variant("i", 0), 0)),
                      None, Gio.DBusCallFlags.NONE, 10000, None)

    def find_in_window(self, title, text, timeout=DEFAULT_TIMEOUT):
        """The showing object whose name holds text, in a top-level window named title (a
        notice's pop-up is named by its title). Only that window is walked: a pop-up that
        closes itself after a few seconds is found before it goes."""

        def look():
            app = self.application()
            if app is None:
                return None
            for index in range(app.childCount):
                window = app.getChildAtIndex(index)
                if window is None or window.name != title:
                    continue
                for node in self.walk(root=window, showing_only=True):
                    if text in (node.name or ""):
                        return Control(node)
            return None

        return wait_for(look, f"'{text}' in {self.person}'s window '{title}'", timeout)

    def find_row(self, text, timeout=DEFAULT_TIMEOUT):
        """The showing list row (list item or table cell) whose name holds text."""
        def row():
            return self.first(text, ("list item", "table cell", "tree item"), contains=True)

        return wait_for(row, f"a row with '{text}' in {self.person}'s window", timeout)


class World:
    """The processes of one scenario; use as a context manager."""

    def __init__(self, scenario, bin_dir, out_dir):
        self.scenario = scenario
        self.bin_dir = bin_dir
        self.out_dir = out_dir
        self.folder = tempfile.mkdtemp(prefix=f"ks-e2e-{scenario}-")
        self.processes = []
        self.clients = []
        self.sites = []
        self.config = None
        self.env = None
        shutil.rmtree(out_dir, ignore_errors=True)
        os.makedirs(out_dir, exist_ok=True)

    # -- set-up ---------------------------------------------------------------------------

    def __enter__(self):
        try:
            self._start_display()
            self._start_bus()
        except BaseException as error:
            self.close(failed=True, stopped=isinstance(error, Stopped))
            raise
        return self

    def __exit__(self, kind, value, trace):
        self.close(failed=kind is not None, stopped=isinstance(value, Stopped))
        return False

    def _start_display(self):
        # -displayfd: the server picks a free display itself (scenarios run side by side) and
        # writes its number once it accepts connections.
        read_fd, write_fd = os.pipe()
        # -noreset: by default the server resets whenever its last client leaves, and a
        # client connecting meanwhile is turned away. The accessibility programs and the
        # harness's own look-up of the bus connect and leave while a client starts: without
        # it, about one client start in forty could not open the display.
        args = ["Xvfb", "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset",
                "-displayfd", str(write_fd)]
        self._xvfb_log = open(os.path.join(self.out_dir, "xvfb.log"), "wb")
        self.xvfb = subprocess.Popen(
            args, stdout=self._xvfb_log, stderr=subprocess.STDOUT,
            pass_fds=(write_fd,), start_new_session=True, preexec_fn=_ending_with(os.getpid()),
        )
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            line = pipe.readline().strip()
        if not line:
            raise ScenarioFailed("the X server did not start")
        self.display = f":{line}"

    def _start_bus(self):
        self.env = dict(os.environ)
        for variable in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            self.env.pop(variable, None)
        runtime = os.path.join(self.folder, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.env.update({
            "DISPLAY": self.display,
            "XDG_RUNTIME_DIR": runtime,
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "NO_AT_BRIDGE": "0",
            "GTK_A11Y": "atspi",
        })
        # In the foreground, a child of ours: a forked bus would outlive a harness killed.
        read_fd, write_fd = os.pipe()
        try:
            self.processes.append(Process(
                "session-bus",
                ["dbus-daemon", "--session", "--nofork", f"--print-address={write_fd}",
                 f"--address=unix:path={runtime}/bus"],
                self.env, os.path.join(self.out_dir, "session-bus.log"), pass_fds=(write_fd,)))
        finally:
            os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            address = pipe.readline().strip()
        if not address:
            raise ScenarioFailed("the session bus did not start; see session-bus.log")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.processes.append(Process(
            "at-spi-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            self.env, os.path.join(self.out_dir, "at-spi.log"),
        ))
        # pyatspi binds to the session bus when it is first imported.
        os.environ["DISPLAY"] = self.display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["XDG_RUNTIME_DIR"] = runtime
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        wait_for(self._accessibility_bus_ready, "the accessibility bus", 30)

    def _accessibility_bus_ready(self):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"],
            env=self.env, capture_output=True, text=True, timeout=10,
        )
        return result.returncode == 0 and "unix:" in result.stdout

    def start_standin(self, sip=True, restartable=False, extra=()):
        """Starts the stand-in; a restartable one listens under the ephemeral port range, where
        the ports it comes back on are not handed to another program while it is down. extra:
        further options of the stand-in (a benchmark's "--seed-large alice")."""
        folder = os.path.join(self.folder, "standin")
        os.makedirs(folder)
        self._standin_args = [
            os.path.join(self.bin_dir, "ks-standin"), "--tls",
            "--state", os.path.join(folder, "chat-state.json"),
            "--certificates", os.path.join(folder, "tls"),
            "--config-out", os.path.join(folder, "config.json")]
        if sip:
            self._standin_args.append("--sip")
        self._standin_args += list(extra)
        if not restartable:
            return self._run_standin(["--port", "0", "--http-port", "0"])
        # A port found free here may be taken before the stand-in binds it: pick again.
        for attempt in range(5):
            ports = []
            for option, port in zip(
                    ["--port", "--http-port", "--operator-port", "--web-api-port"],
                    free_low_ports(4)):
                ports += [option, str(port)]
            try:
                return self._run_standin(ports)
            except ScenarioFailed:
                if self.standin.alive() or attempt == 4:
                    raise

    def stop_standin(self):
        """Ends the stand-in as a lost network would: every service at once."""
        self.standin.stop()

    def restart_standin(self):
        """Starts the stand-in again on the ports, with the state and TLS identity it had."""
        def port(url):
            return str(urllib.parse.urlsplit(url).port)

        operator = self.config["operator"]
        ports = ["--port", port(self.config["chat"]), "--http-port", port(self.config["http"]),
                 "--operator-port", port(operator["auth-api"]),
                 "--web-api-port", port(operator["web-api"])]
        if self.config.get("sip"):
            ports += ["--sip-port", self.config["sip"].rsplit(":", 1)[1]]
        os.remove(self.config_file)
        return self._run_standin(ports)

    def _run_standin(self, ports):
        config = self._standin_args[self._standin_args.index("--config-out") + 1]
        runs = sum(1 for p in self.processes if p.name.startswith("standin"))
        name = "standin" if runs == 0 else f"standin-{runs + 1}"
        process = Process(name, self._standin_args + ports, self.env,
                          os.path.join(self.out_dir, f"{name}.log"))
        self.processes.append(process)
        self.standin = process

        def written():
            if not process.alive():
                raise ScenarioFailed(f"the stand-in ended; see {name}.log")
            return os.path.exists(config) and os.path.getsize(config) > 0

        wait_for(written, "the stand-in's configuration", 60)
        with open(config) as handle:
            self.config = json.load(handle)
        self.config_file = config
        return self.config

    def start_tray_host(self):
        """A desktop's tray host on the private bus (tests/e2e/trayhost.py): clients started
        after it show their tray icon, whose menu Client.tray_menu opens. Before the clients."""
        self.processes.append(Process(
            "trayhost", ["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "trayhost.py")],
            self.env, os.path.join(self.out_dir, "trayhost.log")))

        def owned():
            result = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                 "string:org.kde.StatusNotifierWatcher"],
                env=self.env, capture_output=True, text=True, timeout=10)
            return "boolean true" in result.stdout

        wait_for(owned, "the tray host on the session bus", 30)

    def standin_route(self, path, body=None):
        """Calls a scenario route of the stand-in over its TLS: POST with a body, else GET."""
        context = ssl.create_default_context(cafile=self.config["ca"])
        context.check_hostname = False
        data = None if body is None else json.dumps(body).encode("utf-8")
        request = urllib.request.Request(
            self.config["http"].rstrip("/") + path, data=data,
            headers={"Content-Type": "application/json"},
            method="GET" if body is None else "POST")
        with urllib.request.urlopen(request, context=context, timeout=10) as answer:
            return json.loads(answer.read().decode("utf-8"))

    def serve_pages(self, pages):
        """A web site of the pages on OWN_NETWORK_ADDRESS (a scenario that declares
        OWN_NETWORK runs where that address exists); ended with the world."""
        site = WebSite(pages, os.path.join(self.out_dir, f"site-{len(self.sites) + 1}.log"))
        self.sites.append(site)
        return site

    def person(self, name):
        for account in self.config["accounts"]:
            if account["person"] == name:
                return account
        raise ScenarioFailed(f"the stand-in has no demo person {name}")

    def start_signed_in(self, *people):
        """Starts the people's clients and waits until each has signed in; the clients."""
        clients = [self.start_client(person) for person in people]
        for client in clients:
            client.wait_signed_in()
        return clients

    def start_client(self, person, signed_in=True, audio_in=None, device=None, sso_product=None):
        """Starts the person's client in a folder of its own: its programs, data, runtime and
        configuration folders, so nothing of it meets another person's client. With a device,
        it is another client of the person, as on a device of its own: its folders (the chat's
        device id among them) are under people/<person>-<device>, and "<person>-<device>" is
        its name in messages and evidence."""
        label = person if device is None else f"{person}-{device}"
        home = os.path.join(self.folder, "people", label)
        bin_dir = os.path.join(home, "bin")
        data = os.path.join(home, "data")
        runtime = os.path.join(home, "runtime")
        os.makedirs(bin_dir)
        os.makedirs(runtime, mode=0o700)
        os.makedirs(os.path.join(home, "config"))
        for program in ("kavro-solvek", "kswatchdog"):
            source = os.path.join(self.bin_dir, program)
            if os.path.exists(source):
                try:
                    os.link(source, os.path.join(bin_dir, program))
                except OSError:
                    shutil.copy2(source, os.path.join(bin_dir, program))
        env = dict(self.env)
        env["XDG_RUNTIME_DIR"] = runtime
        env["XDG_CONFIG_HOME"] = os.path.join(home, "config")
        env["XDG_DATA_HOME"] = os.path.join(home, "share")
        # The font cache is the machine's; building one per person costs seconds.
        env.setdefault("XDG_CACHE_HOME", os.path.join(os.path.expanduser("~"), ".cache"))
        env["HOME"] = home
        env["QT_QPA_PLATFORM"] = "xcb"
        env["QT_SCALE_FACTOR"] = "1"
        # xkbcommon reads a string past its end on purpose; the strict check reports it. A
        # client's leak report at exit is read by nobody here (the program and Qt Quick tests
        # look for leaks), and its scan of the heap costs about a CPU-second per client.
        asan = env.get("ASAN_OPTIONS", "")
        env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "strict_string_checks=0:detect_leaks=0"
        # In the client's own environment: what it writes (the login cache's key among it)
        # must be what the client finds.
        setup = [os.path.join(self.bin_dir, "ks-clientsetup"), "--config", self.config_file,
                 "--data", data, "--account", person]
        if not signed_in:
            setup.append("--no-sign-in")
        if sso_product:
            setup += ["--sso-product", sso_product]
        subprocess.run(setup, env=env, check=True, capture_output=True, timeout=60)

        audio = os.path.join(home, "audio")
        os.makedirs(audio)
        received = os.path.join(audio, "received.wav")
        if audio_in is None:
            audio_in = os.path.join(audio, "silence.wav")
            write_tone(audio_in, 0, 1.0, amplitude=0)
        env["KAVROSIP_AUDIO"] = f"file:{audio_in},{received}"
        process = Process(
            f"client-{label}", [os.path.join(bin_dir, "kavro-solvek")], env,
            os.path.join(self.out_dir, f"{label}-stdout.log"),
        )
        self.processes.append(process)
        client = Client(self, label, process, data)
        client.env = env
        client.received_audio = received
        self.clients.append(client)
        self._wait_for_window(client, f"see {label}-stdout.log")
        return client

    def _wait_for_window(self, client, hint):
        """Waits until the client's window is in the accessibility tree.

        A client killed by a signal at start-up, before its crash handler was in place (it
        then says "Aborted at start-up" with its stack, or nothing), is started once more over
        the same folders, loudly and with what it said, so that one such start does not fail
        a whole scenario; a second one, or any other early end, fails.
        """
        for attempt in (1, 2):
            def window():
                if not client.process.alive():
                    return "ended"
                app = client.application()
                return app is not None and app.childCount > 0

            if wait_for(window, f"{client.person}'s client window in the accessibility tree") \
                    is True:
                return
            process = client.process
            code = process.popen.returncode
            process.stop()
            with open(process.log_path, "rb") as handle:
                said = handle.read().decode("utf-8", "replace")
            early = not said or "Aborted at start-up" in said
            if attempt == 2 or code >= 0 or not early:
                raise ScenarioFailed(f"{client.person}'s client ended with {code}; {hint}")
            print(f"WARNING: {client.person}'s client ended with {code} at start-up; starting "
                  f"it once more. It said:\n{said[-4000:] or '(nothing)'}", flush=True)
            again = Process(process.name, process.popen.args, client.env,
                            process.log_path[:-len(".log")] + "-again.log")
            self.processes.append(again)
            client.process = again

    def restart_client(self, client):
        """Quits the person's client (when it has not ended by itself) and starts it again over
        the same folders, as a person reopens it: what it kept (sign-in, settings, caches) is
        what the new one finds."""
        client.process.stop()
        runs = sum(1 for p in self.processes if p.name == client.process.name)
        process = Process(
            client.process.name, client.process.popen.args, client.env,
            os.path.join(self.out_dir, f"{client.person}-stdout-{runs + 1}.log"),
        )
        self.processes.append(process)
        client.process = process
        self._wait_for_window(client, f"see {client.person}-stdout-{runs + 1}.log")
        return client

    # -- input and evidence ---------------------------------------------------------------

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=30)

    def screenshot(self, name):
        path = os.path.join(self.out_dir, f"{name}.png")
        subprocess.run(["import", "-display", self.display, "-window", "root", path],
                       env=self.env, timeout=60, capture_output=True)
        return path

    # -- tear-down ------------------------------------------------------------------------

    def close(self, failed, stopped=False):
        """Ends the world. Stopped by a signal it is quick: no evidence is gathered, clients
        get a short while to sign out, and all is gone well inside ten seconds."""
        if failed and not stopped and getattr(self, "display", None) and hasattr(self, "xvfb"):
            try:
                print(f"screenshot: {self.screenshot('failure')}", file=sys.stderr)
            except Exception as error:
                print(f"no screenshot: {error}", file=sys.stderr)
            for client in self.clients:
                try:
                    client.dump_tree(os.path.join(self.out_dir, f"{client.person}-tree.txt"))
                except Exception as error:
                    print(f"no accessibility tree of {client.person}: {error}", file=sys.stderr)
        # Clients first, so they sign out while the stand-in still answers; each group is
        # given a bounded time, then killed with all it started.
        clients = [c.process.popen for c in self.clients]
        others = [p.popen for p in reversed(self.processes) if p.popen not in clients]
        _end_groups(clients, 4.0 if stopped else 10.0)
        _end_groups(others, 2.0 if stopped else 5.0)
        for process in self.processes:
            process._log.close()
        for client in self.clients:
            if os.path.exists(client.log_file):
                shutil.copy2(client.log_file,
                             os.path.join(self.out_dir, f"{client.person}-client.log"))
            # The helper programs' logs (the crash watchdog's among them) beside the client's,
            # and the dumps of a fatal signal, whose stack is all a client that ended before
            # its log opened leaves.
            for pattern in ("*.log", "*.dmp"):
                for path in glob.glob(os.path.join(client.data, "**", pattern), recursive=True):
                    if os.path.abspath(path) != os.path.abspath(client.log_file):
                        shutil.copy2(path, os.path.join(
                            self.out_dir, f"{client.person}-{os.path.basename(path)}"))
            received = getattr(client, "received_audio", None)
            if failed and received and os.path.exists(received):
                shutil.copy2(received, os.path.join(self.out_dir, f"{client.person}-received.wav"))
        for site in self.sites:
            site.close()
        if hasattr(self, "xvfb"):
            _end_groups([self.xvfb], 2.0 if stopped else 10.0)
            self._xvfb_log.close()
        shutil.rmtree(self.folder, ignore_errors=True)


# -- sound ----------------------------------------------------------------------------------


def write_tone(path, frequency, seconds, rate=8000, amplitude=8000):
    """A mono 16-bit WAV of one sine tone (silence with amplitude 0)."""
    import math
    import struct
    import wave

    frames = int(rate * seconds)
    samples = (
        int(amplitude * math.sin(2 * math.pi * frequency * i / rate)) for i in range(frames)
    )
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", s) for s in samples))


def tone_power(path, frequency, skip_seconds=0.0):
    """The Goertzel power of the frequency relative to the signal's whole power (0..1)."""
    import math
    import struct
    import wave

    with wave.open(path, "rb") as wav:
        rate = wav.getframerate()
        channels = wav.getnchannels()
        width = wav.getsampwidth()
        raw = wav.readframes(wav.getnframes())
    if width != 2 or not raw:
        return 0.0
    values = struct.unpack(f"<{len(raw) // 2}h", raw)[::channels]
    values = values[int(skip_seconds * rate):]
    if len(values) < rate // 10:
        return 0.0
    coefficient = 2 * math.cos(2 * math.pi * frequency / rate)
    previous = before = 0.0
    energy = 0.0
    for sample in values:
        current = sample + coefficient * previous - before
        before, previous = previous, current
        energy += sample * sample
    power = previous * previous + before * before - coefficient * previous * before
    if energy == 0:
        return 0.0
    return power / (energy * len(values) / 2)


# -- people signed in together --------------------------------------------------------------


def start_connected(world, rail, *people):
    """Starts the people's clients and waits until each is signed in, shows `rail` and is
    connected (no connection banner): a call finds its callee only once its phone registered."""
    from names import CONNECTION_BANNER
    clients = [world.start_client(person) for person in people]
    for client in clients:
        client.wait_signed_in()
        client.find(rail)
        wait_for(lambda c=client: not c.find_all(CONNECTION_BANNER),
                 f"{client.person}'s client connected")
    return clients


# -- a person's second device ---------------------------------------------------------------


def start_another_client(world, person, device):
    """Starts another client of the person, as on a device of its own (see start_client)."""
    return world.start_client(person, device=device)


# The focused text field of a file dialog a path is typed into: Qt Quick's location field has
# no name; Qt's widget dialog (which a few C++ parts open) names its file name field, in the
# interface language.
FILE_DIALOG_FIELDS = ("", "Имя файла:", "File name:")


def focus_composer(client):
    """Clicks into the composer until it has the keyboard (a closing popup or menu may take a
    click)."""
    def focused():
        composer = client.find("Текст сообщения")
        if "focused" in composer.states():
            return True
        client.click_at(composer)
        return None

    client.to_front()
    wait_for(focused, f"the keyboard in {client.person}'s composer")


def pick_file(client, path, timeout=DEFAULT_TIMEOUT):
    """Picks a file in the file dialog the client just opened, as a person does with the
    keyboard. This Qt has no platform dialogs, so the dialog is Qt Quick's own: Ctrl+L turns
    its folder bar into a location field (a text field without a name, which takes the
    focus), and a whole file's path typed there and Return pick the file and close the
    dialog. Until the dialog shows, Ctrl+L finds no field and is pressed again. Qt's widget
    dialog gives its file name field the focus at once; Ctrl+L does nothing there."""
    if not os.path.isfile(path):
        raise ScenarioFailed(f"no file {path} to pick")

    def location_field():
        return next((c for c in client.matches(role="text")
                     if c.name in FILE_DIALOG_FIELDS and "focused" in c.states()), None)

    def shown_by_ctrl_l():
        client.press_keys("ctrl+l")
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            field = location_field()
            if field is not None:
                return field
            time.sleep(POLL)
        return None

    field = wait_for(shown_by_ctrl_l,
                     f"the file dialog's location field in {client.person}'s window", timeout)
    # The widget dialog is a window of its own, which the raise of all the person's windows
    # may have put behind the main one: the keys go to the dialog's window alone.
    dialog = field.name and client.focus_window_of(field)
    client.world.xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace")
    client.world.xdotool("type", "--delay", "5", "--", path)
    wait_for(lambda: field.text() == path, f"the location field to read {path!r}", 10)
    if dialog:
        client.world.xdotool("key", "--clearmodifiers", "Return")
    else:
        client.press_keys("Return")
    wait_for(lambda: location_field() is None, "the file dialog to close", 10)
