"""The station walk's later dive first: the second diver, who imported and validated dive 2 of the DL7 file (11:30,
no day answers in the file), whose validation made the day form of 2016-02-01 empty, gives its general state by
hand, another than the file's, then imports dive 1 (which carries the day's answers) from her files page and
validates it: the day form's empty answers then hold the file's answers, in the language of the station, shown on
the day page; her own answer stays, and one box names it beside the file's. The day form's tick validates it. After
the closing the session's cabinets, unpacked, hold her day of 2016-02-01 with those answers in Italian."""
import os
import tempfile
import time

import smoke
import station
import station_batch
import station_closing
from smoke import Failure, wait_for, x

ROW = 1  # the diver of the session window's list who imports the later dive first
DAY = "2016-02-01"
# research.zxl's first dive: the day's answers as the day page's lists hold them, field 3 to 11 of the day form.
# Field 3, the general state, is given by hand: the list's second item, "Stanco" in Italian.
ANSWERS = {
    "it": ("Riposato", "Leggero", "Si", "Spiaggia", "Mare", "Didattico", "Studio", "Tabelle", "PADI"),
    "en": ("Rested", "Light", "Yes", "Beach/river", "Ocean/sea", "Training", "Student", "Tables", "PADI"),
    "fr": ("Repose'", "Leger", "Oui", "Plage", "Mer", "Didactique", "Etude", "Tables", "PADI"),
}
# The dive page's list: rows 14 pixels apart from y 57; dive 1 comes second, after dive 2.
SECOND_ROW = 57 + 14
GENERAL_STATE = (502, 107)  # the arrow of the day page's general state
GIVEN = {"it": "Stanco", "en": "Tired", "fr": "Fatigue'"}  # its second item
# The box that names the answers of the day form the dive gives otherwise; the general state's caption in it, with
# a colon unless it asks a question.
DIFFERS = {"it": ("La scheda giornaliera del giorno 2016-02-01 contiene già risposte diverse da quelle "
                  "dell'immersione 2016-02-01 10-00-00, e le mantiene:", "Stato generale: ", "nell'immersione"),
           "en": ("The daily log of the day 2016-02-01 already holds answers other than those of the dive "
                  "2016-02-01 10-00-00, and keeps them:", "How do you feel this morning? ", "in the dive"),
           "fr": ("La fiche journalière du jour 2016-02-01 contient déjà des réponses différentes de celles de la "
                  "plongée 2016-02-01 10-00-00, et les garde:", "Etat général: ", "dans la plongée")}


def extra_dives(row):
    """The dives a diver of `row` lists before the planned dive besides the one of his first import."""
    return 1 if row == ROW else 0


def diver_key():
    last, first, birth = station.DIVERS[ROW]
    return f"{last} {first} {birth[4:]}-{birth[2:4]}-{birth[:2]}".upper()


def stored_day(home):
    """The values of her stored day form of DAY, read back from its scrambled record."""
    key = diver_key()
    for root, _, names in os.walk(home):
        if os.path.basename(root) == key and f"{DAY}.txt" in names:
            with open(os.path.join(root, f"{DAY}.txt"), "rb") as f:
                line = station.unscrambled(f.read()).split("\n")[0]
            return [v.strip("\"") for v in line.split("\t")]
    raise Failure(f"no day form {DAY}.txt of {key} under {home}")


