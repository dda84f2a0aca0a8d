#!/usr/bin/env python3
"""Walks the research station's road in the real program under a real X server, as field staff use it.

First start in the language asked for; the About box, its licence and acknowledgements closed; the session window
by the first Ctrl+L and a new session (date, locality from the location chooser, operator, OK refused without the
base code, base code, OK refused for a character of the operator, the operator typed again); a diver with a
300-letter surname
refused (station_names.py); two divers added by the session window's popup menu, their birth dates typed, and
the first added again and refused; for each, the personal and additional data completed, validated with the
privacy consent, a DL7 file attached on the files page and one of its dives imported into the dive form, that
dive form completed (its visibility from its list) and validated by its tick, and the day form the validation
made completed and validated (the second diver, who imported the file's later dive, gives one day answer by hand
and imports the earlier dive too, whose answers then fill her day form's others: station_day.py);
the session's completeness check; a personal password chosen by the first diver from his personal page; both
divers made a group and a dive planned for it (site, depth and bottom time, start), whose stored profile goes to
both, whose dive forms and day forms are then completed and validated as the imported ones (a second dive planned
at the end of the run, of a depth and time no stored profile has, is traced at the next start and its forms hold
its depth in metres: station_traced.py); the observation steps
(station_observations.py); the session window's Exit and the frame's File > Exit; a restart whose session window
lists both divers, found again in the session's files, and opens the first one with his password; the closing
steps (station_closing.py). Every window met is photographed
under ARTIFACTS_DIR/LANG and checked: transient for a window of the program, whole on the screen, no control whose
text is cut and no caption drawn over another (each page of a tabbed window is checked as it is opened), no
small window too narrow for the title that is its only label ("title cut:"), and no empty strip beside a window's
content nor tab bar scrolling with room ("empty strip:", "tab bar scrolls:").
Exits 77 (skipped) when Xvfb is not installed.

Usage: station.py PELAGOR TEST_DATA_DIR ARTIFACTS_DIR LANGUAGE    (LANGUAGE: it, en or fr)
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

import smoke
from smoke import Failure, Run, wait_for, x

# The modules of the later steps import this one by name: run as the program, it is the same module.
sys.modules.setdefault("station", sys.modules[__name__])
import station_abroad  # noqa: E402  (a place abroad from the location chooser, and in the cabinet)
import station_batch  # noqa: E402  (the second dive of the DL7 file, and both in the cabinet)
import station_closing  # noqa: E402
import station_day  # noqa: E402  (the later dive of the DL7 file first, then the earlier one)
import station_names  # noqa: E402  (long surname, a diver added twice, an empty base code)
import station_numbers  # noqa: E402  (letters in number fields, an impossible day, coordinates typed with a point)
import station_observations  # noqa: E402
import station_traced  # noqa: E402  (a planned dive whose new profile is traced: its depth in metres)

SCREEN = (1366, 768)
FORM_ROW = 14  # the height of a row of the lists of dive and day forms, whose first row is at y 57
# The title patterns of windows that stand open beside the walk's steps and take no answer (the windows of a
# traced profile, which stay with it): drain and settle pass them by.
STANDING = []
CONVERTER = ThreadPoolExecutor(max_workers=2)
CONVERSIONS = []
T0 = time.monotonic()  # the progress lines give the seconds since the start
# The language window lists Italian, English and French: the keys that pick each one from the first.
LANGUAGE_KEYS = {"it": [], "en": ["Right"], "fr": ["Right", "Right"]}
# The texts the walk looks for, per language.
TEXTS = {
    "it": {"frame": r"^Simulatore di immersioni", "session": r"^Dati identificativi della sessione",
           "location": r"^Località", "divers": r"^Elenco de(i|gli) (\d+ )?sub", "diver": r"^(\(Gruppo \d+\) )?Dati del sub",
           "birth": r"^Controlla la correttezza della data di nascita$", "confirm": r"^Rispondi a questa domanda$",
           "tabs": (161, 295, 414, 535),
           "choose": r"^Scegli una password personale$", "enter": r"^Digita la password personale$",
           "sites": r"^Puoi (selezionare|usare) .* punt. d'immersione precedentemente memorizzat.$",
           "site": r"^Località, profondità e durata dell'immersione$", "start": r"^Data e ora di inizio dell'immersione$",
           "stored": r"^Puoi usare (questo profilo già memorizzato|uno di questi \d+ profili)$"},
    "en": {"frame": r"^(Simulatore di immersioni|Dives simulator)", "session": r"^Identify data of the data collection",
           "location": r"^Dive location$", "divers": r"^List of the (\d+ )?divers", "diver": r"^(\(Group \d+\) )?Data of the diver",
           "birth": r"^Verify the correctness of the birth date$", "confirm": r"^Dialog window$",
           "tabs": (176, 314, 394, 457),
           "choose": r"^Choose a new personal password$", "enter": r"^Insert your personal password$",
           "sites": r"^(Choose one of these \d+|Use these) dive site previously saved$",
           "site": r"^Dive location, depth and length$", "start": r"^Date and time of the dive start$",
           "stored": r"^You can use (this saved profile|one of these \d+ profiles)$"},
    "fr": {"frame": r"^(Simulatore di immersioni|Simulateur)", "session": r"^Données identificatrices de la session",
           "location": r"^Localité dans laquelle", "divers": r"^Liste des (\d+ )?plongeurs", "diver": r"^(\(Groupe \d+\) )?(Données du plongeur|Informations sur le plongeur)",
           "birth": r"^Contrôlez l'exactitude de la date de naissance$", "confirm": r"^Fenêtre de dialogue$",
           "tabs": (200, 334, 460, 586),
           "choose": r"^Choisissez un mot de passe personnel$", "enter": r"^Insérez votre mot de passe personnel$",
           "sites": r"^Vous pouvez (sélectionner un de ces \d+ points|utiliser ce point) de plongée précédemment mémorisés?$",
           "site": r"^Localité, profondeur et durée de la plongée$", "start": r"^Date et heure du début de la plongée$",
           "stored": r"^Vous pouvez utiliser (ce profil déjà enregistré|un de ces \d+ profils)$"},
}


class StationRun(Run):
    """A run of the station, with its keyboard, focus and pixel helpers."""

    def key(self, wid, *keys):
        """Sends keys to `wid` once the window manager has given it the keyboard. The activation is asked again
        while it does not come (a request made while the window was still being mapped is dropped); on failure
        the windows and their focus state are printed."""
        taken = smoke.take_keyboard(self.windows, wid, smoke.TIMEOUT / 2)
        if taken is None:
            return  # gone by itself (a progress window): nothing to answer
        if not taken:
            self.dump_focus(wid)
            raise Failure(f"timed out waiting for window {wid} \"{self.windows().get(wid)}\" to take the "
                          f"keyboard")
        for k in keys:
            x("xdotool", "key", k)  # handled before the next

    def dump_focus(self, wid):
        active = x("xdotool", "getactivewindow", check=False).strip()
        focus = x("xdotool", "getwindowfocus", "-f", check=False).strip()
        print(f"DIAG target {wid} active {active} focus {focus}", flush=True)
        for w in x("xdotool", "search", "--class", "^pelagor$", check=False).split():
            props = x("xprop", "-id", w, "WM_TRANSIENT_FOR", "_NET_WM_STATE", "WM_HINTS", "_NET_WM_WINDOW_TYPE",
                      "WM_NAME", check=False)
            state = re.search(r"Map State: (\w+)", x("xwininfo", "-id", w, check=False))
            if not state or state.group(1) != "IsViewable":
                continue
            print(f"DIAG {w} {state.group(1) if state else '?'} {' | '.join(props.splitlines())}", flush=True)

    def pixels(self, wid, left, top, width, height):
        """The bytes of a rectangle of the window as it shows now."""
        data = self.picture(wid)
        if len(data) < 100:
            return b""
        h = struct.unpack(">25I", data[:100])
        header, line, colours = h[0], h[12], h[19]
        start = header + colours * 12
        step = line // h[4] if h[4] else 4
        return b"".join(data[start + y * line + left * step:start + y * line + (left + width) * step]
                        for y in range(top, top + height))

    def shot(self, wid, name):
        """Captures the window now and leaves the PNG conversion to a worker, so that the walk goes on."""
        self.shots += 1
        r = subprocess.run(["xwd", "-silent", "-screen", "-id", str(wid)], capture_output=True, env=smoke.ENV,
                           timeout=smoke.TIMEOUT)
        if r.returncode == 0 and len(r.stdout) > 100:
            path = os.path.join(smoke.ARTIFACTS, f"{self.label}-{self.shots:02d}-{name}.png")
            CONVERSIONS.append(CONVERTER.submit(smoke.png_from_xwd, r.stdout, path))



class Walk:
    """One run of the program, with the windows it has met and checked."""
    current = None  # the walk under way, whose windows a failure photographs

    def __init__(self, label, texts):
        Walk.current = self
        self.run = StationRun([], label)
        self.texts = texts
        self.met = set()
        self.frame = None

    def window(self, key_or_pattern, timeout=smoke.TIMEOUT):
        pattern = self.texts.get(key_or_pattern, key_or_pattern)

        def probe():
            for wid, title in self.run.windows().items():
                if re.search(pattern, title) and wid != self.frame:
                    return wid
            return None
        wid = wait_for(f"a window titled /{pattern}/", probe, timeout)
        self.meet(wid, key_or_pattern)
        return wid

    def meet(self, wid, name):
        """The first time a window shows with a title: its screenshot and its checks (a window the program keeps
        and shows again for another purpose, such as its chooser, is met again under its new title)."""
        seen = (wid, self.run.windows().get(wid))
        if seen in self.met:
            return
        self.met.add(seen)
        print(f"{time.monotonic() - T0:6.1f} meet {name}", flush=True)
        smoke.handled(f"the showing of {name}")  # drawn
        self.run.shot(wid, re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-")[:40])
        if wid != self.frame:
            owner = self.run.transient_for(wid)
            windows = self.run.windows()
            if wid in windows and (owner is None or owner == wid or owner not in windows):
                raise Failure(f"window \"{windows.get(wid)}\" is transient for "
                              f"{hex(owner) if owner else 'nothing'}, not for a window of the program")
        out = x("xwininfo", "-id", str(wid), check=False)
        found = [re.search(rf"{k}:\s+(-?\d+)", out) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                                               "Width", "Height")]
        if all(found):
            left, top, width, height = (int(m.group(1)) for m in found)
            if left < 0 or top < 0 or left + width > SCREEN[0] or top + height > SCREEN[1]:
                raise Failure(f"window \"{self.run.windows().get(wid)}\" at {left},{top} {width}x{height} is cut "
                              f"by the {SCREEN[0]}x{SCREEN[1]} screen")

    def answer(self, wid, *keys):
        self.meet(wid, self.run.windows().get(wid, "box"))
        self.run.key(wid, *keys)
        self.run.gone(wid)

    def box(self, pattern=r".", timeout=smoke.TIMEOUT):
        """The next message box over the road (any window that is not one of the named ones)."""
        return self.window(pattern, timeout)

    def drain(self, until, keep=()):
        """Answers every message box with its default button until `until` shows and no box follows it; gives
        its window."""
        pattern = self.texts.get(until, until)
        keep_patterns = [self.texts.get(k, k) for k in keep] + [pattern]
        end = time.monotonic() + smoke.TIMEOUT * 2
        quiet_since = None
        while time.monotonic() < end:
            windows = self.run.windows()
            target = next((w for w, t in windows.items() if re.search(pattern, t) and w != self.frame), None)
            boxes = [(w, t) for w, t in windows.items()
                     if w != self.frame and not any(re.search(p, t) for p in keep_patterns + STANDING)]
            for wid, title in self.topmost(boxes)[:1]:
                self.meet(wid, title)
                self.run.key(wid, "Return")
                wait_for(f"\"{title}\" to close", lambda: wid not in self.run.windows())
            if target and not boxes:
                quiet_since = quiet_since or time.monotonic()
                if time.monotonic() - quiet_since > 0.6:
                    self.meet(target, until)
                    return target
            else:
                quiet_since = None
            time.sleep(0.05)
        raise Failure(f"timed out waiting for /{pattern}/ (windows: {list(self.run.windows().values())})")

    def settle(self, keep=(), quiet=0.4, key="Return"):
        """Answers the boxes that follow an action with their default button until none shows for a while."""
        end = time.monotonic() + smoke.TIMEOUT * 2
        quiet_since = time.monotonic()
        while time.monotonic() < end:
            # The splash window (titled with the program's name only) goes by itself.
            boxes = [(w, t) for w, t in self.run.windows().items()
                     if w != self.frame and t != "pelagor" and not any(re.search(self.texts.get(k, k), t) for k in keep)
                     and not any(re.search(p, t) for p in STANDING)]
            for wid, title in self.topmost(boxes)[:1]:
                self.meet(wid, title)
                # A progress window goes by itself: a key given as it closes would reach the window below.
                if smoke.PROGRESS.search(title):
                    continue
                self.run.key(wid, key)
                wait_for(f"\"{title}\" to close", lambda: wid not in self.run.windows())
            if boxes:
                quiet_since = time.monotonic()
            elif time.monotonic() - quiet_since > quiet:
                return
            time.sleep(0.05)
        raise Failure(f"boxes keep showing: {list(self.run.windows().values())}")

    def topmost(self, boxes):
        """The windows of `boxes` from the top of the stack down: a box opened over another window is answered
        before it (the window below cannot take the keyboard while the box is up)."""
        order = smoke.stacking()
        return sorted(boxes, key=lambda b: -order.index(b[0]) if b[0] in order else 1)

    def tick(self, owner, what, row=0):
        """Ticks item `row` of the list of dive or day forms, which validates the form; the mouse passes over
        the list first, as a hand does, which stores the changes still pending. The box is looked at once the
        program has handled the click and drawn the result, however long its files take; ticked again only if the
        box still has not changed then (a tick that came while the list was being stored again was lost)."""
        x("xdotool", "mousemove", "--window", str(owner), "100", "150")
        self.settle(keep=("diver", "divers"), quiet=0.3)
        top = 51 + FORM_ROW * row
        before = self.run.pixels(owner, 9, top, 14, 12)
        for _ in range(3):
            self.click(owner, 16, top + 6)
            self.settle(keep=("diver", "divers"))
            if self.run.pixels(owner, 9, top, 14, 12) != before:
                smoke.handled("the tick's drawing")
                self.run.shot(owner, what)
                return
        raise Failure(f"the tick of {what.split('-')[0]} form {row} did not change")

    def drain_until_end(self):
        """Answers what closing asks with the default button until the program has ended."""
        end = time.monotonic() + smoke.TIMEOUT
        while self.run.proc.poll() is None and time.monotonic() < end:
            for wid, title in self.run.windows().items():
                if wid != self.frame:
                    self.meet(wid, title)
                    self.run.key(wid, "Return")
            time.sleep(0.1)

    def size(self, wid):
        out = x("xwininfo", "-id", str(wid))
        return tuple(int(re.search(rf"{k}:\s+(\d+)", out).group(1)) for k in ("Width", "Height"))

    def ok(self, dialog):
        """Clicks the OK button of the diver dialog, which stands third from its bottom-right corner."""
        width, height = self.size(dialog)
        self.click(dialog, width - 207, height - 20)

    def new_window(self, before, what):
        """The window that shows after `before` (a set of window ids), whatever its title in the language."""
        def probe():
            return next((w for w, t in self.run.windows().items() if w not in before and t != "pelagor"), None)
        wid = wait_for(what, probe)
        self.meet(wid, what)
        return wid

    def menu_item(self, owner, left, top, row):
        """Opens the popup menu of `owner` by a right click at (left, top) and clicks its item number `row`."""
        self.click(owner, left, top, 3)
        menu = self.popup()
        self.click(menu, 60, 11 + 22 * row)
        wait_for("the popup menu to close", lambda: menu not in self.run.windows(), 3)

    def pick(self, owner, arrow_left, top, downs=1, index=None):
        """Opens a combo box by its arrow and picks an item of its list by the arrow keys: `downs` below the one
        shown, or the item number `index` whatever is shown."""
        self.click(owner, arrow_left, top)
        try:
            shown = self.popup(shoot=False)
        except Failure:
            # A click that came while the last list was closing is lost: once more.
            self.click(owner, arrow_left, top)
            try:
                shown = self.popup(shoot=False)
            except Failure:
                raise Failure(f"no list opened by the combo box at {arrow_left},{top} of "
                              f"\"{self.run.windows().get(owner)}\"")
        keys = ["Down"] * downs if index is None else ["Home"] + ["Down"] * index
        x("xdotool", "key", "--delay", "2", *keys, "Return")
        # Closed before the next click, which the closing list would take for itself.
        wait_for("the list to close", lambda: shown not in self.run.windows(), 3)

    def edit(self, owner, left, top, text):
        self.click(owner, left, top)
        self.type(text)

    def click(self, wid, left, top, button=1):
        x("xdotool", "mousemove", "--window", str(wid), str(left), str(top), "click", str(button))

    def type(self, text):
        x("xdotool", "type", "--delay", "5", text)

    def popup(self, shoot=True):
        """The popup menu that has just opened (an override-redirect window of the program)."""
        def probe():
            # Qt's popup menus carry no title of their own but the program's name.
            return next((w for w, t in self.run.windows().items() if t == "pelagor"), None)
        wid = wait_for("a popup menu", probe, 3)
        smoke.handled("the popup menu's showing")
        if shoot:
            self.run.shot(wid, "menu")
        return wid

    def choose(self, combo_owner, left, top, downs=1):
        """Opens a combo box by a click and picks an item of its list by the arrow keys."""
        self.click(combo_owner, left, top)
        x("xdotool", "key", *(["Down"] * downs), "Return")


def file_dialog(walk, before, what, path):
    """The file dialog that shows after `before` (a set of window ids): the path typed over its name, then
    Return."""
    dialog = walk.new_window(before, what)
    walk.run.key(dialog)
    time.sleep(0.2)
    x("xdotool", "key", "ctrl+a")
    walk.type(path)
    x("xdotool", "key", "Return")
    walk.run.gone(dialog)


def first_start(language, texts):
    walk = Walk(f"{language}-first", texts)
    chooser = walk.window(r"^Lingua utilizzata nel programma$")
    walk.frame = walk.run.window(texts["frame"])
    walk.meet(walk.frame, "frame")
    walk.run.key(chooser, *LANGUAGE_KEYS[language], "Return")
    walk.run.gone(chooser)
    agreement = walk.window(r"^(Agreement|Contratto|Contrat|Accord)")
    walk.run.key(agreement, "Tab", "Right")
    walk.run.gone(agreement)
    return walk


def open_sessions(walk):
    """Ctrl+L on the frame, again when nothing opens (a shortcut typed while the frame was still starting)."""
    for _ in range(3):
        walk.run.key(walk.frame, "ctrl+l")
        try:
            wait_for("a window opened by Ctrl+L", lambda: any(w != walk.frame and t != "pelagor"
                                                              for w, t in walk.run.windows().items()), 5)
            return
        except Failure:
            pass
    raise Failure("Ctrl+L opens no window")


ABOUT_WINDOWS = r"^(Informazioni|About|Informations)$"
# What the About command shows after its box: the licence, then the acknowledgements, in the text viewer.
ABOUT_TEXTS = (r"^(Contratto di licenza|Contract of license|Contrat de licence)",
               r"^(Ringraziamenti|Thanks and|Remerciements)")


def about_then_sessions(walk):
    """The About box by its tool button, closed, then the licence and the acknowledgements it shows next, closed:
    the first Ctrl+L typed on the frame afterwards opens the session window, and nothing of the About command."""
    for _ in range(3):
        walk.click(walk.frame, 326, 31)  # the About tool button
        try:
            about = walk.window(ABOUT_WINDOWS, 5)
            break
        except Failure:
            pass  # a click while the frame was still starting
    else:
        raise Failure("the About tool button opens no About box")
    walk.answer(about, "Return")
    # One viewer shows both texts, one after the other: each is closed once its own title shows.
    for title in ABOUT_TEXTS:
        walk.run.key(walk.window(title), "Escape")
        wait_for(f"the viewer titled /{title}/ to close",
                 lambda: not any(re.search(title, t) for t in walk.run.windows().values()))
    walk.run.key(walk.frame, "ctrl+l")
    session = walk.window("session")
    if others := [t for w, t in walk.run.windows().items() if w not in (walk.frame, session)]:
        raise Failure(f"Ctrl+L after the About box opened {others} besides the session window")
    return session


def new_session(walk):
    session = about_then_sessions(walk)
    # The locality: a click opens the location chooser; each list narrows the next, the town closes it.
    walk.click(session, 250, 35)
    location = walk.window("location")
    for top in (57, 91, 126):
        walk.choose(location, 150, top)
    walk.run.gone(location)
    walk.click(session, 560, 35)
    walk.type("Ferre G.")
    station_names.empty_base_code(walk, session)
    walk.choose(session, 435, 35)  # base code
    station_names.refused_character(walk, session)
    walk.meet(session, "session-filled")
    walk.run.shot(session, "session-filled")
    walk.click(session, 240, 74)  # OK
    walk.run.gone(session)
    return walk.drain("divers")


def add_diver(walk, divers, last, first, birth):
    walk.click(divers, 100, 100, 3)
    menu = walk.popup()
    walk.click(menu, 60, 11)  # "Add new diver"
    diver = walk.window("diver")
    # From the second diver on, the names saved before are offered: a new one is typed instead.
    walk.settle(keep=("diver", "divers"), key="Escape")
    walk.run.key(diver)
    walk.click(diver, 280, 207)
    walk.type(last)
    walk.click(diver, 280, 229)
    walk.type(first)
    walk.run.shot(diver, "diver-named")
    walk.click(diver, 670, 141)
    picker = walk.window("birth")
    walk.run.key(picker)  # the day is selected first
    time.sleep(0.3)
    walk.type(birth)
    walk.run.shot(picker, "birth-typed")
    walk.click(picker, walk.size(picker)[0] // 2 + 94, 190)  # OK, in the content centred under the title
    confirm = walk.window("confirm")
    walk.answer(confirm, "Return")
    return diver


# The DL7 file attached for each diver, and the dive of it imported into his dive form.
DIVERS = (("Bianchi", "Luca", "12031980"), ("Verdi", "Anna", "05071975"))


def personal_data(walk, divers, row, dl7):
    """The diver of row `row`: his personal and additional data completed and validated, a DL7 file attached on
    his files page and one of its dives imported into his dive form."""
    diver = open_diver(walk, divers, row)
    time.sleep(0.3)
    walk.run.shot(diver, "personal-data")
    # Page one: dive computer, registration, address, town, code; nation, sex, height, weight, certification.
    walk.pick(diver, 373, 141)
    walk.pick(diver, 373, 185)
    walk.edit(diver, 285, 251, "Via Roma 1")
    walk.edit(diver, 285, 273, "Chieti")
    walk.edit(diver, 285, 295, "66100")
    walk.pick(diver, 763, 75)
    walk.pick(diver, 763, 163, 1 + row)
    walk.pick(diver, 763, 185, 70)
    walk.pick(diver, 763, 207, 60)
    walk.pick(diver, 763, 251, 45)
    walk.pick(diver, 763, 273)  # the certification, beside its caption
    walk.run.shot(diver, "personal-data-filled")
    before = set(walk.run.windows())
    walk.click(diver, 226, 367)  # "Additional data"
    extra = walk.new_window(before, "additional-data")
    walk.edit(extra, 150, 23, "Chieti")
    walk.pick(extra, 292, 96)
    walk.pick(extra, 292, 131)
    if not row:
        station_numbers.letters_in_the_maximum_depth(walk, extra)
    walk.pick(extra, 292, 167)
    walk.edit(extra, 115, 201, "Scuola Sub")
    walk.run.shot(extra, "additional-data-filled")
    walk.click(extra, 268, 198)  # OK
    walk.run.gone(extra)
    # The tabs stand where their captions in the language put them.
    last48, medical, dives_tab, _ = walk.texts["tabs"]
    if not row:
        station_numbers.letters_in_the_hours_at_altitude(walk, diver)
    for tab, name in ((last48, "last-48-hours"), (medical, "medical-condition")):
        walk.click(diver, tab, 12)
        time.sleep(0.3)
        walk.run.shot(diver, name)
    # The dives page asks to validate the personal data, then the privacy consent; its notice opens the files.
    walk.click(diver, dives_tab, 12)
    walk.answer(walk.window("confirm"), "Return")
    privacy = walk.window(r"^(Privacy informations|Legge sulla privacy|Lois sur la protection)")
    walk.click(privacy, 236, 307)  # "I authorize"
    walk.run.gone(privacy)
    walk.settle(keep=("diver", "divers"))
    walk.run.shot(diver, "files-page")
    # The DL7 file attached, then imported: the dive list of the file, a double click on the diver's dive.
    before = set(walk.run.windows())
    walk.menu_item(diver, 390, 140, 0)  # "Supply a new dive computer file"
    file_dialog(walk, before, "file-chooser", dl7)
    walk.settle(keep=("diver", "divers"))
    walk.run.shot(diver, "file-attached")
    walk.click(diver, 300, 61)
    before = set(walk.run.windows())
    walk.menu_item(diver, 300, 61, 4)  # "Import profiles and data from this file"
    dives = walk.new_window(before, "dl7-dives")
    x("xdotool", "mousemove", "--window", str(dives), "40", str(8 + 18 * row), "click", "--repeat", "2", "1")
    walk.run.gone(dives)
    walk.settle(keep=("diver", "divers"))
    time.sleep(0.3)
    walk.run.shot(diver, "dive-page")
    return diver


def select_form(walk, diver, row):
    """Shows the form of row `row` of the list of the page shown (a click on its text, clear of the tick)."""
    if row:
        walk.click(diver, 90, 57 + FORM_ROW * row)
        walk.settle(keep=("diver", "divers"))
        time.sleep(0.3)


def dive_form(walk, diver, row=0):
    """The dive form of row `row` on the dive page: the answers the import or the planning could not give
    (dress, weight belt typed, visibility, current, work load, thermal comfort), then its validation by the tick
    beside it in the list of dives."""
    select_form(walk, diver, row)
    walk.pick(diver, 299, 301, index=1)  # dress
    # The weight belt, typed over what the dive before left (a form takes it over from the diver's last dive).
    walk.click(diver, 370, 301)
    time.sleep(0.1)
    x("xdotool", "key", "ctrl+a")
    walk.type("6")
    x("xdotool", "key", "Tab")
    if not row:
        # The visibility's list holds ">10 mt", "3/10 mt" and "<3 mt": the second.
        walk.click(diver, 819, 301)
        visibility = walk.popup(shoot=False)
        walk.run.shot(visibility, "visibility-list")
        x("xdotool", "key", "Escape")
        wait_for("the visibility list to close", lambda: visibility not in walk.run.windows(), 3)
        # The next click on the same box must not come within the double-click time: a double click on an answer
        # asks whether to keep it as the default.
        time.sleep(0.5)
    walk.pick(diver, 819, 301, index=1)
    for arrow, top in ((949, 301), (299, 341), (429, 341)):  # current, work load, thermal comfort
        walk.pick(diver, arrow, top, index=1)
    walk.run.shot(diver, "dive-form-filled")
    walk.tick(diver, "dive-form-validated", row)


def day_form(walk, diver, row=0):
    """The day form of row `row` the validated dive made, on the day-forms page: general state, exercise,
    alcohol, platform, environment, programme, purpose, a dive plan by tables and the tables used; then its
    validation by the tick."""
    walk.click(diver, walk.texts["tabs"][3], 12)
    walk.settle(keep=("diver", "divers"))
    time.sleep(0.3)
    select_form(walk, diver, row)
    walk.run.shot(diver, "day-page")
    # The second answer of each; the second dive plan is the tables, which shows the tables used: US Navy.
    for arrow, top in ((502, 107), (502, 131), (502, 155), (502, 179), (832, 59), (832, 83), (832, 107), (832, 131)):
        walk.pick(diver, arrow, top, index=1)
    walk.pick(diver, 832, 155, index=2)
    x("xdotool", "key", "Tab")
    walk.run.shot(diver, "day-form-filled")
    walk.tick(diver, "day-form-validated", row)


PASSWORD = "Corallo7"
PROTECTED = 0  # the row of the diver who chooses a personal password
PLANNED = 1  # the row of the planned dive, and of its day, in a diver's lists: after the imported dive of 2016


def open_diver(walk, divers, row):
    """The diver of row `row` opened by the session window's "Show diver data"; his personal password typed when
    he has one."""
    walk.click(divers, 100, 8 + 18 * row)
    before = set(walk.run.windows())
    walk.menu_item(divers, 100, 8 + 18 * row, 2)  # "Show diver data"
    first = walk.new_window(before, "diver-or-password")
    if re.search(walk.texts["enter"], walk.run.windows().get(first, "")):
        give_password(walk, first)
    return walk.window("diver")


def give_password(walk, prompt):
    """The first diver's personal password typed into the prompt that asks for it."""
    walk.run.key(prompt)
    walk.type(PASSWORD)
    walk.run.shot(prompt, "password-typed")
    x("xdotool", "key", "Return")
    walk.run.gone(prompt)


