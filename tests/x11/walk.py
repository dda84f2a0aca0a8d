#!/usr/bin/env python3
"""Walks the diver's tool in Italian, English and French, each from a new user's first start, on a 1366x768 screen.

For each language: the first start with that language chosen and the agreement accepted, a profile opened through
File-Open, the windows of the display menu switched on (tables, pressures, surveys) and shown by holding the mouse
on the profile, the report, the method constants with their charts, the decompression tables of the File menu,
File-New's parameters, the segmented profile planner (its chart and axes drawn before the pointer goes over it)
and a dive drawn in it and stored (ending at the surface at the total the planner showed, its report naming the
interval it is stored at), a dive with a safety stop imported (its report's bottom time ends before the stop),
a nitrox dive imported by two roads and pressed on (the panel's ppO2 at its depth, walk_nitrox.py), a DL7 file
imported, the profile closed by the X of its own title bar, and File > Exit with windows still open.
Fails on a non-zero exit status, a process still running after Exit, a control cut or running
into another (the program's "clipped:" trace lines), a small window too narrow for the title that is its only
label ("title cut:"), a window with an empty strip beside its content or a tab bar scrolling with room, two
windows opened on the same spot, or a caption in another language than the one chosen. Screenshots of each window
(with its title bar where the walk raises it) go to ARTIFACTS_DIR/<language>/. Exits 77 (skipped) when Xvfb is not
installed.
A trimix dive is imported too: its report, its panel and its tables window must say the helium is not counted.

Usage: walk.py PELAGOR TEST_DATA_DIR ARTIFACTS_DIR [LANGUAGE...]
"""
import ctypes
import datetime
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import smoke  # noqa: E402  (the display, the program's runs and the polling are the smoke test's)
from smoke import Failure, wait_for, x  # noqa: E402
import walk_nitrox  # noqa: E402
import xquery  # noqa: E402

# Words that give a caption away as written in another language. Only words that the other two languages never
# use are listed, so that a hit is a text left untranslated, not a word the languages share.
ITALIAN = r"della|delle|dello|degli|nessuna|nessun|sosta|soste|immersione|immersioni|miscela|utilizzata|precisata|" \
          r"tabelle|profondità|velocità|risalita|gruppo|tempo|durata|bombola|sul|nella|aria|annulla|composta|azoto|" \
          r"ossigeno|cartella"
ENGLISH = r"the|of|with|and|group|dive|dives|depth|time|speed|stop|ascent|pressure|gas mix|breathing|cancel|" \
          r"folder|composed"
FRENCH = r"plongée|plongées|palier|paliers|avec|profondeur|vitesse|temps|groupe|remontée|durée|mélange|du|des|aux|" \
         r"annulez|annuler|dossier|composé|azote"

LANGUAGES = [
    {"name": "italian", "index": 0, "file": "alt+a", "exit": "e", "frame": "Simulatore di immersioni subacquee",
     "language": "Lingua utilizzata nel programma", "agreement": "Contratto di licenza",
     "open": "Apri un file", "beyond": "Oltre i limiti", "foreign": [ENGLISH, FRENCH]},
    {"name": "english", "index": 1, "file": "alt+f", "exit": "x", "frame": "Dives simulator",
     "language": "Language employed in the program", "agreement": "Agreement and licence",
     "open": "Open a file", "beyond": "Beyond limits", "foreign": [ITALIAN, FRENCH]},
    {"name": "french", "index": 2, "file": "alt+a", "exit": "q", "frame": "Simulateur de plongées sous-marines",
     "language": "Langue utilisée dans le programme", "agreement": "Contrat de licence",
     "open": "Ouvrez un fichier", "beyond": "Hors limites", "foreign": [ITALIAN, ENGLISH]},
]

# Texts that are the same in every language or are the user's own data, not the program's words.
NOT_WORDS = re.compile(r"US Navy|Buhlmann|Haldane\w*|Trimix|Heliox|Nitrox|EAN\d+|KEL \w+|DL7|\S+\.(gfs|zxl|zxu)|"
                       r"[A-Z][a-z]{0,3}\d+\b", re.IGNORECASE)

# The profile window's own title-bar X, in the frame's coordinates, where the program's trace does not say: the
# first profile stands at the top left of the frame's client area, 1024 pixels wide.
PROFILE_CLOSE_BUTTON = (1008, 58)

# The code of the last method the method-constants check shows.
LAST_METHOD = "Pd10"
# The method constants' windows: the progress of a method's depths (which closes on its own) and the M-value chart
# that ends each method.
PROGRESS = re.compile(r"^(Calcolo delle costanti usate|Constants elaboration|Calcul des constantes utilisées)")
CHART = re.compile(r"^(Riepilogo dei valori M|Recapitulation of the M values|Récapitulatif des valeurs M)")

SCREEN = (1366, 768)  # a small laptop's screen
STANDING = set()  # windows the walk leaves open until File > Exit
FAULTS = []  # what one language's walk found; the walk goes on so that one run shows them all


def fault(text):
    FAULTS.append(text)


def find_frame(run):
    """The frame: its title may change with the language, its window stays the widest of the program's."""
    def probe():
        sized = [(geometry(w), w) for w in run.windows()]
        sized = [(g[2] * g[3], w) for g, w in sized if g]
        return max(sized)[1] if sized else None
    return wait_for("the frame", probe)


def others(run, frame):
    """The program's windows but the frame and those left standing on purpose."""
    return {wid: title for wid, title in run.windows().items() if wid != frame and wid not in STANDING}


def geometry(wid):
    out = x("xdotool", "getwindowgeometry", str(wid), check=False)
    place = re.search(r"Position: (-?\d+),(-?\d+)", out)
    size = re.search(r"Geometry: (\d+)x(\d+)", out)
    return (int(place[1]), int(place[2]), int(size[1]), int(size[2])) if place and size else None


