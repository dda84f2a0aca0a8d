#!/usr/bin/env python3
"""Runs the real program under a real X server and a window manager, as a new user would.

A first start (language and agreement by keystrokes), a .gfs opened from the command line, the mouse held on
its chart (the chart and panel windows shown again stand where they stood), File-New's parameters dialog (a
click on the frame must not hide it, a shortcut typed on the frame opens nothing), a DL7 file imported through
File-Open, quit; then a profile closed by its title bar's X, and File > Exit with windows still shown. Fails on a
non-zero exit status, a program still running after quitting, a window of the program that is not transient for
the frame (or for the modal window that opened it), a new profile window that is not the active one, or a clipped
control.
Screenshots of each window go to the artifacts folder. Exits 77 (skipped) when Xvfb is not installed.

Usage: smoke.py PELAGOR TEST_DATA_DIR ARTIFACTS_DIR
"""
import atexit
import contextlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import xquery

SKIP = 77
TIMEOUT = 20.0  # seconds any one step may wait for the program (a loaded machine included)
# The program's progress windows ("... in corso ...", "... in progress ...", "... en cours..."), which close by
# themselves: a driver gives them no key (given as one closes, it would reach the window below).
PROGRESS = re.compile(r"(in corso|in progress|en cours) ?\.\.\.$")
RUNS = []  # the program's processes, ended if a failure leaves one running
# How long the program may take to handle one click or key: a step waits for its sign that it has, so that a busy
# disk or processor makes a walk slower and only a program that stopped answering fails it.
HANDLING_TIMEOUT = 180.0
# The xdotool commands that give the program input: each is followed by the wait for the program's sign.
INPUT_COMMANDS = {"key", "keydown", "keyup", "type", "click", "mousedown", "mouseup", "mousemove"}
PINGS = [0]  # the number of the last ping sent
WAITED = {"signs": 0, "seconds": 0.0, "longest": 0.0, "what": ""}  # the waits for the program's sign, told at the end
IDLE = re.compile(rb"^idle: (\d+)\r?$", re.MULTILINE)


class Failure(Exception):
    pass


def x(*args, check=True):
    """Runs an X tool and returns its output ('' on failure when not checked). After a click, a key, typing or a
    move of the pointer, waits until the program has handled it and drawn the result (`handled`)."""
    r = subprocess.run(args, capture_output=True, text=True, env=ENV, timeout=TIMEOUT)
    if check and r.returncode != 0:
        raise Failure(f"{' '.join(args)} failed: {r.stderr.strip()}")
    if args[0] == "xdotool" and INPUT_COMMANDS.intersection(args[1:]):
        handled(" ".join(args[1:3]))
    return r.stdout if r.returncode == 0 else ""


def handled(what="what it was sent"):
    """Waits for the program's sign that it has handled every click and key the X server had given it so far and
    drawn the result: a ping (an X client message to one of its windows, after that input) that the program
    answers with an "idle: N" trace line once it has nothing left to do (vcl/TestTrace.h, AnswerTestPings). A
    ping lost with a window that closed is sent again. Returns at once when the program has ended; where libX11
    cannot be loaded, a pause stands in for the sign."""
    run = RUNS[-1] if RUNS else None
    if run is None or run.poll() is not None:
        return
    server = xserver()
    if not server:
        time.sleep(0.3)
        return
    try:
        start = os.path.getsize(TRACE)
    except OSError:
        start = 0
    first = None
    end = time.monotonic() + HANDLING_TIMEOUT
    again = 0.0
    while True:
        now = time.monotonic()
        if now >= again:
            PINGS[0] += 1
            first = first or PINGS[0]
            windows = server.windows_of_class("pelagor", only_visible=False)
            if windows:
                server.ping(windows[0], PINGS[0])
            again = now + 2.0
        try:
            with open(TRACE, "rb") as f:
                f.seek(start)
                answers = [int(n) for n in IDLE.findall(f.read())]
        except OSError:
            answers = []
        if any(n >= first for n in answers) or run.poll() is not None:
            took = time.monotonic() - end + HANDLING_TIMEOUT
            WAITED["signs"] += 1
            WAITED["seconds"] += took
            if took > WAITED["longest"]:
                WAITED["longest"], WAITED["what"] = took, what
            return
        if now > end:
            raise Failure(f"the program gave no sign of having handled {what} in {HANDLING_TIMEOUT:.0f} s")
        time.sleep(0.01)