def personal_password(walk, divers):
    """A diver whose dive and day forms are validated and counted by the completeness check protects his personal
    data with a password of his own: the button of his personal page, its two questions, the password typed, the
    warning; the dialog then shows his dives again."""
    diver = open_diver(walk, divers, PROTECTED)
    walk.settle(keep=("diver", "divers"))
    walk.click(diver, 45, 12)  # the personal-data page, where the button stands
    time.sleep(0.3)
    walk.run.shot(diver, "password-button")
    walk.click(diver, 78, 367)  # "Personal password"
    for _ in range(2):
        walk.answer(walk.window("confirm"), "Return")
    chooser = walk.window("choose")
    walk.run.key(chooser)
    walk.type(PASSWORD)
    walk.run.shot(chooser, "password-chosen")
    x("xdotool", "key", "Return")
    # The warning that the data can from now on be read only with the password.
    warning = walk.box(r"^(Information|Leggi questa informazione)$")
    walk.answer(warning, "Return")
    walk.run.gone(chooser)
    walk.settle(keep=("diver", "divers"))
    time.sleep(0.3)
    walk.run.shot(diver, "password-set")
    walk.ok(diver)
    walk.run.gone(diver)
    walk.settle(keep=("divers",))


def quit_program(walk, divers):
    """The session window's Exit closes it; the frame's File > Exit ends the program."""
    time.sleep(0.3)
    walk.click(divers, 150, 200, 3)
    walk.popup()
    x("xdotool", "key", "Up", "Return")  # the popup has the keyboard: its last item, "Exit"
    walk.run.gone(divers)
    # Not closed yet: the session stays open for the next start. (Right after a dive was planned in the window
    # the closing is not offered.)
    walk.settle(key="Escape", quiet=0.8)
    exit_program(walk)