def screen_area(left, top, width, height):
    """What the screen shows in a rectangle, as rows of RGB bytes (None without Xlib). Read from the screen itself:
    xwd puts a window of the program together from the windows under it and gives one that another covers in
    part, or one framed by the window manager, as black."""
    lib = xquery.library()
    if not lib:
        return None
    display = lib.XOpenDisplay(smoke.ENV["DISPLAY"].encode())
    if not display:
        return None
    try:
        image = lib.XGetImage(display, lib.XDefaultRootWindow(display), left, top, width, height, 0xFFFFFFFF, 2)
        if not image:
            return None
        i = image.contents
        step = i.bits_per_pixel // 8
        data = ctypes.string_at(i.data, i.bytes_per_line * i.height)
        rows = []
        for y in range(i.height):
            row = data[y * i.bytes_per_line:y * i.bytes_per_line + i.width * step]
            rgb = bytearray(i.width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = row[2::step], row[1::step], row[0::step]
            rows.append(bytes(rgb))
        lib.XFree(i.data)
        lib.XFree(image)
        return rows
    finally:
        lib.XCloseDisplay(display)


def save_png(rows, path):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    width, height = len(rows[0]) // 3, len(rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(b"\0" + r for r in rows), 6)) + chunk(b"IEND", b""))


def framed_area(wid):
    """The window with the window manager's frame (its title bar) around it, on the screen."""
    info = x("xwininfo", "-id", str(wid), check=False)
    tree = x("xwininfo", "-tree", "-id", str(wid), check=False)
    root = re.search(r"Root window id: (0x[0-9a-f]+)", tree)
    parent = re.search(r"Parent window id: (0x[0-9a-f]+)", tree)
    if parent and root and parent[1] != root[1]:
        info = x("xwininfo", "-id", parent[1], check=False)
    values = [re.search(rf"{key}:\s+(-?\d+)", info) for key in
              ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    if not all(values):
        return None
    left, top, width, height = (int(v[1]) for v in values)
    # Within the screen.
    right, bottom = min(left + width, SCREEN[0]), min(top + height, SCREEN[1])
    left, top = max(0, left), max(0, top)
    return (left, top, right - left, bottom - top) if right > left and bottom > top else None


def shot_on_top(run, wid, name):
    """A screenshot of the window and its title bar as the screen shows them, the window raised over the
    program's others. Waits until the window is on top and two looks at it agree (it has painted)."""
    x("xdotool", "windowraise", str(wid), check=False)
    try:
        wait_for(f"window {wid} on top", lambda: smoke.stacking()[-1:] == [wid], 2)
    except Failure:
        pass  # a window kept above all others stays there: the picture shows what is seen
    smoke.handled("the raising of a window")  # what the raise uncovered drawn again
    area = framed_area(wid)
    rows = before = None
    end = time.monotonic() + 2
    while area and time.monotonic() < end:
        rows = screen_area(*area)
        if rows is None or rows == before:
            break
        before = rows
        time.sleep(0.1)
    if not rows:
        run.shot(wid, name)
        return
    run.shots += 1
    save_png(rows, os.path.join(smoke.ARTIFACTS, f"{run.label}-{run.shots:02d}-{name}.png"))


def shot_of_screen(run, name):
    """The whole screen, as the diver sees it."""
    if rows := screen_area(0, 0, *SCREEN):
        run.shots += 1
        save_png(rows, os.path.join(smoke.ARTIFACTS, f"{run.label}-{run.shots:02d}-{name}.png"))


def press(run, wid, *keys):
    """Keys to one window, when it takes the keyboard (a window under a modal box never does): asked for once the
    program has handled what came before; each key handled before the next."""
    if not smoke.take_keyboard(run.windows, wid, 3):
        return False
    for k in keys:
        x("xdotool", "key", k)
    return True


def close_all(run, frame, name, quiet=False):
    """Closes every window but the frame, the newest first: a box by its default button, a window by its title
    bar's close. Quietly gives up on a window the program shows again."""
    end = time.monotonic() + (2 if quiet else smoke.TIMEOUT)
    while others(run, frame):
        if time.monotonic() > end:
            if quiet:
                return
            raise Failure(f"{name}: windows that would not close: {list(others(run, frame).values())}")
        wid = max(others(run, frame))
        place = geometry(wid)
        press(run, wid, "Return" if place and place[3] <= 130 and place[2] >= 400 else "alt+F4")
        time.sleep(0.15)


def menu(run, frame, lang, rights, downs):
    """Opens the menu `rights` places right of File from the keyboard and picks its item `downs` below the first
    (a negative count goes up from the first, round to the last; a letter picks the item it underlines)."""
    # The File menu opened by a click on its title: in Italian and French the File and Help menus share their
    # underlined letter ("&Archivio", "&Aiuti"), so that Alt and the letter opens either of them by turns.
    if not press(run, frame):
        raise Failure("the frame does not take the keyboard")
    x("xdotool", "mousemove", "--window", str(frame), "20", "8", "click", "1")  # handled: the menu drawn
    if isinstance(downs, str):
        keys = ["Right"] * rights + [downs]
    else:
        keys = ["Right"] * rights + (["Down"] * downs if downs >= 0 else ["Up"] * -downs) + ["Return"]
    x("xdotool", "key", "--delay", "60", *keys)


def answer_windows(run, frame, until, name, keep=(), lists=False, every=1.0):
    """Answers every window but the frame (and those in `keep`) with Return, each once in `every` seconds,
    screenshotting each the first time, until `until()` is true; with `lists`, a list of dives met for the first
    time gets a double click on its first line instead. False when `until()` does not hold in time."""
    seen = {}
    end = time.monotonic() + smoke.TIMEOUT
    while not until():
        if time.monotonic() > end:
            return False
        for wid, title in others(run, frame).items():
            if wid in keep or time.monotonic() - seen.get(wid, 0) < every or not smoke.managed(wid):
                continue  # a popup takes no keyboard: it goes with the window it belongs to
            first = wid not in seen
            if first:
                run.shot(wid, name)
            seen[wid] = time.monotonic()
            if smoke.PROGRESS.search(title):
                continue  # it goes by itself: a key given as it closes would reach the window below
            if lists and first and geometry(wid) and geometry(wid)[3] > 200 and "\n" not in title:
                # A list of dives: a double click on the first; a file dialog that stays takes Return next time.
                x("xdotool", "mousemove", "--window", str(wid), "40", "8", "click", "--repeat", "2", "1")
            else:
                run.key(wid, "Return")
        time.sleep(0.1)
    return True


def answer_all(run, frame, until, name, keep=()):
    """Answers every window but the frame (and those in `keep`) with Return, each once a second, screenshotting
    each the first time, until `until()` is true."""
    if not answer_windows(run, frame, until, name, keep):
        raise Failure(f"{name}: still waiting; windows: {list(others(run, frame).values())}")


def first_start(lang):
    run = smoke.Run([], lang["name"])
    language = run.window(r"^Lingua utilizzata nel programma$")
    frame = run.window(r"^Simulatore")
    for _ in range(lang["index"]):
        run.key(language, "Right")
    wait_for(f"the language window retitled \"{lang['language']}\"",
             lambda: run.windows().get(language) == lang["language"], 3)
    run.shot(language, "language")
    run.key(language, "Return")
    agreement = run.window("^" + lang["agreement"])
    run.shot(agreement, "agreement")
    # From the text to the choices, then the next one, "I agree".
    run.key(agreement, "Tab", "Right")
    run.gone(agreement)
    return run, find_frame(run)


def open_profile(run, frame, lang, gfs):
    run.key(frame, "ctrl+o")
    chooser = run.window("^" + lang["open"])
    run.shot(chooser, "open")
    run.key(chooser, "ctrl+a")
    x("xdotool", "type", "--delay", "5", gfs)
    run.key(chooser, "Return")
    wait_for("the opened profile to be the active child",
             lambda: (smoke.active_child() or "").endswith(os.path.basename(gfs)))
    check_in_front(run, frame, "File-Open", lambda caption: caption.endswith(os.path.basename(gfs)))
    run.shot(frame, "profile")


def last_traced(prefix):
    lines = [line[len(prefix):] for line in smoke.trace() if line.startswith(prefix)]
    return lines[-1] if lines else ""


def check_in_front(run, frame, what, is_new):
    """The profile just opened or imported (`is_new` of its caption) is the frame's active child and in front of
    the others, and stays so once every box has gone: a fault names what took its place."""
    try:
        wait_for(f"{what} to be the active child in front",
                 lambda: is_new(last_traced("active child: ")) and is_new(last_traced("front child: ")))
    except Failure:
        pass
    time.sleep(0.8)  # the boxes and the dialog gone, the frame has the keyboard again
    active, front = last_traced("active child: "), last_traced("front child: ")
    if not is_new(active) or not is_new(front):
        fault(f"{what}: the new profile is not the active window in front (active: \"{active}\", in front: "
              f"\"{front}\")")
        return False
    return True


def open_over_another(run, frame, lang, path, what):
    """`path` opened through File-Open while a profile is open: the new profile comes to the front as the active
    window. Boxes on the way get their default answer, a list of dives a double click on its first; the new
    profile is then closed by Ctrl+F4, which brings the older one back."""
    older = smoke.active_child()
    standing = set(others(run, frame))
    new_windows = lambda: {w: t for w, t in others(run, frame).items() if w not in standing}
    run.key(frame, "ctrl+o")
    chooser = run.window("^" + lang["open"])
    run.key(chooser, "ctrl+a")
    x("xdotool", "type", "--delay", "5", path)
    run.key(chooser, "Return")
    is_new = lambda caption: bool(caption) and caption != older and caption.lower().endswith(".gfs")
    # Once in 1.5 s: a popup (the file name's completion list) stays open until the dialog reads the Return.
    if not answer_windows(run, frame, lambda: is_new(smoke.active_child() or "") and not new_windows(), what,
                          keep=standing, lists=True, every=1.5):
        fault(f"{what}: no new profile became the active one (active: {smoke.active_child()}; windows: "
              f"{list(new_windows().values())})")
        close_all(run, frame, what, quiet=True)
        return
    in_front = check_in_front(run, frame, what, is_new)
    if in_front:
        run.shot(frame, what)
    press(run, frame, "ctrl+F4")
    answer_all(run, frame, lambda: smoke.active_child() == older and not new_windows(), what + "-close",
               keep=standing)


def hold_on_profile(run, frame, lang):
    """Every window of the display menu on, then shown by a press on the profile: each is looked at, and no two
    open on the same spot."""
    for item in (2, 4, 5):  # the decompression tables, the pressures chart, the surveys chart
        menu(run, frame, lang, 2, item)
        time.sleep(0.2)
    before = set(run.windows())
    # On the profile where it shows: above the tables window and left of the panel (the charts' row stands under
    # the tables window).
    x("xdotool", "mousemove", "--window", str(frame), "200", "160", "mousedown", "1")
    try:
        time.sleep(0.3)
        x("xdotool", "mousemove", "--window", str(frame), "260", "160")
        try:
            wait_for("the windows a press on the profile shows", lambda: len(others(run, frame)) >= 6, smoke.TIMEOUT)
        except Failure:
            raise Failure("a press on the profile showed only " + str(list(others(run, frame).values())))
        smoke.handled("the windows a press on the profile shows")  # placed and drawn
        places = {}
        for wid, title in sorted(others(run, frame).items()):
            shot_on_top(run, wid, "held")
            place = geometry(wid)
            if place and place[:2] in places:
                fault(f"\"{title}\" opens on the same spot {place[:2]} as \"{places[place[:2]]}\"")
            if place:
                places[place[:2]] = title
        # The whole screen as the diver sees it: the windows beside each other, their titles free.
        shot_of_screen(run, "held-screen")
    finally:
        x("xdotool", "mouseup", "1")
    time.sleep(0.6)
    # A box the press left open answered; the windows the display menu switched on stay for File > Exit.
    for wid in others(run, frame):
        place = geometry(wid)
        if place and place[3] <= 130 and place[2] >= 400:
            press(run, wid, "Return")
    time.sleep(0.3)
    STANDING.update(others(run, frame))


def method_constants(run, frame):
    """The method constants: a question, then for each method its summary and its charts, each looked at once
    and closed by its title bar. Driven by what the screen shows, never by how long a step takes: the progress
    window of a method goes on its own and is left alone; a window that waits for the user keeps its title and
    takes the keyboard; the check ends when the last method's chart has closed and no window is left."""
    run.key(frame, "ctrl+m")
    question = wait_for("the methods' question", lambda: next(iter(others(run, frame)), None), smoke.TIMEOUT)
    run.shot(question, "methods-question")
    run.key(question, "Return")
    seen_titles = set()
    last_closed = False
    end = time.monotonic() + 150
    while True:
        if time.monotonic() > end:
            raise Failure(f"the method constants did not end; windows: {list(others(run, frame).values())}; looked "
                          f"at: {sorted(seen_titles)}")
        windows = others(run, frame)
        waiting = {w: t for w, t in windows.items() if w != question and not PROGRESS.match(t)}
        if not waiting:
            if last_closed and not windows:
                break
            time.sleep(0.05)
            continue
        wid, title = max(waiting.items())
        time.sleep(0.1)
        if run.windows().get(wid) != title:
            continue  # retitled or gone meanwhile: looked at again
        if title not in seen_titles:
            shot_on_top(run, wid, "methods")
            seen_titles.add(title)
        if press(run, wid, "alt+F4"):
            wait_for(f"\"{title}\" to close", lambda: run.windows().get(wid) != title, smoke.TIMEOUT)
            last_closed = last_closed or (CHART.match(title) is not None and title.endswith(LAST_METHOD))
    if not any(CHART.match(t) for t in seen_titles):
        fault("the method constants showed no chart")


# The segmented profile planner's title in the three languages, and its chart (x, y, width, height) in the window.
PLANNER = re.compile(r"^(Profilo d'immersione con soli tratti|Dive profile with depth constant rates|"
                     r"Profil de plongée composé de segments)")
PLANNER_CHART = (9, 8, 720, 255)
# The parameters dialog's "Profilo a tratti" and OK buttons, in the dialog.
SEGMENTED_BUTTON = (69, 210)
PARAMETERS_OK = (183, 210)
# The duration field of the parameters dialog's first page, in the dialog.
PARAMETERS_FIRST_FIELD = (280, 56)
# The start's date and time window (its title: it widens to it, its content centred) and its OK button, from the
# window's middle.
START_WINDOW = re.compile(r"^(Data e ora di inizio dell'immersione|Date and time of the dive start|"
                          r"Date et heure du début de la plongée)$")
START_OK = (97, 190)


def accept_start(run, wid):
    """The start's window: its OK, the date and time as proposed."""
    area = client_area(wid)
    run.click(wid, (area[2] if area else 313) // 2 + START_OK[0], START_OK[1])


def client_area(wid):
    """The window's client area on the screen: left, top, width, height."""
    info = x("xwininfo", "-id", str(wid), check=False)
    values = [re.search(rf"{key}:\s+(-?\d+)", info) for key in
              ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    return tuple(int(v[1]) for v in values) if all(values) else None


def planner_axes_shown(wid):
    """Whether the planner's chart, as the screen shows it before the pointer ever went over it, is drawn: white,
    with its axes dark along the top row (the surface) and down the left edge (the start)."""
    area = client_area(wid)
    if not area:
        return False
    left, top, width, height = PLANNER_CHART
    rows = screen_area(area[0] + left, area[1] + top, width, height)
    if not rows:
        return True  # no Xlib to read the screen with: nothing to say

    def brightness(px, py):
        return sum(rows[py][3 * px:3 * px + 3])

    inside = brightness(width // 2, height // 2) == 3 * 255
    top_axis = all(brightness(px, 0) < 200 for px in (20, width // 2, width - 20))
    left_axis = all(brightness(0, py) < 200 for py in (20, height // 2, height - 20))
    return inside and top_axis and left_axis


def past_start(run, frame, opened, what, keep=(), shot=None, managed_only=False):
    """The window whose title matches `opened`, once it opens: on the way the start's window is accepted and every
    other window but those in `keep` (and, with `managed_only`, popups) takes Return, each once a second,
    screenshotted as `shot` the first time when named."""
    seen = {}
    end = time.monotonic() + smoke.TIMEOUT
    found = None
    while found is None:
        if time.monotonic() > end:
            raise Failure(f"{what} did not open; windows: {list(others(run, frame).values())}")
        for wid, title in others(run, frame).items():
            if opened.match(title):
                found = wid
                break
            if wid in keep or time.monotonic() - seen.get(wid, 0) < 1.0 or (managed_only and not smoke.managed(wid)):
                continue
            if shot and wid not in seen:
                run.shot(wid, shot)
            seen[wid] = time.monotonic()
            if START_WINDOW.match(title):
                accept_start(run, wid)
            else:
                press(run, wid, "Return")
        time.sleep(0.1)
    return found


def segmented_planner(run, frame, parameters):
    """The parameters dialog's "Profilo a tratti", yes to the strokes and no to a second profile (from a file or
    made now), then OK and the start's window: the planner opens with its chart drawn, the pointer nowhere near it, and a dive is drawn and
    stored."""
    run.click(parameters, *SEGMENTED_BUTTON)
    # Yes to the strokes, no to a second profile from a file, no to drawing one now: the planner draws this dive.
    for answer in ("Return", "Escape", "Escape"):
        box = wait_for("the segmented profile's question",
                       lambda: next((w for w in others(run, frame) if w != parameters), None), smoke.TIMEOUT)
        run.shot(box, "segmented-question")
        run.key(box, answer)
        run.gone(box)
    run.click(parameters, *PARAMETERS_OK)
    x("xdotool", "mousemove", "0", "0")
    planner = past_start(run, frame, PLANNER, "the planner", shot="new-start")
    x("xdotool", "mousemove", "0", "0")
    try:
        wait_for("the planner's chart and axes", lambda: planner_axes_shown(planner), 3)
    except Failure:
        fault("the planner opened without its chart and axes drawn")
    shot_on_top(run, planner, "planner")
    planned_dive(run, frame, planner)


# The planned dive drawn in the planner, in the chart's pixels (5 s a pixel on the 60-minute chart of a new
# user's parameters): down to a row well below 6 m, the bottom left at 25:00, the surface at 28:20.
PLANNED_STROKES = ((18, 120), (300, 120), (340, 0))
# The planner's summary of the dive under the pointer: its total time.
PLANNED_TOTAL = re.compile(r'Label2 "(?:Durata totale|Total time|Durée totale) (\d+):(\d\d)"')
# The report's sampling interval and the first dive's bottom time, in the three languages.
REPORT_INTERVAL = re.compile(r"(\d+\.\d) (?:secondi ed i calcoli|seconds and elaboration|seconds et les calculs)")
REPORT_BOTTOM = re.compile(r'(?:tempo di permanenza sul fondo|bottom time|temps de fond) (\d+:\d\d)"')
# An imported dive of 18 m left at 41:00, then 3 minutes at 5 m: the stop is no bottom time.
SAFETY_STOP = ("safetystop.zxl", "41:00")


def answer_until(run, frame, until, name, keep=()):
    """Return to each new window but those in `keep`, a list of dives a double click on its first line, until
    `until()` holds; False when it does not in time."""
    if not answer_windows(run, frame, until, name, keep, lists=True):
        fault(f"{name}: still waiting; windows: {list(others(run, frame).values())}")
        return False
    return True


def stored_report(gfs):
    """The report file the program keeps beside the opened profile `gfs` in the user's folder, as text."""
    base = os.path.splitext(os.path.basename(gfs))[0]
    pattern = re.compile(re.escape(base) + r"-[0-9a-f]{8}\.rtf$")
    end = time.monotonic() + 3
    while time.monotonic() < end:
        for folder, _, files in os.walk(smoke.ENV["HOME"]):
            for name in files:
                if pattern.match(name):
                    with open(os.path.join(folder, name), encoding="cp1252", errors="replace") as f:
                        return f.read()
        time.sleep(0.1)
    return ""


def planned_dive(run, frame, planner):
    """The planner's dive drawn (a descent, the bottom left at 25:00, the surface at 28:20), every box answered
    (the strokes, the saving of its text, its import), and the profile stored from it checked: it ends at 0 m at
    the total time the planner showed, and its report names the interval it is stored at."""
    before = smoke.active_child()
    left, top = PLANNER_CHART[:2]
    total = None
    for i, (px, py) in enumerate(PLANNED_STROKES):
        traced = len(smoke.trace())
        x("xdotool", "mousemove", "--window", str(planner), str(left + px - 2), str(top + py))
        time.sleep(0.1)
        x("xdotool", "mousemove", "--window", str(planner), str(left + px), str(top + py))
        if i == len(PLANNED_STROKES) - 1:
            # The summary under the pointer, as the trace reads the planner's captions a few times a second.
            def shown_total():
                found = [PLANNED_TOTAL.search(line) for line in smoke.trace()[traced:]
                         if line.startswith("caption: ")]
                found = [m for m in found if m]
                return found[-1] if found else None
            try:
                wait_for("the planner's total time", shown_total, 3)
                time.sleep(0.7)  # the last look at the captions is the one at the pointer's last place
                m = shown_total()
                total = int(m[1]) * 60 + int(m[2])
            except Failure:
                fault("the planner showed no total time")
        x("xdotool", "click", "1")
        if i < len(PLANNED_STROKES) - 1:
            box = wait_for("the stroke's question", lambda: next(
                (w for w in others(run, frame) if w != planner and smoke.managed(w)), None), smoke.TIMEOUT)
            run.key(box, "Return")
            run.gone(box)
    stored = lambda: (smoke.active_child() or "") != (before or "") and \
        (smoke.active_child() or "").lower().endswith(".gfs") and not others(run, frame)
    if not answer_until(run, frame, stored, "planned") or total is None:
        return
    gfs = smoke.active_child()
    run.shot(frame, "planned")
    with open(gfs, "rb") as f:
        record = f.read()
    interval = struct.unpack_from("<f", record, 0)[0]
    count = struct.unpack_from("<i", record, 8)[0]
    ambient = struct.unpack_from(f"<{count}i", record, 1540)
    last = count - 1
    while last > 0 and ambient[last - 1] <= ambient[0]:
        last -= 1  # the first sample of the surface that ends the dive
    if last * interval != total or ambient[last] != ambient[0]:
        fault(f"the planned dive drawn to the surface at {total} s is stored reaching it at {last * interval} s "
              f"(every {interval} s)")
    report = stored_report(gfs)
    named = REPORT_INTERVAL.search(report)
    if not named or float(named[1]) != interval:
        fault(f"the planned dive's report names the interval {named[1] if named else None}, not the {interval} s "
              f"it is stored at")


def safety_stop_bottom_time(run, frame, lang, docs, data):
    """An imported dive with a safety stop, opened over the profile at hand: its report's bottom time ends where
    the diver left the bottom, not after the stop. The dive is then closed."""
    name, expected = SAFETY_STOP
    over = import_over_profile(run, frame, lang, docs, data, name, "safety-stop")
    if not over:
        return
    report = stored_report(smoke.active_child())
    bottom = REPORT_BOTTOM.search(report)
    if not bottom or bottom[1] != expected:
        fault(f"the report of the dive left at {expected} before a safety stop gives the bottom time "
              f"{bottom[1] if bottom else None}")
    close_over_profile(run, frame, over, "safety-stop")


def import_over_profile(run, frame, lang, docs, data, name, what):
    """The dive-log fixture `name` imported through File-Open over the profile at hand, its boxes answered: the
    profile that was active and the windows that stood before, or None when no new profile came."""
    path = os.path.join(docs, name)
    shutil.copy(os.path.join(data, "import", "divelog", name), path)
    older = smoke.active_child()
    standing = set(others(run, frame))
    run.key(frame, "ctrl+o")
    chooser = run.window("^" + lang["open"])
    run.key(chooser, "ctrl+a")
    x("xdotool", "type", "--delay", "5", path)
    run.key(chooser, "Return")
    opened = lambda: (smoke.active_child() or "") not in ("", older) and \
        smoke.active_child().lower().endswith(".gfs") and set(others(run, frame)) <= standing
    return (older, standing) if answer_until(run, frame, opened, what, keep=standing) else None


def close_over_profile(run, frame, over, what):
    """The imported profile closed by Ctrl+F4: the one it was opened over is active again."""
    older, standing = over
    press(run, frame, "ctrl+F4")
    answer_until(run, frame, lambda: smoke.active_child() == older and set(others(run, frame)) <= standing,
                 what + "-close", keep=standing)


# A DL7 dive of 40 m for 20 minutes on trimix 18/45, and what the panel says under its stop or no-stop time and
# the tables window (with the report and the chart) in full: the methods count no helium.
HELIUM_DIVE = "trimix.zxl"
HELIUM_NOTICE = {
    "italian": ("Senza elio", "Attenzione: le soste e il tempo di non decompressione indicati non tengono conto "
                              "dell'elio della miscela."),
    "english": ("No helium", "Warning: the stops and the no deco time shown do not count the helium of the mixture."),
    "french": ("Sans hélium", "Attention: les paliers et le temps de pas décompression indiqués ne tiennent pas "
                              "compte de l'hélium du mélange."),
}


def helium_notice(run, frame, lang, docs, data):
    """A trimix dive imported over the profile at hand: its report says that the stops and the no-stop time do
    not count the helium, and a press on it shows the same under the panel's stop or no-stop time and in the
    tables window. The profile, the windows the press shows and the whole screen are looked at; the dive is then
    closed."""
    short, notice = HELIUM_NOTICE[lang["name"]]
    over = import_over_profile(run, frame, lang, docs, data, HELIUM_DIVE, "helium")
    if not over:
        return
    # The report file is RTF, whose accents are escapes: the words of the notice without any.
    words = {"italian": "non tengono conto dell", "english": "do not count the helium",
             "french": "ne tiennent pas compte de l"}[lang["name"]]
    if words not in stored_report(smoke.active_child()):
        fault(f"the report of a trimix dive does not say \"{notice}\"")
    run.shot(frame, "helium-profile")
    said = lambda line: line.endswith(f'| Label2 "{short}"')
    x("xdotool", "mousemove", "--window", str(frame), "200", "160", "mousedown", "1")
    try:
        try:
            wait_for("the panel's helium notice", lambda: any(said(line) for line in smoke.trace()), smoke.TIMEOUT)
            wait_for("the tables window's helium notice",
                     lambda: any(line.startswith("caption: ") and notice in line for line in smoke.trace()),
                     smoke.TIMEOUT)
        except Failure as failure:
            fault(f"a press on a trimix dive: {failure}")
        smoke.handled("the windows a press on the trimix dive shows")
        for wid in sorted(others(run, frame)):
            shot_on_top(run, wid, "helium-held")
        shot_of_screen(run, "helium-screen")
    finally:
        x("xdotool", "mouseup", "1")
    smoke.handled("the release of the press on the trimix dive")
    close_all(run, frame, "helium-press", quiet=True)  # a box the press left open
    press(run, frame, "ctrl+r")  # the report shown in the profile window
    smoke.handled("the trimix dive's report")
    run.shot(frame, "helium-report")
    close_over_profile(run, frame, over, "helium")


def new_parameters(run, frame, notices, question_shot=None):
    """File-New and yes to its question (screenshotted as `question_shot` when named): the parameters dialog, once
    the notices over it are answered (screenshotted as `notices`)."""
    run.key(frame, "ctrl+n")
    question = wait_for("File-New's question", lambda: next(iter(others(run, frame)), None), smoke.TIMEOUT)
    if question_shot:
        run.shot(question, question_shot)
    run.key(question, "Return")
    parameters = wait_for("the parameters dialog", lambda: next(
        (w for w, t in others(run, frame).items() if w != question and geometry(w) and geometry(w)[3] > 150), None))
    answer_all(run, frame, lambda: set(others(run, frame)) == {parameters}, notices, keep={parameters})
    return parameters


def file_new(run, frame):
    """File-New: its question, the parameters dialog (every page looked at), then the segmented profile planner,
    in which a dive is planned and stored."""
    parameters = new_parameters(run, frame, "new-notice", question_shot="new-question")
    # Ctrl+Tab turns the pages only with the keyboard inside them: a click in the first page's duration field.
    run.click(parameters, *PARAMETERS_FIRST_FIELD)
    for page in range(6):
        time.sleep(0.15)
        run.shot(parameters, f"parameters-{page}")
        press(run, parameters, "ctrl+Tab")
    segmented_planner(run, frame, parameters)
    run.gone(parameters)


# The mixture box of the parameters dialog's mixture page (its fourth), in the dialog; the dive-computer panel's
# title and the lower arrow of its speed stepper, in the panel (it widens to its title, its content at the left).
MIXTURE_BOX = (265, 53)
PANEL = re.compile(r"^(Computer Subacqueo|Dive computer|Ordinateur de plongée) ")
DESCENT_ARROW = (202, 58)
# NN32's oxygen fraction; the new dive's site (sea level, 1.033 kg/cm²) and water (1.026 kg/l), in bar.
NN32_OXYGEN = 0.32
SURFACE_BAR = 1.01300816
BAR_PER_METRE = 1.026 * 0.09806625823872709


def traced_nitrox(run, frame):
    """File-New on NN32 (chosen on the mixture page), traced a sample down from the surface: the panel of the
    traced dive names NN32 and shows its oxygen partial pressure at the depth it shows (read from the program's
    "panel:" trace lines: depth | mixture | ppO2), at the start and under water. The profile is then closed."""
    parameters = new_parameters(run, frame, "nitrox-notice")
    run.click(parameters, *PARAMETERS_FIRST_FIELD)
    for _ in range(3):
        time.sleep(0.15)
        press(run, parameters, "ctrl+Tab")
    time.sleep(0.2)
    run.click(parameters, *MIXTURE_BOX)  # the list opens; the name typed picks NN32
    time.sleep(0.3)
    x("xdotool", "type", "--delay", "20", "NN32")
    x("xdotool", "key", "Return")
    time.sleep(0.3)
    run.shot(parameters, "nitrox-mixture")
    run.click(parameters, *PARAMETERS_OK)
    # The parameters' summary, its question and the start's window on the way (the dialog itself waits under
    # them and takes no keys).
    panel = past_start(run, frame, PANEL, "the traced dive's panel", keep={parameters}, managed_only=True)

    def shown(under_water):
        for line in reversed(smoke.trace()):
            if line.startswith("panel: "):
                fields = [f.strip() for f in line[len("panel: "):].split("|")]
                depth = float(re.match(r"-?[\d.]+", fields[0] or "0")[0])
                if fields[0].endswith("ft"):  # English shows feet
                    depth /= 3.280829131138021
                if (depth > 0) == under_water:
                    return depth, fields[1], fields[2]
        return None

    def check(what, reading):
        depth, mixture, oxygen = reading
        expected = NN32_OXYGEN * (SURFACE_BAR + depth * BAR_PER_METRE)
        found = re.match(r"[\d.]+", oxygen)
        if mixture != "NN32" or not found or abs(float(found[0]) - expected) > 0.02:
            fault(f"the panel of a dive traced on NN32 {what} reads \"{mixture}\" and Pre.Par.O2 \"{oxygen}\" at "
                  f"{depth:.2f} m (NN32: {expected:.2f} bar)")

    start = wait_for("the traced dive's start on the panel", lambda: shown(False), 5)
    check("at the start", start)
    # The speed stepper blinks until the trace starts: a few clicks on its lower arrow, some of them on it.
    for _ in range(8):
        run.click(panel, *DESCENT_ARROW)
        time.sleep(0.12)
    under_water = wait_for("a traced sample under water", lambda: shown(True), 10)
    check("under water", under_water)
    shot_on_top(run, panel, "nitrox-panel")
    # The tracing pauses on the dive's first sample: File > Close (Ctrl+Q) while the trace runs asks first what
    # the end of a trace asks; OK and the save dialog's proposed name keep the dive as far as it was traced.
    stored = profiles_under(smoke.ENV["HOME"])
    boxes = len(boxes_since(0))
    tracing = set(others(run, frame))  # the panel and the charts beside it take no keys under the question
    press(run, frame, "ctrl+q")
    answer_all(run, frame, lambda: not any(PANEL.match(t) for t in others(run, frame).values()), "nitrox-close",
               keep=tracing)
    asked = boxes_since(boxes)
    if asked[:1] != [TRACE_SAVE_QUESTION[run.label]]:
        fault(f"File > Close during a trace asked {asked}, not \"{TRACE_SAVE_QUESTION[run.label]}\" first")
    saved = sorted(profiles_under(smoke.ENV["HOME"]) - stored)
    if len(saved) != 1 or os.path.getsize(saved[0]) != GFS_SIZE:
        fault(f"the traced dive closed by File > Close and saved left the profiles {saved}")


# What the end of a trace asks, in each language (a box's text, as the trace keeps it); the size of a profile.
TRACE_SAVE_QUESTION = {
    "italian": "Vuoi registrare in archivio il profilo di questa nuova immersione simulata?",
    "english": "Do you want to save this file?",
    "french": "Voulez-vous enregistrer le profil de cette nouvelle simulation de plongée?",
}
GFS_SIZE = 24704


def boxes_since(count):
    """The texts of the boxes the program showed after its first `count`."""
    return [line[len("box: "):] for line in smoke.trace() if line.startswith("box: ")][count:]


def profiles_under(folder):
    """Every .gfs file under `folder`."""
    return {os.path.join(top, name) for top, _, names in os.walk(folder) for name in names
            if name.lower().endswith(".gfs")}


def dateless_text(run, frame, lang, docs, data):
    """A SmartTrak text whose name holds no date: the start it asks is confirmed a day before today's by Down (the
    start's window offers its date for typing, the day first, and Down steps the date on any weekday and across a
    month's or year's end), and the dive is stored at that start and opens, no box refusing it. The profile is
    then closed."""
    path = os.path.join(docs, "plongee-sans-date.txt")
    shutil.copy(os.path.join(data, "import", "divelog", "SmartTrak 2005-07-14 10-20-30.txt"), path)
    older = smoke.active_child()
    standing = set(others(run, frame))
    boxes = len(boxes_since(0))
    # The window proposes the day it opens on: a walk that runs over midnight takes either.
    days = {datetime.date.today() - datetime.timedelta(days=1)}
    opened = lambda: (smoke.active_child() or "") not in ("", older) and \
        smoke.active_child().lower().endswith(".gfs") and set(others(run, frame)) <= standing
    open_through_dialog(run, lang, frame, path)
    seen = {}
    confirmed = False
    end = time.monotonic() + smoke.TIMEOUT
    while not opened():
        if time.monotonic() > end:
            fault(f"the dateless text did not open as a profile (active: {smoke.active_child()}; windows: "
                  f"{list(others(run, frame).values())}; boxes: {boxes_since(boxes)})")
            close_all(run, frame, "dateless", quiet=True)
            return
        for wid, title in others(run, frame).items():
            if wid in standing or time.monotonic() - seen.get(wid, 0) < 1.5 or not smoke.managed(wid):
                continue
            first = wid not in seen
            seen[wid] = time.monotonic()
            if START_WINDOW.match(title):
                if first:
                    press(run, wid, "Down")
                    shot_on_top(run, wid, "dateless-start")  # once two looks at it agree
                accept_start(run, wid)
                days.add(datetime.date.today() - datetime.timedelta(days=1))
                confirmed = True
            else:
                if first:
                    run.shot(wid, "dateless")
                run.key(wid, "Return")
        time.sleep(0.1)
    name = os.path.basename(smoke.active_child())
    refused = [box for box in boxes_since(boxes) if "Date_and_hour" in box]
    if not confirmed or not any(name.startswith(day.isoformat()) for day in days) or refused:
        fault(f"the dateless text confirmed at {' or '.join(sorted(map(str, days)))} "
              f"({'asked' if confirmed else 'never asked'}) opened as "
              f"\"{name}\"; refusals: {refused}")
    run.shot(frame, "dateless-opened")
    press(run, frame, "ctrl+F4")
    answer_until(run, frame, lambda: smoke.active_child() == older and set(others(run, frame)) <= standing,
                 "dateless-close", keep=standing)


def panel_values(caption, road, count):
    """What the program said the shared panels show after `road` on the profile `caption`: the number of values
    of its last such line, waited for until the walk's `count`-th trace line; None when it said nothing."""
    lines = [line for line in smoke.trace()[count:] if line.startswith(f"panel values: {caption} | {road} | ")]
    return int(lines[-1].rsplit(" | ", 1)[1]) if lines else None


def panels_of_another_profile(run, frame, lang, docs, data):
    """A second profile opened over one whose values the panel and the tables window show: opened, and again
    after the display command (Ctrl+E), they show nothing of the other dive until a press on this one shows its
    own sample; closed, the first profile's window shows nothing of it either. The windows are looked at."""
    older = smoke.active_child()
    path = os.path.join(docs, "another.gfs")
    shutil.copy(os.path.join(data, "import", "divelog", "2005-07-14 10-20-30.gfs"), path)

    def said(caption, road, count, check, what):
        try:
            found = wait_for(f"the panels' values after {what}",
                             lambda: panel_values(caption, road, count) is not None, smoke.TIMEOUT)
        except Failure:
            found = None
        shown = panel_values(caption, road, count)
        if found is None or not check(shown):
            fault(f"after {what} the panel and the tables window show {shown} values")

    def pressed(caption, what):
        count = len(smoke.trace())
        x("xdotool", "mousemove", "--window", str(frame), "200", "160", "mousedown", "1")
        try:
            said(caption, "press", count, lambda n: n > 0, f"a press on {what}")
        finally:
            x("xdotool", "mouseup", "1")
        time.sleep(0.6)
        close_all(run, frame, "panels-press", quiet=True)  # a box the press left open

    count = len(smoke.trace())
    open_through_dialog(run, lang, frame, path)
    wait_for("the second profile to be the active child", lambda: (smoke.active_child() or "").endswith(path))
    said(path, "activation", count, lambda n: n == 0, "opening a second profile")
    count = len(smoke.trace())
    menu(run, frame, lang, 2, 0)  # the display menu's first item, Ctrl+E
    said(path, "display", count, lambda n: n == 0, "Ctrl+E on the second profile")
    for wid, title in sorted(others(run, frame).items()):
        shot_on_top(run, wid, "second-display")
    pressed(path, "the second profile")
    count = len(smoke.trace())
    press(run, frame, "ctrl+F4")
    wait_for("the first profile to be active again", lambda: smoke.active_child() == older)
    said(older, "activation", count, lambda n: n == 0, "closing the second profile")
    count = len(smoke.trace())
    menu(run, frame, lang, 2, 0)
    said(older, "display", count, lambda n: n == 0, "Ctrl+E on the first profile")
    # The release closes the windows the command showed, as after the press on the profile before.
    pressed(older, "the first profile")


def import_dl7(run, frame, lang, dl7):
    run.key(frame, "ctrl+o")
    chooser = run.window("^" + lang["open"])
    run.key(chooser, "ctrl+a")
    x("xdotool", "type", "--delay", "5", dl7)
    run.key(chooser, "Return")
    gfs_name = smoke.active_child()

    def imported_profile(active):
        return active.lower().endswith(".gfs") and active != gfs_name

    def imported():
        return imported_profile(smoke.active_child() or "")

    seen = {}
    end = time.monotonic() + smoke.TIMEOUT
    while not imported():
        if time.monotonic() > end:
            raise Failure(f"the imported dive did not become the active profile (active: {smoke.active_child()})")
        for wid, title in others(run, frame).items():
            if time.monotonic() - seen.get(wid, 0) < 1.5:
                continue
            if wid not in seen:
                run.shot(wid, "import")
            seen[wid] = time.monotonic()
            if geometry(wid) and geometry(wid)[3] > 200 and "\n" not in title:
                # The dive list: a double click on the first dive imports it.
                x("xdotool", "mousemove", "--window", str(wid), "40", "8", "click", "--repeat", "2", "1")
            else:
                run.key(wid, "Return")
        time.sleep(0.1)
    check_in_front(run, frame, "the DL7 import", imported_profile)
    run.shot(frame, "imported")


def close_by_title_bar(run, frame):
    """The profile closed by the X of its own title bar (answering what closing asks): the program goes on."""
    closing = smoke.active_child()
    # Where the program says the active profile's close box is, in the frame.
    boxes = [line.split()[2:4] for line in smoke.trace() if line.startswith("close box: ")]
    run.click(frame, *(boxes[-1] if boxes else PROFILE_CLOSE_BUTTON))
    clicked = time.monotonic()
    answer_all(run, frame, lambda: (time.monotonic() - clicked > 1.0 and not others(run, frame)) or
               run.proc.poll() is not None, "close")
    if run.proc.poll() is not None:
        raise Failure(f"closing \"{closing}\" by its title bar ended the program with exit status "
                      f"{run.proc.returncode}")
    run.shot(frame, "closed")


def exit_with_windows_open(run, frame, lang):
    """File > Exit with the windows of the display menu still open: the program ends, with
    status 0, and no window stays behind."""
    STANDING.clear()
    if not others(run, frame):
        # Closing the first profile closed its panels: the windows the display menu keeps on shown again for the
        # imported profile (the menu's first item).
        for item in (0, 2, 2):  # shown again, else the tables switched (off and) on
            menu(run, frame, lang, 2, item)
            try:
                wait_for("the display menu's windows", lambda: others(run, frame), 2)
                break
            except Failure:
                continue
        if not others(run, frame):
            raise Failure("no window of the display menu shows before File > Exit")
        time.sleep(0.3)
    for wid in others(run, frame):
        shot_on_top(run, wid, "before-exit")
    run.click(frame, 88, 31)  # File > Exit's tool button (Italian's File and Help menus share their letter)
    end = time.monotonic() + smoke.TIMEOUT
    while run.proc.poll() is None and time.monotonic() < end:
        for wid, title in others(run, frame).items():
            place = geometry(wid)
            if place and place[3] <= 130 and place[2] >= 400:  # a question: its default answer
                press(run, wid, "Return")
        time.sleep(0.1)
    if run.proc.poll() is None:
        fault(f"after File > Exit the program still shows {sorted(run.windows().values())}")
    run.finish()


def check_languages(lang, titles):
    """Every caption the program showed (window titles and the controls' captions of the trace) in `lang`."""
    captions = set(titles)
    for line in smoke.trace():
        if line.startswith("caption: "):
            window, _, text = line[len("caption: "):].partition(" | ")
            captions |= {window, text}
    # The language window speaks each language in turn until the choice, by design.
    captions -= {other["language"] for other in LANGUAGES}
    foreign = re.compile(r"(?<![\w'’])(" + "|".join(lang["foreign"]) + r")(?![\w'’])", re.IGNORECASE)
    for caption in sorted(captions):
        found = foreign.search(NOT_WORDS.sub(" ", caption))
        if found:
            fault(f"a caption not in {lang['name']} (\"{found[0]}\"): {caption}")


STEP_START = [0.0]


def step(name):
    """Says how long a step took: the walk must stay quick."""
    now = time.monotonic()
    print(f"  {name}: {now - STEP_START[0]:.1f} s", flush=True)
    STEP_START[0] = now


def opened_over_another(run, frame, lang, docs, data):
    """A second profile, a DL7 dive and an XML dive, each opened while the first profile is open."""
    for name, source in (("second.gfs", os.path.join("import", "divelog", "2005-07-14 10-20-30.gfs")),
                         ("over.zxl", os.path.join("dl7", "research.zxl")),
                         ("over.xml", os.path.join("import", "xml", "two_dives.xml"))):
        path = os.path.join(docs, name)
        shutil.copy(os.path.join(data, source), path)
        if name == "over.xml":
            # The fixture's first dive starts at a pressure of no dive site and is refused: the copy keeps the
            # second, which the list's double click on its first line then opens.
            with open(path, encoding="utf-8", newline="") as f:
                text = f.read()
            first = text.index("<ZeviVaz>")
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text[:first] + text[text.index("<ZeviVaz>", first + 1):])
        open_over_another(run, frame, lang, path, "over-" + name.split(".")[1])


# The File menu's title, its third item and Exit, and the caption of a list of two dives, in each language.
FILE_MENU = {
    "italian": {"menu": "&Archivio", "close": "&Chiude l'immersione", "exit": "&Esce dal programma",
                "list": "Elenco delle 2 immersioni nel file "},
    "english": {"menu": "&File", "close": "&Close", "exit": "E&xit", "list": "List of 2 dives in the file "},
    "french": {"menu": "&Archive", "close": "&Fermez la plongée", "exit": "&Quittez le programme",
               "list": "Liste des 2 plongées dans le fichier "},
}


def open_through_dialog(run, lang, frame, path):
    run.key(frame, "ctrl+o")
    chooser = run.window("^" + lang["open"])
    run.key(chooser, "ctrl+a")
    x("xdotool", "type", "--delay", "5", path)
    run.key(chooser, "Return")


def file_menu_close(run, frame, lang, docs, data):
    """The File menu shows Close third and Exit once: its third item, chosen from the keyboard with a second
    profile open, closes that profile alone and asks nothing; the first stays and the program runs on."""
    texts = FILE_MENU[lang["name"]]
    older = smoke.active_child()
    path = os.path.join(docs, "closed.gfs")
    shutil.copy(os.path.join(data, "import", "divelog", "2005-07-14 10-20-30.gfs"), path)
    open_through_dialog(run, lang, frame, path)
    wait_for("the second profile to be the active child", lambda: (smoke.active_child() or "").endswith("closed.gfs"))
    time.sleep(0.5)
    menus = len([line for line in smoke.trace() if line.startswith("menu: ")])
    menu(run, frame, lang, 0, 3)
    try:
        wait_for("Close to close the second profile",
                 lambda: smoke.active_child() == older or run.proc.poll() is not None, 5)
    except Failure:
        pass
    if run.proc.poll() is not None:
        raise Failure(f"the File menu's third item ended the program (exit status {run.proc.returncode})")
    opened = [line.split(" | ") for line in smoke.trace() if line.startswith("menu: ")][menus:]
    shown = next((items[1:] for items in opened if items[0] == "menu: " + texts["menu"]), [])
    items = [item.split("\t")[0] for item in shown]
    if items[2:3] != [texts["close"]] or items.count(texts["exit"]) != 1:
        fault(f"the File menu reads {items}: not \"{texts['close']}\" third and \"{texts['exit']}\" once")
    if smoke.active_child() != older or others(run, frame):
        fault(f"the File menu's third item left \"{smoke.active_child()}\" active (not \"{older}\") and "
              f"{list(others(run, frame).values())} open")
        close_all(run, frame, "file-close", quiet=True)
    run.shot(frame, "file-close")


def escape_in_dive_list(run, frame, lang, docs, data):
    """Escape in the list of the dives of a DL7 file leaves it: no question, no new profile, no file stored."""
    older = smoke.active_child()
    path = os.path.join(docs, "level3.zxl")
    shutil.copy(os.path.join(data, "import", "divelog", "level3.zxl"), path)
    before = set(os.listdir(docs))
    boxes = len([line for line in smoke.trace() if line.startswith("box: ")])
    open_through_dialog(run, lang, frame, path)
    listed = run.window("^" + re.escape(FILE_MENU[lang["name"]]["list"] + "level3.zxl") + "$")
    run.shot(listed, "dive-list")
    run.key(listed, "Escape")
    run.gone(listed)
    time.sleep(1.0)  # what a chosen dive asks or opens has come by now
    asked = [line for line in smoke.trace() if line.startswith("box: ")][boxes:]
    stored = sorted(set(os.listdir(docs)) - before)
    if asked or others(run, frame) or smoke.active_child() != older or stored:
        fault(f"Escape in the dive list imported: boxes {asked}, windows {list(others(run, frame).values())}, "
              f"active \"{smoke.active_child()}\" (was \"{older}\"), new files {stored}")
        close_all(run, frame, "dive-list-escape", quiet=True)


def walk(lang, data, artifacts):
    print(lang["name"], flush=True)
    STEP_START[0] = time.monotonic()
    smoke.use_artifacts(os.path.join(artifacts, lang["name"]))
    home = smoke.use_home(lang["name"])
    open(smoke.TRACE, "w").close()
    docs = os.path.join(home, "files")
    os.makedirs(docs)
    gfs = os.path.join(docs, "profile.gfs")
    dl7 = os.path.join(docs, "research.zxl")
    shutil.copy(os.path.join(data, "import", "divelog", "2005-07-14 10-20-30.gfs"), gfs)
    shutil.copy(os.path.join(data, "dl7", "research.zxl"), dl7)
    titles = set()
    STANDING.clear()
    run, frame = first_start(lang)
    try:
        step("first start")
        open_profile(run, frame, lang, gfs)
        frame = find_frame(run)
        step("open")
        opened_over_another(run, frame, lang, docs, data)
        step("opened over another")
        file_menu_close(run, frame, lang, docs, data)
        escape_in_dive_list(run, frame, lang, docs, data)
        step("File-Close and Escape in a dive list")
        hold_on_profile(run, frame, lang)
        step("press on the profile")
        panels_of_another_profile(run, frame, lang, docs, data)
        dateless_text(run, frame, lang, docs, data)
        step("panels of a second profile and a dateless text")
        method_constants(run, frame)
        step("method constants")
        close_by_title_bar(run, frame)
        step("close by the title bar")
        file_new(run, frame)
        step("File-New")
        helium_notice(run, frame, lang, docs, data)
        step("trimix dive")
        safety_stop_bottom_time(run, frame, lang, docs, data)
        step("safety stop")
        walk_nitrox.imported_nitrox(sys.modules[__name__], run, frame, lang, docs)
        step("nitrox imported by two roads")
        walk_nitrox.beyond_method_limits(sys.modules[__name__], run, frame, lang, docs)
        step("a dive beyond its method's limits")
        traced_nitrox(run, frame)
        step("traced NN32 dive")
        import_dl7(run, frame, lang, dl7)
        step("DL7 import")
        titles.add(run.windows().get(frame, ""))
        if run.windows().get(frame) != lang["frame"]:
            fault(f"the frame is titled \"{run.windows().get(frame)}\", not \"{lang['frame']}\"")
        exit_with_windows_open(run, frame, lang)
        step("exit")
    except (Failure, subprocess.TimeoutExpired) as failure:
        fault(str(failure))
    finally:
        if run.proc.poll() is None:
            run.proc.kill()
        shutil.copy(smoke.TRACE, os.path.join(smoke.ARTIFACTS, "trace.txt"))
    cut = smoke.titles_cut()
    if cut:
        fault("windows too narrow for their title:\n    " + "\n    ".join(cut))
    if smoke.empty_strips():
        fault("windows wider than their content or tabs scrolled with room:\n    " +
              "\n    ".join(smoke.empty_strips()))
    clipped = sorted({line for line in smoke.trace() if line.startswith("clipped: ")})
    titles |= {line[len("clipped: "):].split(" | ")[0] for line in clipped}
    if clipped:
        fault("controls whose text does not fit or runs into another:\n    " + "\n    ".join(clipped))
    check_languages(lang, titles)


def keys_never_repeat():
    """Keys pressed on a loaded machine, whose release comes late, must not repeat: a repeated Alt+F4 closes the
    window that opens next as well."""
    lib = xquery.library()
    display = lib.XOpenDisplay(smoke.ENV["DISPLAY"].encode()) if lib else None
    if display:
        lib.XAutoRepeatOff(display)
        lib.XCloseDisplay(display)


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    pelagor, data, artifacts = (os.path.abspath(a) for a in sys.argv[1:4])
    chosen = [lang for lang in LANGUAGES if lang["name"] in sys.argv[4:] or len(sys.argv) == 4]
    if problem := smoke.check_tools():
        print(problem[1])
        return problem[0]
    started = time.monotonic()
    failed = []
    try:
        # The program's output apart from the smoke test's and the other languages', which may run at the same time.
        output = os.path.join(artifacts, "walk" if len(chosen) == len(LANGUAGES) else
                              "walk-" + "-".join(lang["name"] for lang in chosen))
        with smoke.display(pelagor, output, f"{SCREEN[0]}x{SCREEN[1]}x24"):
            keys_never_repeat()
            for lang in chosen:
                FAULTS.clear()
                try:
                    walk(lang, data, artifacts)
                except Failure as failure:
                    FAULTS.append(str(failure))
                failed += [f"{lang['name']}: {f}" for f in FAULTS]
    except Failure as failure:
        failed.append(str(failure))
    print(f"walked {', '.join(lang['name'] for lang in chosen)} in {time.monotonic() - started:.0f} s")
    if failed:
        print("FAILED:\n  " + "\n  ".join(failed) + f"\n(screenshots and the program's output in {artifacts})")
        return 1
    print(f"x11 walk passed; screenshots in {artifacts}/<language>")
    return 0


if __name__ == "__main__":
    sys.exit(main())