@atexit.register
def tell_waits():
    if WAITED["signs"]:
        print(f"waited for the program's sign {WAITED['signs']} times, {WAITED['seconds']:.1f} s in all; the longest "
              f"{WAITED['longest']:.2f} s, after {WAITED['what']}", flush=True)


def take_keyboard(windows, wid, timeout):
    """Asks the window manager to give `wid` the keyboard, once the program has handled what came before, and asks
    again while it does not come (a request made while the window was still being mapped is dropped). True once
    it has; None when the window went first (`windows()` no longer lists it); False after `timeout` seconds."""
    handled()
    end = time.monotonic() + timeout
    while active_window() != wid:
        if wid not in windows():
            return None
        if time.monotonic() > end:
            return False
        x("xdotool", "windowactivate", str(wid), check=False)
        asked = time.monotonic() + 1
        while time.monotonic() < asked and active_window() != wid:
            time.sleep(0.02)
    return True


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls `probe` until it returns something true; fails naming `what` after the timeout."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


def xserver(env=None):
    """The test's own connection to the display of `env` (the tests' environment by default); None where libX11
    cannot be loaded: X tools are asked then."""
    display = (env or ENV).get("DISPLAY")
    return xquery.connect(display) if display else None


def root_windows(name, env=None):
    """The windows a property of the root window lists (_NET_CLIENT_LIST_STACKING, _NET_SUPPORTING_WM_CHECK)."""
    if server := xserver(env):
        return server.window_list(server.root, name)
    return [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", x("xprop", "-root", name, check=False))]


def managed(wid):
    """Whether the window manager manages the window: a popup (a menu, a completion list) it does not, and it never
    takes the keyboard."""
    return wid in root_windows("_NET_CLIENT_LIST")


def active_window():
    """The window the window manager made active, or None."""
    if server := xserver():
        return server.active_window()
    active = x("xdotool", "getactivewindow", check=False).strip()
    return int(active) if active.isdigit() else None


def start_window_manager(env, log, attempts=3):
    """Starts openbox on the display of `env` and waits until it manages the screen. On a loaded machine it has
    ended, or not taken the display in time, now and then: it is then ended and started again, a few times."""
    managed = lambda: bool(root_windows("_NET_SUPPORTING_WM_CHECK", env))
    for attempt in range(1, attempts + 1):
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=log, stderr=log)
        try:
            wait_for("the window manager", managed)
            return wm
        except Failure:
            state = f"ended ({wm.returncode})" if wm.poll() is not None else "still starting"
            if wm.poll() is None:
                wm.kill()
                wm.wait()
            if attempt == attempts:
                raise Failure(f"timed out waiting for the window manager ({attempts} starts, the last {state})")
            print(f"the window manager, {state} after {TIMEOUT:.0f} s, is started again")


def png_from_xwd(data, path):
    """Writes an xwd dump (24/32-bit true colour, as Xvfb gives) as a PNG, where netpbm is not installed."""
    h = struct.unpack(">25I", data[:100])
    header, width, height, byte_order, line, colours = h[0], h[4], h[5], h[7], h[12], h[19]
    step = line // width if width else 4
    start = header + colours * 12
    rows = []
    for y in range(height):
        row = data[start + y * line:start + y * line + width * step]
        rgb = bytearray(width * 3)
        if byte_order == 0:  # LSB first: blue, green, red
            rgb[0::3], rgb[1::3], rgb[2::3] = row[2::step], row[1::step], row[0::step]
        else:
            rgb[0::3], rgb[1::3], rgb[2::3] = row[step - 3::step], row[step - 2::step], row[step - 1::step]
        rows.append(b"\0" + bytes(rgb))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


def titles_of(ids):
    """{id: title} of the windows `ids`, in one query; one by one when a window went in between."""
    if not ids:
        return {}
    asked = [a for w in ids for a in ("getwindowname", str(w))]
    titles = x("xdotool", *asked, check=False).splitlines()
    if len(titles) == len(ids):
        return {w: t.strip() for w, t in zip(ids, titles)}
    found = {}
    for w in ids:
        r = subprocess.run(["xdotool", "getwindowname", str(w)], capture_output=True, text=True, env=ENV,
                           timeout=TIMEOUT)
        if r.returncode == 0:
            found[w] = r.stdout.strip()
    return found


