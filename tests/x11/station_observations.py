"""The station walk's observation steps on the first diver's validated dive, as field staff take them: a Doppler
recording attached on the files page and evaluated in the Doppler window; a survey at an instant of the dive with
two species ticked in the fauna checklist; the dive's start point entered with its coordinates in the dive-site
dialog and saved among the dive sites. Each step is checked on disk as well as on the screen.

Called by station.py's main() after the forms steps, with the walk and the session's list of divers.
"""
import os
import re
import time
import wave

import smoke
import station  # its Walk helpers and the diver opened with his password (station.py imports this module)
from smoke import Failure, wait_for, x

# Per language: the x of the files tab of the diver dialog and the titles of the Doppler and
# survey windows.
TEXTS = {
    "it": {"files_tab": 645, "doppler": r"^Rilevamento delle bolle",
           "survey": r"^Rilevamento ambientale"},
    "en": {"files_tab": 530, "doppler": r"^Survey of the bubbles",
           "survey": r"^Survey environmental"},
    "fr": {"files_tab": 700, "doppler": r"^Relevé des bulles",
           "survey": r"^Relevé environnemental"},
}
DIVE_FORM, DAY_FORM = "2016-02-01 10-00-00.txt", "2016-02-01.txt"  # the first diver's imported dive
RECORDING = "001_IC_A_004.wav"  # a recorder's name code, though a .wav needs none
SPECIES = ("Actinia equina", "Aglaophenia pluma")  # the first two of the fauna checklist
# Ticked by their boxes, not their names: each line ticked counts one (the survey's field 50).
FAUNA = "Actinia equina  1-Aglaophenia pluma  1-"
INFORMATION = r"^(Leggi questa informazione|Information)$"  # the title of an information box
SITE_TITLE = r"^(Punto d'inizio dell'immersione|Point of dive start|Point de départ de la plongée)"
SITE = ("42,35", "14,4", "Secca del Molo")  # latitude, longitude and point name typed into the dive-site dialog


def observations(walk, divers, language):
    """The three observation steps on the first diver's dive; the diver dialog is closed again at the end."""
    started = time.monotonic()
    texts = TEXTS[language]
    diver = station.open_diver(walk, divers, station.PROTECTED)
    walk.settle(keep=("diver", "divers"))
    validate(walk, DIVE_FORM, "dive")
    validate(walk, DAY_FORM, "day")
    recording = attach_recording(walk, diver, texts)
    open_dive(walk, diver)
    evaluate_recording(walk, diver, texts, recording)
    survey(walk, diver, texts)
    dive_site(walk, diver)
    walk.ok(diver)
    walk.run.gone(diver)
    walk.settle(keep=("divers",))
    print(f"observation steps ({language}) took {time.monotonic() - started:.0f} s", flush=True)


def title(walk, wid):
    return walk.run.windows().get(wid, "")


def titled(walk, pattern, name, retry=None):
    """The window whose title matches `pattern`, met under `name`; `retry` repeats the click that opens it when
    it is slow to come (a click on a button the page was still showing is lost)."""
    def probe():
        return next((w for w, t in walk.run.windows().items() if re.search(pattern, t)), None)
    try:
        wid = wait_for(f"a window titled /{pattern}/", probe, 4 if retry else smoke.TIMEOUT)
    except Failure:
        retry()
        wid = wait_for(f"a window titled /{pattern}/", probe)
    walk.meet(wid, name)
    return wid


def validate(walk, form, what):
    """The companion buttons of a dive show once its form is validated and no day form of the diver waits for
    its tick: the forms steps validated them all, and the file of `form` says so once it is written."""
    settle_until(walk, lambda: validated(walk, form), f"the {what} form's validation")


def settle_until(walk, done, what, keep=("diver", "divers")):
    """Answers the boxes that an action opens, however late they come, until `done` holds."""
    end = time.monotonic() + smoke.TIMEOUT
    while not done():
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        walk.settle(keep=keep)


def validated(walk, form):
    """Whether the first diver's form file `form` holds the validation mark in its first field (not while the
    file is still to be written: validating a dive writes its day form after it)."""
    try:
        return station.unscrambled(diver_file(walk, form)).startswith('"X"')
    except Failure:
        return False


