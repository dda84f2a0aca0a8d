"""The station walk's second dive of one DL7 file: the first diver, who imported dive 1 of the file, imports dive 2
of the same file from his files page and validates it; no file dialog may open on the way. After the closing the
session's cabinets, unpacked into a scratch folder, hold his DL7 series with both dives of the file, and the dives
summary the same dives."""
import os
import re
import shutil
import subprocess
import tempfile
import time

import smoke
import station
import station_closing
from smoke import Failure, x

ROW = 0  # the diver of the session window's list who imports both dives
# The files page's tab, after the day forms' one, in each language.
FILES_TAB = {"it": 655, "en": 530, "fr": 715}
# The title of File-Open's own dialog: an import of the file's dives never asks for a file.
FILE_OPEN = r"^(Apri un file contenente un Profilo d'Immersione|Open a file containing a Dive Profile|" \
            r"Ouvrez un fichier contenant un Profil de Plongée)$"
DIVES = ("20160201100000", "20160201113000")  # the starts of the two dives of research.zxl
# The third row of the dive page's list (the list keeps the order the dives came in: the first dive, the planned
# dive, the second dive), whose rows stand 14 pixels apart from y 57.
THIRD_ROW = 57 + 2 * 14


def second_dive(walk, divers):
    """The first diver's files page again: the DL7 file's import, a double click on its second dive; the dive form
    it makes (the third of his list) completed and validated."""
    diver = station.open_diver(walk, divers, ROW)
    walk.settle(keep=("diver", "divers"))
    walk.click(diver, FILES_TAB[walk.language], 12)
    walk.settle(keep=("diver", "divers"))
    time.sleep(0.3)
    walk.run.shot(diver, "files-page-second-dive")
    walk.click(diver, 300, 61)
    before = set(walk.run.windows())
    walk.menu_item(diver, 300, 61, 4)  # "Import profiles and data from this file"
    dives = walk.new_window(before, "dl7-dives-second")
    x("xdotool", "mousemove", "--window", str(dives), "40", str(8 + 18), "click", "--repeat", "2", "1")
    walk.run.gone(dives)
    walk.settle(keep=("diver", "divers"))
    asked = [title for _, title in walk.met if title and re.search(FILE_OPEN, title)]
    if asked:
        raise Failure(f"the import of the file's second dive asked for a file: \"{asked[0]}\"")
    walk.click(diver, walk.texts["tabs"][2], 12)
    walk.settle(keep=("diver", "divers"))
    time.sleep(0.3)
    walk.run.shot(diver, "second-dive-listed")
    # Its form: the answers the import could not give, as the first dive's were given, then the tick beside it.
    walk.click(diver, 90, THIRD_ROW)
    walk.settle(keep=("diver", "divers"))
    walk.pick(diver, 299, 301, index=1)  # dress
    # The weight belt, typed over the one the form carried over from the dive before.
    walk.click(diver, 370, 301)
    time.sleep(0.1)
    x("xdotool", "key", "ctrl+a")
    walk.type("6")
    x("xdotool", "key", "Tab")
    for arrow, top in ((819, 301), (949, 301), (299, 341), (429, 341)):  # visibility, current, work load, comfort
        walk.pick(diver, arrow, top, index=1)
    walk.run.shot(diver, "second-dive-filled")
    x("xdotool", "mousemove", "--window", str(diver), "100", "150")
    walk.settle(keep=("diver", "divers"), quiet=0.3)
    before = walk.run.pixels(diver, 9, THIRD_ROW - 6, 14, 12)
    for _ in range(3):
        walk.click(diver, 16, THIRD_ROW)
        walk.settle(keep=("diver", "divers"))
        if walk.run.pixels(diver, 9, THIRD_ROW - 6, 14, 12) != before:
            break
    else:
        raise Failure("the tick of the second dive's form did not change")
    time.sleep(0.3)
    walk.run.shot(diver, "second-dive-validated")
    walk.ok(diver)
    walk.run.gone(diver)
    walk.settle(keep=("divers",))


def unpacked(cabinets, into):
    """The cabinets unpacked by the system's cabinet tool into `into`: {name the mapping file gives: bytes}."""
    tool = shutil.which("gcab")
    for cabinet in cabinets:
        command = [tool, "-x", "-C", into, cabinet] if tool else ["cabextract", "-q", "-d", into, cabinet]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    files = {}
    for root, _, names in os.walk(into):
        for name in names:
            with open(os.path.join(root, name), "rb") as f:
                files[name] = f.read()
    if "FILE0000.gfs" not in files:
        raise Failure(f"the unpacked cabinets hold no mapping file FILE0000.gfs: {sorted(files)}")
    keys = station.scramble_keys(smoke.PELAGOR)
    named = {}
    for line in files["FILE0000.gfs"].decode("cp1252").splitlines():
        copy, _, original = station.plain(line, keys).partition("=")
        if original:
            named[original] = files.get(copy, b"")
    return named


def check_both_dives(home, scratch):
    """The closed session's cabinets: the diver's DL7 series holds both dives of the file, and the dives summary
    the same dives of that day."""
    send_folder, _, cabinets = station_closing.closed_session_whole(home)
    last, first, birth = station.DIVERS[ROW]
    key = f"{last} {first} {birth[4:]}-{birth[2:4]}-{birth[:2]}".upper()
    keys = station.scramble_keys(smoke.PELAGOR)
    with tempfile.TemporaryDirectory(dir=scratch) as into:
        named = unpacked([os.path.join(send_folder, c) for c in cabinets], into)
    series = {name: [station.plain(line, keys) for line in body.decode("cp1252").splitlines()]
              for name, body in named.items()
              if name.split("\\")[-1].startswith("2016-02-01 ") and name.endswith(f" {key}.zxl")}
    starts = sorted(line.split("|")[5] for lines in series.values() for line in lines if line.startswith("ZDH|"))
    counted = [line for lines in series.values() for line in lines if re.search(r"containing \d+ dives\}", line)]
    if len(series) != 1 or starts != sorted(DIVES) or counted != [counted[0]] or "containing 2 dives}" not in counted[0]:
        raise Failure(f"the DL7 series of {key} in the cabinets is not one series of both dives {DIVES}: "
                      f"{sorted(series)}, dives {starts}, {counted}")
    summary = named.get("Riepilogo dati delle immersioni.txt")
    if summary is None:
        raise Failure("the cabinets hold no dives summary")
    summed = sorted(re.sub(r"[-T:]", "", m.group(1)) for line in summary.decode("cp1252").splitlines()
                    for m in [re.search(r"\t\"(2016-02-01T\d\d:\d\d:\d\d)", station.plain(line, keys))]
                    if m and station.plain(line, keys).startswith(f"\"{key}\""))
    if summed != starts:
        raise Failure(f"the dives summary holds the dives {summed} of {key}, his DL7 series {starts}")
    print(f"{key}: DL7 series and dives summary hold the dives {starts}", flush=True)