class Run:
    """One run of the program under the display."""

    def __init__(self, args, label):
        self.label = label
        self.shots = 0
        self.primed = False
        self.proc = subprocess.Popen([PELAGOR] + args, env=ENV, cwd=SCRATCH, stdout=LOG, stderr=LOG)
        RUNS.append(self.proc)

    def windows(self):
        """The program's mapped top-level windows: {id: title}. Read in two queries whatever their number (the
        walks poll this often, and a process for each window at each poll took much of a loaded machine)."""
        # By class rather than process, so that the program may run under a debugger.
        if server := xserver():
            titles = {w: server.title(w) for w in server.windows_of_class("pelagor", only_visible=True)}
            return {w: title.strip() for w, title in titles.items() if title is not None}
        ids = [int(w) for w in x("xdotool", "search", "--onlyvisible", "--class", "^pelagor$", check=False).split()]
        return titles_of(ids)

    def window(self, title_pattern):
        """The program's window whose title matches, once it shows and the program has drawn it."""
        def probe():
            for wid, title in self.windows().items():
                if re.search(title_pattern, title):
                    return wid
            return None
        wid = wait_for(f"a window titled /{title_pattern}/", probe)
        handled(f"the showing of /{title_pattern}/")
        return wid

    def gone(self, wid):
        wait_for(f"window {wid} to close", lambda: wid not in self.windows())

    def transient_for(self, wid):
        m = re.search(r"window id # (0x[0-9a-f]+)", x("xprop", "-id", str(wid), "WM_TRANSIENT_FOR", check=False))
        return int(m.group(1), 16) if m else None

    def check_owned(self, wid, owners):
        owner = self.transient_for(wid)
        if owner is None and wid not in self.windows():
            return  # closed before it could be looked at
        if owner not in owners:
            raise Failure(f"window {wid} \"{self.windows().get(wid)}\" is transient for "
                          f"{hex(owner) if owner else 'nothing'}, not for the frame or its modal window")

    def shot(self, wid, name):
        """Saves a screenshot of the window as a PNG (through netpbm where installed)."""
        self.shots += 1
        r = subprocess.run(["xwd", "-silent", "-screen", "-id", str(wid)], capture_output=True, env=ENV,
                           timeout=TIMEOUT)
        if r.returncode != 0 or len(r.stdout) <= 100:
            return
        path = os.path.join(ARTIFACTS, f"{self.label}-{self.shots:02d}-{name}.png")
        if shutil.which("xwdtopnm") and shutil.which("pnmtopng"):
            pnm = subprocess.run(["xwdtopnm"], input=r.stdout, capture_output=True, timeout=TIMEOUT)
            png = subprocess.run(["pnmtopng"], input=pnm.stdout, capture_output=True, timeout=TIMEOUT)
            if pnm.returncode == 0 and png.returncode == 0:
                with open(path, "wb") as f:
                    f.write(png.stdout)
                return
        png_from_xwd(r.stdout, path)

    def key(self, wid, *keys):
        """Keys to `wid` once it has the keyboard, each handled by the program before the next."""
        if not take_keyboard(self.windows, wid, TIMEOUT / 2):
            raise Failure(f"timed out waiting for window {wid} to take the keyboard")
        for k in keys:
            x("xdotool", "key", k)

    def picture(self, wid):
        return subprocess.run(["xwd", "-silent", "-screen", "-id", str(wid)], capture_output=True, env=ENV,
                              timeout=TIMEOUT).stdout

    def click(self, wid, left, top):
        x("xdotool", "mousemove", "--window", str(wid), str(left), str(top), "click", "1")

    def finish(self):
        try:
            rc = self.proc.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise Failure(f"{self.label}: the program did not end after quitting")
        if rc != 0:
            raise Failure(f"{self.label}: the program ended with exit status {rc}")


def trace():
    try:
        with open(TRACE, encoding="cp1252") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def titles_cut():
    """The program's "title cut:" lines: windows whose title is their only label narrower than the window manager
    needs to show their whole title. A title the program shortened itself ("title elided:"), where the screen has
    no room to widen its window, is not among them, nor one the window manager shortens on a window that keeps the
    width of its content ("title shortened:")."""
    return sorted({line for line in trace() if line.startswith("title cut: ")})