def later_dive_first(walk, diver, home):
    """Dive 1 of the file imported from her files page after dive 2 was validated; its form completed and
    validated by its tick; the day form then holds the file's answers and is validated by its own tick."""
    before_import = stored_day(home)
    if any(before_import[3:12]):
        raise Failure(f"the day form {DAY} made by the later dive holds answers before the earlier dive came: "
                      f"{before_import[3:12]}")
    # The general state given by hand on the day page; the mouse over the list stores it.
    walk.click(diver, walk.texts["tabs"][3], 12)
    walk.settle(keep=("diver", "divers"))
    time.sleep(0.3)
    walk.pick(diver, *GENERAL_STATE, index=1)
    x("xdotool", "key", "Tab")
    x("xdotool", "mousemove", "--window", str(diver), "100", "150")
    walk.settle(keep=("diver", "divers"), quiet=0.3)
    given = GIVEN[walk.language]
    wait_for(f"the day form {DAY} to store the general state given", lambda: stored_day(home)[3] == given)
    walk.run.shot(diver, "day-page-one-answer-given")
    walk.click(diver, station_batch.FILES_TAB[walk.language], 12)
    walk.settle(keep=("diver", "divers"))
    time.sleep(0.3)
    walk.click(diver, 300, 61)
    before = set(walk.run.windows())
    walk.menu_item(diver, 300, 61, 4)  # "Import profiles and data from this file"
    dives = walk.new_window(before, "dl7-dives-earlier")
    x("xdotool", "mousemove", "--window", str(dives), "40", "8", "click", "--repeat", "2", "1")  # dive 1
    walk.run.gone(dives)
    walk.settle(keep=("diver", "divers"))
    walk.click(diver, walk.texts["tabs"][2], 12)
    walk.settle(keep=("diver", "divers"))
    time.sleep(0.3)
    walk.run.shot(diver, "earlier-dive-listed")
    # Its form: the answers the import could not give, then the tick beside it.
    walk.click(diver, 90, SECOND_ROW)
    walk.settle(keep=("diver", "divers"))
    walk.pick(diver, 299, 301, index=1)  # dress
    walk.click(diver, 370, 301)  # the weight belt, typed over what the dive before left
    time.sleep(0.1)
    x("xdotool", "key", "ctrl+a")
    walk.type("6")
    x("xdotool", "key", "Tab")
    for arrow, top in ((819, 301), (949, 301), (299, 341), (429, 341)):  # visibility, current, work load, comfort
        walk.pick(diver, arrow, top, index=1)
    walk.run.shot(diver, "earlier-dive-filled")
    x("xdotool", "mousemove", "--window", str(diver), "100", "150")
    walk.settle(keep=("diver", "divers"), quiet=0.3)
    box = walk.run.pixels(diver, 9, SECOND_ROW - 6, 14, 12)
    boxes = len([line for line in smoke.trace() if line.startswith("box: ")])
    for _ in range(3):
        walk.click(diver, 16, SECOND_ROW)
        walk.settle(keep=("diver", "divers"))
        if walk.run.pixels(diver, 9, SECOND_ROW - 6, 14, 12) != box:
            break
    else:
        raise Failure("the tick of the earlier dive's form did not change")
    time.sleep(0.3)
    walk.run.shot(diver, "earlier-dive-validated")
    # One box names the answer given, which stays, beside the file's; the empty ones take the file's.
    head, caption, in_dive = DIFFERS[walk.language]
    named = f"box: {head}  {caption}\"{given}\" ({in_dive}: \"{ANSWERS[walk.language][0]}\")"
    told = [line for line in smoke.trace() if line.startswith("box: ")][boxes:]
    differs = [line for line in told if line.startswith(f"box: {head[:30]}")]
    if differs != [named]:
        raise Failure(f"the boxes after the earlier dive's validation name the answers it gives otherwise as "
                      f"{differs}, not once as {named!r}")
    expected = [given] + list(ANSWERS[walk.language][1:])
    found = stored_day(home)[3:12]
    if found != expected:
        raise Failure(f"the day form {DAY} holds {found} after the earlier dive, not {expected}: the answer given "
                      f"and the file's others")
    # The day page shows them; the form, complete, is validated by its tick.
    walk.click(diver, walk.texts["tabs"][3], 12)
    walk.settle(keep=("diver", "divers"))
    station.select_form(walk, diver, 0)
    walk.run.shot(diver, "day-page-from-the-earlier-dive")
    walk.tick(diver, "day-form-validated", 0)
    if stored_day(home)[0] != "X":
        raise Failure(f"the day form {DAY} with the file's answers was not validated by its tick")
    print(f"{diver_key()}: day form {DAY} holds {expected}: the answer given and the file's others", flush=True)


def check_day_in_cabinet(home, scratch):
    """The closed session's cabinets: the day-form summary holds her day with the file's answers, in Italian."""
    send_folder, _, cabinets = station_closing.closed_session_whole(home)
    keys = station.scramble_keys(smoke.PELAGOR)
    with tempfile.TemporaryDirectory(dir=scratch) as into:
        named = station_batch.unpacked([os.path.join(send_folder, c) for c in cabinets], into)
    summary = named.get("Riepilogo dati delle schede giornaliere.txt")
    if summary is None:
        raise Failure("the cabinets hold no day-form summary")
    key = diver_key()
    lines = [station.plain(line, keys) for line in summary.decode("cp1252").splitlines()]
    days = [line for line in lines if key in line and DAY in line]
    if len(days) != 1:
        raise Failure(f"the day-form summary holds {len(days)} lines of {key} for {DAY}: {lines}")
    values = [v.strip("\"") for v in days[0].split("\t")]
    missing = [a for a in (GIVEN["it"],) + ANSWERS["it"][1:] if a not in values]
    if missing:
        raise Failure(f"the day-form summary's day {DAY} of {key} lacks the file's answers {missing}: {values}")
    print(f"{key}: the cabinets' day {DAY} holds {[GIVEN['it']] + list(ANSWERS['it'][1:])}", flush=True)