def attach_recording(walk, diver, texts):
    """A Doppler recording supplied on the files page by the popup menu of its list and the file chooser."""
    path = os.path.join(smoke.SCRATCH, "files", RECORDING)
    with wave.open(path, "wb") as w:  # a tenth of a second of an 8 kHz tone
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(8000)
        w.writeframes(bytes(128 + (i % 16) * 4 for i in range(800)))
    walk.click(diver, texts["files_tab"], 12)
    time.sleep(0.3)
    before = set(walk.run.windows())
    walk.menu_item(diver, 390, 340, 0)  # "Supply a new doppler file"
    station.file_dialog(walk, before, "doppler-file-chooser", path)
    # The reminder to link the recording to its dive on the dives page.
    walk.answer(walk.window(INFORMATION), "Return")
    walk.settle(keep=("diver", "divers"))
    walk.run.shot(diver, "doppler-file-attached")
    listed = diver_file(walk, "Elenco dei files di rilevatore doppler.txt")
    if RECORDING.encode() not in listed:
        raise Failure(f"the diver's list of Doppler recordings does not hold {RECORDING}")
    return path


def diver_file(walk, name):
    """The bytes of the file `name` of the first diver's folder."""
    found = [os.path.join(root, name) for root, _, names in os.walk(smoke.SCRATCH)
             if name in names and os.path.basename(root).startswith("BIANCHI LUCA")]
    if not found:
        raise Failure(f"no \"{name}\" in the first diver's folder")
    with open(found[0], "rb") as f:
        return f.read()


def open_dive(walk, diver):
    walk.click(diver, walk.texts["tabs"][2], 12)
    walk.settle(keep=("diver", "divers"))
    walk.click(diver, 90, 57)  # the dive, validated before
    time.sleep(0.4)
    walk.run.shot(diver, "dive-selected")


def list_pick(walk, owner, arrow_left, top, row=0):
    """Opens a combo box by its arrow and clicks row `row` of its list."""
    walk.click(owner, arrow_left, top)
    try:
        menu = walk.popup(shoot=False)
    except Failure:
        # A click that came while the last list was closing is lost: once more.
        walk.click(owner, arrow_left, top)
        menu = walk.popup(shoot=False)
    walk.click(menu, 60, 7 + 18 * row)
    wait_for("the list to close", lambda: menu not in walk.run.windows(), 3)
    time.sleep(0.1)


def doppler_window(walk, diver, texts, name):
    """Opens the Doppler window by its companion button, the first below the dive form."""
    walk.click(diver, 490, 574)
    wid = titled(walk, texts["doppler"], "doppler", retry=lambda: walk.click(diver, 490, 574))
    walk.run.shot(wid, name)
    return wid


def evaluate_recording(walk, diver, texts, recording):
    """The recording chosen for the end of the dive; at the next opening of the window its value typed: the
    grade and the window's summary follow from it, and the dive form keeps all three."""
    doppler = doppler_window(walk, diver, texts, "doppler-opened")
    list_pick(walk, doppler, 522, 23)
    walk.run.shot(doppler, "doppler-recording-chosen")
    walk.click(doppler, 339, 339)  # OK
    walk.run.gone(doppler)
    walk.settle(keep=("diver", "divers"))
    doppler = doppler_window(walk, diver, texts, "doppler-reopened")
    walk.click(doppler, 648, 23)
    walk.type("1,5")
    x("xdotool", "key", "Tab")
    wait_for("the Doppler summary in the title", lambda: "LBG" in title(walk, doppler), 3)
    walk.run.shot(doppler, "doppler-evaluated")
    walk.click(doppler, 339, 339)
    walk.run.gone(doppler)
    walk.settle(keep=("diver", "divers"))
    form = station.unscrambled(diver_file(walk, DIVE_FORM))
    if f'"{os.path.basename(recording)}"\t"LBG"\t"1.5"' not in form:
        raise Failure("the dive form does not hold the recording with its grade LBG and its value 1.5")