def empty_strips():
    """The program's "empty strip:" and "tab bar scrolls:" lines: windows with more than a margin of empty room
    beside their content, and tab bars that scroll tabs their control has room for."""
    return sorted({line for line in trace() if line.startswith(("empty strip: ", "tab bar scrolls: "))})


def active_child():
    lines = [l for l in trace() if l.startswith("active child: ")]
    return lines[-1][len("active child: "):] if lines else None


def stacking():
    return root_windows("_NET_CLIENT_LIST_STACKING")


def first_start():
    run = Run([], "first-start")
    language = run.window(r"^Lingua utilizzata nel programma$")
    frame = run.window(r"^Simulatore")
    run.shot(language, "language")
    run.check_owned(language, {frame})
    # English (the next item) and OK (the default button), by keystrokes as a new user would.
    run.key(language, "Right")
    wait_for("the language window retitled in English",
             lambda: run.windows().get(language) == "Language employed in the program", 3)
    run.shot(language, "english")
    run.key(language, "Return")
    agreement = run.window(r"^Agreement and licence$")
    run.shot(agreement, "agreement")
    run.check_owned(agreement, {frame})
    # From the text to the choices, then the next one, "I agree".
    run.key(agreement, "Tab", "Right")
    run.gone(agreement)
    run.shot(frame, "frame")
    run.key(frame, "alt+F4")
    run.finish()


def hold_on_chart(run, frame):
    """The tensions chart (Ctrl+G) and the dive-computer panel show while the mouse is held on the profile: each
    time they show, they stand where the program puts them, the same as the first time."""
    def geometry(wid):
        out = x("xdotool", "getwindowgeometry", str(wid))
        place = re.search(r"Position: (-?\d+),(-?\d+)", out).groups()
        return place + re.search(r"Geometry: (\d+)x(\d+)", out).groups()

    def shown():
        computer = run.window(r"^Dive computer ")
        chart = run.window(r"^Graph of tensions and M values$")
        handled("the showing of the chart and the panel")  # framed by the window manager and drawn
        return {"the dive-computer panel": (computer, geometry(computer)),
                "the tensions chart": (chart, geometry(chart))}

    run.key(frame, "ctrl+g")
    first = shown()
    for hold in range(2):
        x("xdotool", "mousemove", "--window", str(frame), "400", "400", "mousedown", "1")
        if hold:
            again = shown()
            for name, (wid, place) in again.items():
                if place != first[name][1]:
                    raise Failure(f"{name} shown again stands at {place}, not at {first[name][1]} as the first time")
        else:
            # Moved while held, the pointer picks a sample: the two windows show its values.
            x("xdotool", "mousemove", "--window", str(frame), "450", "400")
            run.shot(first["the tensions chart"][0], "chart")
            run.shot(first["the dive-computer panel"][0], "panel")
        time.sleep(0.2)
        x("xdotool", "mouseup", "1")
        for wid, _ in first.values():
            run.gone(wid)
        time.sleep(0.6)  # the next press is a new hold, not the second half of a double click
    # The chart off again, and the panel its Ctrl+G shows closed by a click on the profile.
    run.key(frame, "ctrl+g")
    panel = run.window(r"^Dive computer ")
    x("xdotool", "mousemove", "--window", str(frame), "400", "400", "click", "1")
    run.gone(panel)
    # The clock a hold shows stays until it is closed.
    for wid, title in run.windows().items():
        if title == "Day date and hour":
            run.key(wid, "alt+F4")
            run.gone(wid)