def exit_program(walk):
    """The frame's File > Exit ends the program; what it asks is answered by the default button."""
    walk.click(walk.frame, 29, 8)
    walk.popup()
    x("xdotool", "key", "Up", "Return")
    walk.drain_until_end()
    walk.run.finish()


def restart(language, texts, home, divers_entered):
    """A later start: the session window lists the divers entered before, and their records are on disk."""
    walk = Walk(f"{language}-restart", texts)
    walk.frame = walk.run.window(texts["frame"])
    walk.meet(walk.frame, "frame")
    walk.settle()
    open_sessions(walk)
    # The profile of the dive planned last in the run before is offered first, made and traced.
    station_traced.trace_at_start(walk)
    # The trace ends at the frame, its profile open: the session window by Ctrl+L again.
    open_sessions(walk)
    divers = walk.drain("divers")
    time.sleep(0.3)
    walk.run.shot(divers, "divers-listed")
    listed = [name for name in divers_entered if not files_holding(home, name.encode("cp1252"))]
    if listed:
        raise Failure(f"after the restart no file of the session names {', '.join(listed)}")
    station_traced.traced_forms(walk, divers)
    # The personal password chosen before is asked for, and opens the diver.
    diver = open_diver(walk, divers, PROTECTED)
    walk.settle(keep=("diver", "divers"))
    time.sleep(0.3)
    walk.run.shot(diver, "protected-diver-reopened")
    walk.ok(diver)
    walk.run.gone(diver)
    walk.settle(keep=("divers",))
    quit_program(walk, divers)