def survey(walk, diver, texts):
    """A survey three minutes into the dive at two metres, with two species ticked by their boxes in the fauna
    checklist, each stored with its count of one."""
    walk.click(diver, 660, 574)  # the surveys' companion button, the third
    survey = titled(walk, texts["survey"], "survey", retry=lambda: walk.click(diver, 660, 574))
    list_pick(walk, survey, 176, 194, 1)  # the time: 00:03:00
    list_pick(walk, survey, 83, 194, 1)  # the depth: 2 m
    walk.run.shot(survey, "survey-identified")
    before = set(walk.run.windows())
    walk.click(survey, 118, 137)  # "Fauna"
    checklist = walk.new_window(before, "fauna-checklist")
    for top in (8, 26):
        walk.click(checklist, 10, top)
        time.sleep(0.2)
    walk.run.shot(checklist, "fauna-ticked")
    walk.menu_item(checklist, 250, 180, 6)  # "Exit"
    walk.run.gone(checklist)
    # OK: the project's form offer shows over the survey window, which closes after it.
    keep = ("diver", "divers", re.escape(title(walk, survey)))
    walk.click(survey, 269, 194)
    settle_until(walk, lambda: survey not in walk.run.windows(), "the survey window to close", keep)
    stored = [station.unscrambled(read(p)) for p in survey_files()]
    if not any(FAUNA in text for text in stored):
        raise Failure(f"no survey file holds the fauna {FAUNA!r}: {stored}")


def survey_files():
    found = []
    for root, _, names in os.walk(smoke.SCRATCH):
        if "Cartella rilevamenti" in root and os.path.basename(root).startswith("BIANCHI LUCA"):
            found += [os.path.join(root, n) for n in names if re.match(r"\d{4}-\d\d-\d\d \d\d-\d\d-\d\d \d", n)]
    return found


def read(path):
    with open(path, "rb") as f:
        return f.read()


# A port's name makes the place longer than its fields: they show it shortened, and none may cut it.
PORT = "MARINA DI SAN VITO"


def dive_site(walk, diver):
    """The dive's start point: its place from the location chooser, its coordinates and point name typed into
    the dive-site dialog, which saves it among the dive sites."""
    before = set(walk.run.windows())
    walk.click(diver, 316, 220)  # the dive location
    location = walk.new_window(before, "dive-location")
    for top in (20, 56, 91, 126):  # nation, region, province, town: the first of each list
        list_pick(walk, location, 295, top)
    walk.click(location, 150, 161)
    walk.type(PORT)
    walk.run.shot(location, "dive-location-chosen")
    walk.click(location, 254, 193)  # OK
    new_site(walk, diver, SITE, "dive-site")
    latitude, longitude, point = SITE
    saved = [p for p in files_named("Elenco dei punti.txt")]
    if not saved or not any(f'"{latitude}"\t"{longitude}"'.encode() in read(p) and point.encode() in read(p)
                            for p in saved):
        raise Failure("the dive site was not saved with its coordinates")


def new_site(walk, diver, site_values, name):
    """The dive-site dialog that the location chooser's OK opens: its search for saved sites finds none for a new
    place and says so; the latitude, longitude and point name of `site_values` typed, then its OK, back on the
    diver dialog."""
    site = wait_for("the dive-site dialog", lambda: next(
        (w for w, t in walk.run.windows().items() if re.search(SITE_TITLE, t)), None))
    walk.answer(walk.window(INFORMATION), "Return")
    walk.meet(site, name)
    # Each typed over what the dialog shows (a diver's first form proposes the session's last dive site).
    for left, top, text in zip((50, 50, 190), (62, 100, 167), site_values):
        walk.click(site, left, top)
        x("xdotool", "key", "ctrl+a")
        walk.type(text)
        if top != 167:  # the point name's memo would take the Tab as a character
            x("xdotool", "key", "Tab")
    walk.run.shot(site, f"{name}-filled")
    walk.click(site, 357, 213)  # OK
    walk.run.gone(site)
    walk.settle(keep=("diver", "divers"))
    wait_for("the diver dialog again", lambda: diver in walk.run.windows(), 3)
    time.sleep(0.3)
    walk.run.shot(diver, f"{name}-on-the-form")


def files_named(name):
    return [os.path.join(root, name) for root, _, names in os.walk(smoke.SCRATCH) if name in names]