def later_start(gfs, dl7):
    run = Run([gfs], "open")
    frame = run.window(r"^Dives simulator$")
    wait_for("the profile window to be the active child",
             lambda: (active_child() or "").endswith(os.path.basename(gfs)))
    handled("the opening of the profile")  # painted
    run.shot(frame, "profile")
    for wid in run.windows():
        if wid != frame:
            run.shot(wid, "window")
            run.check_owned(wid, {frame})

    hold_on_chart(run, frame)

    # File-New: its question, then the parameters dialog; a click on the frame leaves the dialog in front.
    run.key(frame, "ctrl+n")
    question = wait_for("File-New's question",
                        lambda: next((w for w, t in run.windows().items() if t == "Dialog window"), None))
    run.shot(question, "new-question")
    run.check_owned(question, {frame})
    run.key(question, "Return")
    parameters = run.window(r"^Data to enter before the beginning of the simulated dive$")
    notice = wait_for("the parameters dialog's first notice",
                      lambda: next((w for w, t in run.windows().items() if t == "Information"), None), 3)
    run.shot(notice, "new-notice")
    run.check_owned(notice, {parameters})
    run.key(notice, "Return")
    run.gone(notice)
    run.click(frame, 900, 700)
    time.sleep(0.3)
    order = stacking()
    if parameters not in run.windows() or parameters not in order or order.index(parameters) < order.index(frame):
        raise Failure("a click on the frame hid File-New's parameters dialog")
    # The frame takes no input while the dialog is up: its File-Open shortcut opens nothing.
    x("xdotool", "windowfocus", "--sync", str(frame), check=False)
    x("xdotool", "key", "--window", str(frame), "ctrl+o")
    time.sleep(0.5)
    opened = [t for t in run.windows().values() if t.startswith("Open a file")]
    if opened:
        raise Failure(f"Ctrl+O on the frame opened \"{opened[0]}\" while the parameters dialog was up")
    run.shot(parameters, "parameters")
    run.check_owned(parameters, {frame})
    run.click(parameters, 263, 210)  # Cancel
    run.gone(parameters)

    # File-Open of a DL7 file: its dive list, the chosen dive stored as a profile that opens in front.
    run.key(frame, "ctrl+o")
    chooser = run.window(r"^Open a file")
    run.shot(chooser, "open")
    run.check_owned(chooser, {frame})
    run.key(chooser, "ctrl+a")
    x("xdotool", "type", "--delay", "5", dl7)
    run.key(chooser, "Return")
    seen = {}  # window: when it was last sent a key
    gfs_name = active_child()
    end = time.monotonic() + TIMEOUT
    # Every box and window the import shows is answered with its default button until the profile is active.
    def imported_active():
        active = active_child() or ""
        return active.lower().endswith(".gfs") and active != gfs_name
    while not imported_active():
        if time.monotonic() > end:
            raise Failure(f"the imported dive did not become the active profile window (active: {active_child()})")
        for wid, title in run.windows().items():
            if wid == frame or time.monotonic() - seen.get(wid, 0) < 1.5:
                continue
            if wid not in seen:
                run.shot(wid, "import")
                run.check_owned(wid, {frame} | set(run.windows()))
            seen[wid] = time.monotonic()
            if title.startswith("List of ") or title.startswith("Dive in the file "):
                # The dive list: a double click on the first dive imports it.
                x("xdotool", "mousemove", "--window", str(wid), "40", "8", "click", "--repeat", "2", "1")
            else:
                run.key(wid, "Return")
        time.sleep(0.1)
    # It stays the active one once the boxes have gone and the frame has the keyboard again.
    time.sleep(0.5)
    if not imported_active():
        raise Failure(f"the imported profile window lost the activation to {active_child()}")
    run.shot(frame, "imported")
    run.key(frame, "alt+F4")
    # Closing may ask to confirm: the default answer each time.
    end = time.monotonic() + TIMEOUT
    while run.proc.poll() is None and time.monotonic() < end:
        for wid, title in run.windows().items():
            if wid != frame:
                run.key(wid, "Return")
        time.sleep(0.1)
    run.finish()


def close_box_and_exit(gfs):
    """A profile window closed by the X of its own title bar takes its panels with it and the program goes on;
    File > Exit (the tool button) then ends the program with a profile and its panels still shown."""
    start = len(trace())  # the lines of this run
    run = Run([gfs], "close")
    frame = run.window(r"^Dives simulator$")
    opened = lambda: [l for l in trace()[start:] if l == "active child: " + gfs]
    others = lambda: [w for w in run.windows() if w != frame]
    for again in range(2):
        wait_for("the profile window to be the active child", lambda: len(opened()) > again)
        handled("the opening of the profile")  # painted
        # The profile's tables view on (Ctrl+T), then the views it keeps on shown again (Ctrl+E).
        run.key(frame, "ctrl+e" if again else "ctrl+t")
        run.window(r"^Decompression tables$")
        if again:
            break
        box = [l for l in trace()[start:] if l.startswith("close box: ")][-1].split()[2:]
        x("xdotool", "mousemove", "--window", str(frame), box[0], box[1], "click", "1")
        wait_for("the profile's panels to close with it", lambda: not others())
        time.sleep(0.3)
        if run.proc.poll() is not None:
            raise Failure(f"closing the profile by its title bar ended the program ({run.proc.returncode})")
        run.key(frame, "ctrl+o")
        chooser = run.window(r"^Open a file")
        run.key(chooser, "ctrl+a")
        x("xdotool", "type", "--delay", "5", gfs)
        run.key(chooser, "Return")
    run.shot(frame, "before-exit")
    run.click(frame, 88, 31)  # the Exit tool button
    run.finish()