def check_divers_kept(home):
    """Each diver has his folder, named by his birth date as typed (the forms inside are scrambled: what they hold
    is seen on the screenshots)."""
    for last, first, birth in DIVERS:
        key = f"{last} {first} {birth[4:]}-{birth[2:4]}-{birth[:2]}".upper()
        if not any(key in subs for _, subs, _ in os.walk(home)):
            raise Failure(f"no folder of the diver \"{key}\": his birth date was not kept as typed")


def planned_dive(walk, divers, language):
    """Both divers ticked in the session window's list and made a group; a dive planned for it: the site typed
    (none of the saved ones taken), 30 m for 25 min, the start; the session window closes, and the profile of
    the planned dive is the stored one of that depth and time, which goes to both divers. The session window and
    the diver dialog come back; both divers then list the planned dive."""
    for row in range(len(DIVERS)):
        walk.click(divers, 10, 8 + 18 * row)
    walk.menu_item(divers, 100, 150, 3)  # "Create a new group with this divers"
    walk.settle(keep=("divers",))
    walk.run.shot(divers, "group-made")
    walk.menu_item(divers, 100, 150, 5)  # "Plan a new dive"
    walk.answer(walk.window("confirm"), "Return")  # for the new group, of both divers
    walk.answer(walk.window("sites"), "Escape")
    site = walk.window("site")
    walk.run.key(site)  # the place field has the keyboard
    walk.type("Secca delle Formiche")
    station_numbers.coordinates_with_a_point(walk, site, language)
    for left, value in ((50, "30"), (180, "25")):  # maximum depth and bottom time, typed
        walk.click(site, left, 212)
        time.sleep(0.1)
        x("xdotool", "key", "ctrl+a")
        walk.type(value)
        x("xdotool", "key", "Tab")
    walk.run.shot(site, "site-filled")
    walk.click(site, 357, 213)  # OK
    start = walk.window("start")
    walk.click(start, walk.size(start)[0] // 2 + 97, 190)  # OK: today, now (the content centred under the title)
    walk.run.gone(start)
    # The profile: made now, from the stored profile of the same depth and time.
    walk.answer(walk.window("confirm"), "Return")
    stored = walk.window("stored")
    walk.click(stored, walk.size(stored)[0] // 2 - 68, 65)  # OK, in the content centred under the title
    # The typed site is no saved one: the notices of the site, then the windows to complete the dive forms.
    diver = walk.drain("diver", keep=("divers",))
    time.sleep(0.3)
    walk.run.shot(diver, "planned-dive-distributed")
    walk.ok(diver)
    walk.run.gone(diver)
    walk.settle(keep=("divers",))
    # Each diver lists it after his imported dive (the one with the personal password opened with it); its dive
    # form and the day form its validation makes are completed and validated as the imported dive's were.
    for row in range(len(DIVERS)):
        diver = open_diver(walk, divers, row)
        walk.settle(keep=("diver", "divers"))
        walk.click(diver, walk.texts["tabs"][2], 12)
        walk.settle(keep=("diver", "divers"))
        time.sleep(0.3)
        walk.run.shot(diver, "planned-dive-listed")
        dive_form(walk, diver, PLANNED + station_day.extra_dives(row))
        day_form(walk, diver, PLANNED)
        walk.ok(diver)
        walk.run.gone(diver)
        walk.settle(keep=("divers",))


def scramble_keys(pelagor):
    """The program's key table of scrambled lines, in its program folder."""
    with open(os.path.join(os.path.dirname(pelagor), "data", "ScrambleKeys.txt")) as f:
        return [min(max(int(line), 1), 127) for line in f if line.strip()]


def plain(line, keys):
    """A scrambled line read back (four characters a byte, each the byte plus its position's key), or the line
    itself when it is not scrambled."""
    groups = [line[i:i + 4] for i in range(0, len(line) - len(line) % 4, 4)]
    if not groups or not all(re.fullmatch(r" *-?\d+", g) for g in groups):
        return line
    out = bytearray()
    for i, group in enumerate(groups[:-1]):
        out.append((int(group) - (keys[i] if i < len(keys) else 127)) % 256)
    return out.decode("cp1252", "replace")


def unscrambled(data):
    """The text of a scrambled record file, line by line."""
    keys = scramble_keys(smoke.PELAGOR)
    return "\n".join(plain(line, keys) for line in data.decode("cp1252", "replace").split("\r\n"))


def files_holding(folder, text):
    """The files under `folder` whose bytes hold `text`."""
    found = []
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            try:
                with open(path, "rb") as f:
                    if text in f.read():
                        found.append(path)
            except OSError:
                pass
    return found


def main():
    if len(sys.argv) != 5 or sys.argv[4] not in TEXTS:
        print(__doc__)
        return 2
    pelagor, data, artifacts = (os.path.abspath(a) for a in sys.argv[1:4])
    language = sys.argv[4]
    texts = TEXTS[language]
    if not shutil.which("Xvfb"):
        print("SKIPPED: Xvfb is not installed (scripts/setup.sh installs it)")
        return smoke.SKIP
    missing = [t for t in ("openbox", "xdotool", "xprop", "xwininfo", "xwd") if not shutil.which(t)]
    if missing:
        print("missing tools (scripts/setup.sh installs them): " + " ".join(missing))
        return 1
    artifacts = os.path.join(artifacts, language)
    os.makedirs(artifacts, exist_ok=True)
    for old in os.listdir(artifacts):
        if old.endswith((".png", ".txt")):
            os.remove(os.path.join(artifacts, old))
    scratch = tempfile.mkdtemp(prefix="pelagor-station-")
    home = os.path.join(scratch, "home")
    runtime = os.path.join(scratch, "runtime")
    files = os.path.join(scratch, "files")
    for d in (home, runtime, files):
        os.makedirs(d, mode=0o700)
    # Each diver's logbook in a folder of his own, as the program asks: the DL7 copies of its dives go beside it.
    dl7 = [os.path.join(files, str(row + 1), "research.zxl") for row in range(len(DIVERS))]
    for path in dl7:
        os.makedirs(os.path.dirname(path))
        shutil.copy(os.path.join(data, "dl7", "research.zxl"), path)
    smoke.PELAGOR, smoke.ARTIFACTS, smoke.SCRATCH = pelagor, artifacts, scratch
    smoke.TRACE = os.path.join(scratch, "trace.txt")
    smoke.LOG = open(os.path.join(artifacts, "program-output.txt"), "w")
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                             "-nolisten", "tcp"], pass_fds=(write_end,), stdout=smoke.LOG, stderr=smoke.LOG)
    os.close(write_end)
    wm = None
    started = time.monotonic()
    try:
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        env = {k: v for k, v in os.environ.items() if not k.startswith(("PELAGOR_", "QT_", "XDG_"))}
        env.update(DISPLAY=":" + number.decode(), HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_RUNTIME_DIR=runtime,
                   QT_QPA_PLATFORM="xcb", PELAGOR_TEST_TRACE=smoke.TRACE, LANG="C.UTF-8")
        smoke.ENV = env
        wm = smoke.start_window_manager(env, smoke.LOG)
        walk = first_start(language, texts)
        walk.language = language
        divers = new_session(walk)
        entered = []
        station_names.long_surname(walk, divers, home)
        for last, first, birth in DIVERS:
            diver = add_diver(walk, divers, last, first, birth)
            walk.ok(diver)
            walk.run.gone(diver)
            walk.settle(keep=("divers",))
            entered.append(f"{last} {first}".upper())
        station_names.diver_twice(walk, divers, home)
        for row in range(len(DIVERS)):
            diver = personal_data(walk, divers, row, dl7[row])
            if not row:
                station_numbers.letters_in_a_number_field(walk, diver, language)
            dive_form(walk, diver)
            if not row:
                station_numbers.impossible_day(walk, diver)
            if row == station_day.ROW:
                station_day.later_dive_first(walk, diver, home)
            else:
                day_form(walk, diver)
            walk.ok(diver)
            walk.run.gone(diver)
            walk.settle(keep=("divers",))
        check_divers_kept(home)
        # The completeness check counts the validated day forms, which the personal password asks for.
        station_closing.completeness_check(walk, divers, language, scratch)
        personal_password(walk, divers)
        planned_dive(walk, divers, language)
        station_numbers.check_files(home)
        station_observations.observations(walk, divers, language)
        station_batch.second_dive(walk, divers)
        station_abroad.place_abroad(walk, divers)
        # The planning closes the session window: the program is left by the frame's File > Exit.
        station_traced.plan(walk, divers)
        exit_program(walk)
        restart(language, texts, home, entered)
        station_closing.closing_road(language, texts, home, scratch)
        station_numbers.check_cabinet(home)
        station_batch.check_both_dives(home, scratch)
        station_day.check_day_in_cabinet(home, scratch)
        station_abroad.check_place_abroad(home, scratch)
        station_traced.check_traced_in_cabinet(home, scratch)
        station_numbers.check_cabinet_numbers(home)
        station_closing.sending_road(language, texts, home, scratch)
        clipped = [l for l in smoke.trace() if l.startswith("clipped: ")]
        if clipped:
            raise Failure("controls whose text does not fit:\n  " + "\n  ".join(sorted(set(clipped))))
        overlaps = [l for l in smoke.trace() if l.startswith("overlap: ")]
        if overlaps:
            raise Failure("captions drawn over another control:\n  " + "\n  ".join(sorted(set(overlaps))))
        if smoke.titles_cut():
            raise Failure("windows too narrow for their title:\n  " + "\n  ".join(smoke.titles_cut()))
        if smoke.empty_strips():
            raise Failure("windows wider than their content or tabs scrolled with room:\n  " +
                          "\n  ".join(smoke.empty_strips()))
        print(f"station walk ({language}) passed in {time.monotonic() - started:.0f} s; screenshots in {artifacts}")
        return 0
    except (Failure, subprocess.TimeoutExpired) as failure:
        if Walk.current and Walk.current.run.proc.poll() is None:
            for wid, title in Walk.current.run.windows().items():
                Walk.current.run.shot(wid, "at-failure")
                print(f"open at the failure: {title}")
        print(f"FAILED ({language}): {failure}\n(screenshots and the program's output in {artifacts})")
        return 1
    finally:
        for conversion in CONVERSIONS:
            conversion.result()
        if os.path.exists(smoke.TRACE):
            shutil.copy(smoke.TRACE, os.path.join(artifacts, "trace.txt"))
        for p in smoke.RUNS + [wm, xvfb]:
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
        smoke.LOG.close()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