def check_tools():
    """None when the display tools are there, else the exit status and why: 77 (skipped) without Xvfb."""
    if not shutil.which("Xvfb"):
        return SKIP, "SKIPPED: Xvfb is not installed (scripts/setup.sh installs it)"
    missing = [t for t in ("openbox", "xdotool", "xprop", "xwininfo", "xwd") if not shutil.which(t)]
    if missing:
        return 1, "missing tools (scripts/setup.sh installs them): " + " ".join(missing)
    return None


def use_home(name):
    """A fresh home folder (settings, documents) for the runs that follow, as a new user's."""
    home = os.path.join(SCRATCH, name)
    os.makedirs(home, mode=0o700)
    ENV.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"))
    return home


def use_artifacts(folder):
    """Screenshots of the runs that follow go to `folder`, emptied of the last test's."""
    global ARTIFACTS
    ARTIFACTS = folder
    os.makedirs(ARTIFACTS, exist_ok=True)
    for old in os.listdir(ARTIFACTS):
        if old.endswith(".png"):
            os.remove(os.path.join(ARTIFACTS, old))


@contextlib.contextmanager
def display(pelagor, artifacts, screen="1280x1024x24"):
    """An X server with a window manager for the program's runs, torn down with what is left running; yields the
    scratch folder (the program's working folder). The trace and the program's output go to `artifacts`."""
    global ENV, PELAGOR, SCRATCH, LOG, TRACE
    PELAGOR = pelagor
    use_artifacts(artifacts)
    SCRATCH = tempfile.mkdtemp(prefix="pelagor-x11-")
    runtime = os.path.join(SCRATCH, "runtime")
    os.makedirs(runtime, mode=0o700)
    TRACE = os.path.join(SCRATCH, "trace.txt")
    os.makedirs(artifacts, exist_ok=True)
    LOG = open(os.path.join(artifacts, "program-output.txt"), "w")
    # Xvfb picks a free display itself and writes its number on the pipe.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=LOG, stderr=LOG)
    os.close(write_end)
    wm = None
    try:
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        ENV = {k: v for k, v in os.environ.items() if not k.startswith(("PELAGOR_", "QT_", "XDG_"))}
        ENV.update(DISPLAY=":" + number.decode(), XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
                   PELAGOR_TEST_TRACE=TRACE, LANG="C.UTF-8")
        use_home("home")
        wm = start_window_manager(ENV, LOG)
        yield SCRATCH
    finally:
        if os.path.exists(TRACE):
            shutil.copy(TRACE, os.path.join(artifacts, "trace.txt"))
        for p in RUNS + [wm, xvfb]:
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
        LOG.close()
        shutil.rmtree(SCRATCH, ignore_errors=True)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    pelagor, data, artifacts = (os.path.abspath(a) for a in sys.argv[1:])
    if problem := check_tools():
        print(problem[1])
        return problem[0]
    try:
        with display(pelagor, artifacts) as scratch:
            docs = os.path.join(scratch, "files")
            os.makedirs(docs, mode=0o700)
            gfs = os.path.join(docs, "profile.gfs")
            dl7 = os.path.join(docs, "research.zxl")
            shutil.copy(os.path.join(data, "import", "divelog", "2005-07-14 10-20-30.gfs"), gfs)
            shutil.copy(os.path.join(data, "dl7", "research.zxl"), dl7)
            first_start()
            later_start(gfs, dl7)
            close_box_and_exit(gfs)
            clipped = [l for l in trace() if l.startswith("clipped: ")]
            if clipped:
                raise Failure("controls whose text does not fit:\n  " + "\n  ".join(sorted(set(clipped))))
        print(f"x11 smoke test passed; screenshots in {artifacts}")
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}\n(screenshots and the program's output in {artifacts})")
        return 1


if __name__ == "__main__":
    sys.exit(main())
