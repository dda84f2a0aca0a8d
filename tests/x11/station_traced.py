"""The station walk's planned dive traced: a dive of 6 mt for 10 min planned for the group of both divers at
"Secca delle Formiche", the saved sites refused (the dive page still holds the point name of the dive abroad typed
before) and no point name given; no stored profile has that depth and time, so the program makes a new one and
traces it to its end, each of its windows taking OK. Both divers' dive forms then hold its maximum depth in metres,
" 6,0", whatever the station's language shows (the report shows feet in English), no point name and the air
temperature it was planned with; completed and validated, they go to the closing, whose cabinets, unpacked, hold
the same in each diver's line of the dives summary, and no error report of it."""
import os
import re
import tempfile
import time

import smoke
import station
import station_batch
import station_closing
import station_observations
from smoke import Failure, x

DEPTH, BOTTOM_TIME = "6", "10"  # typed into the planning's site window, metres and minutes
METRES = "6,0"  # the form's maximum depth, in metres with its comma
MAX_DEPTH = 9  # the field of the dive form that holds it
PLACE = "Secca delle Formiche"  # typed, no saved site taken
AIR, POINT = 11, 26  # the fields of the air temperature and the point name
AIR_PLANNED = "20,00"  # the air temperature the parameters dialog proposes, as the form keeps it
# The row of the traced dive in each diver's list of dives: after his two dives of the DL7 file and the planned dive
# of the stored profile.
ROW = 3
STARTS = {}  # each diver's row: the start of the traced dive, its form's name
# The windows of the trace, which stay while it runs and take no keys: the dive computer's panel, the charts beside
# it and the clock.
TRACING = re.compile(r"^(Computer Subacqueo|Dive computer|Ordinateur de plongée) |^(Grafico|Graph|Graphique) |"
                     r"^(Riepilogo dei valori M|Recapitulation of the M values|Récapitulatif des valeurs M)|"
                     r"^(Giorno data e ora|Day date and hour|Jour date et heure)$")
# The dialog of the new profile's parameters, which the planning filled.
PARAMETERS = re.compile(r"^(Dati da fornire prima dell'inizio dell'immersione simulata|Data to enter before the "
                        r"beginning of the simulated dive|Données à fournir avant le début de la plongée simulée)$")


def plan(walk, divers):
    """The planning from the session window's menu, at the end of the first run: the session window closes with
    it, and the profile of this second planned dive of the run is offered at the next start."""
    walk.menu_item(divers, 100, 150, 5)  # "Plan a new dive"
    walk.answer(walk.window("confirm"), "Return")  # for the group of both divers
    sites = walk.window("sites")
    walk.meet(sites, "sites")
    walk.click(sites, walk.size(sites)[0] // 2 + 67, 65)  # the refuse button: none of the saved sites
    walk.run.gone(sites)
    site = walk.window("site")
    walk.run.key(site)  # the place field has the keyboard
    walk.type(PLACE)
    for left, value in ((50, DEPTH), (180, BOTTOM_TIME)):  # maximum depth and bottom time, typed
        walk.click(site, left, 212)
        time.sleep(0.1)
        x("xdotool", "key", "ctrl+a")
        walk.type(value)
        x("xdotool", "key", "Tab")
    walk.run.shot(site, "traced-site-filled")
    walk.click(site, 357, 213)  # OK
    start = walk.window("start")
    walk.click(start, walk.size(start)[0] // 2 + 97, 190)  # OK: today, now
    walk.run.gone(start)
    walk.run.gone(divers)
    walk.settle()


def trace_at_start(walk):
    """The next start's Ctrl+L offers the profile of the dive planned before: OK, and the program makes it and
    traces it to its end; the diver dialog that follows for the forms is closed by its OK."""
    confirm = walk.window("confirm")
    walk.meet(confirm, "traced-profile-offered")
    offered = [line for line in smoke.trace() if line.startswith("box: ")][-1:]
    if not offered or f"a {DEPTH} mt per {BOTTOM_TIME} min" not in offered[0]:
        raise Failure(f"the start offers {offered}, not the profile of the dive of {DEPTH} mt per {BOTTOM_TIME} "
                      f"min planned before")
    walk.run.key(confirm, "Return")
    walk.run.gone(confirm)
    # The trace's windows stay open with the profile, the clock beside it until the program ends.
    station.STANDING.append(TRACING.pattern)
    diver = through_the_trace(walk)
    time.sleep(0.3)
    walk.run.shot(diver, "traced-dive-distributed")
    walk.ok(diver)
    walk.run.gone(diver)


def traced_forms(walk, divers):
    """Each diver's form of the traced dive holds its depth in metres; completed and validated by its tick."""
    for row in range(len(station.DIVERS)):
        forms = dive_forms(row)
        STARTS[row] = os.path.basename(forms[-1])[:-4]
        values = form_values(forms[-1])
        found = values[MAX_DEPTH].strip()
        if found != METRES:
            raise Failure(f"the dive form of the traced dive of {diver_key(row)} holds the maximum depth "
                          f"{found!r}, not {METRES!r} metres")
        if values[POINT] or values[AIR] != AIR_PLANNED:
            raise Failure(f"the dive form of the traced dive of {diver_key(row)} holds the point name "
                          f"{values[POINT]!r} and the air temperature {values[AIR]!r}, not none and {AIR_PLANNED!r}")
        diver = station.open_diver(walk, divers, row)
        walk.settle(keep=("diver", "divers"))
        walk.click(diver, walk.texts["tabs"][2], 12)
        walk.settle(keep=("diver", "divers"))
        time.sleep(0.3)
        walk.run.shot(diver, "traced-dive-listed")
        station.dive_form(walk, diver, ROW)
        # A day of its own only when the day changed since the planned dive before it: its day form then too.
        if STARTS[row][:10] != os.path.basename(forms[-2])[:10]:
            station.day_form(walk, diver, station.PLANNED + 1)
        walk.ok(diver)
        walk.run.gone(diver)
        walk.settle(keep=("divers",))
    print(f"the traced dive of {DEPTH} mt: both dive forms hold {METRES}, no point name and {AIR_PLANNED}",
          flush=True)


def through_the_trace(walk):
    """Every window the making and the trace of the profile open takes Return, but the trace's own, until the
    diver dialog shows for the forms: its window."""
    end = time.monotonic() + smoke.TIMEOUT * 12
    answered = {}
    while time.monotonic() < end:
        windows = walk.run.windows()
        target = next((w for w, t in windows.items() if re.search(walk.texts["diver"], t)), None)
        if target:
            return walk.drain("diver", keep=("divers",))
        waiting = [(w, t) for w, t in windows.items()
                   if w != walk.frame and t != "pelagor" and not TRACING.search(t)
                   and not re.search(walk.texts["divers"], t)]
        for wid, title in walk.topmost(waiting)[:1]:  # a box over a dialog is answered first
            if time.monotonic() - answered.get(wid, 0) > 1:
                walk.meet(wid, title)
                if re.search(walk.texts["site"], title):
                    walk.click(wid, 357, 213)  # the site window again, as planned: its OK
                elif re.search(walk.texts["start"], title):
                    walk.click(wid, walk.size(wid)[0] // 2 + 97, 190)  # the start as planned: its OK
                elif PARAMETERS.search(title):
                    walk.click(wid, 183, 210)  # the parameters dialog, as the planning filled it: its OK
                elif not smoke.PROGRESS.search(title):
                    walk.run.key(wid, "Return")
                answered[wid] = time.monotonic()
        time.sleep(0.1)
    raise Failure(f"the trace of the planned dive did not end in the diver dialog: {list(walk.run.windows().values())}")


def diver_key(row):
    last, first, birth = station.DIVERS[row]
    return f"{last} {first} {birth[4:]}-{birth[2:4]}-{birth[:2]}".upper()


def dive_forms(row):
    """The paths of the diver's stored dive forms, by their starts: the traced dive's is the last."""
    last, first, _ = station.DIVERS[row]
    forms = sorted(os.path.join(root, name) for root, _, names in os.walk(smoke.SCRATCH)
                   if os.path.basename(root).startswith(f"{last} {first}".upper())
                   for name in names if re.fullmatch(r"\d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.txt", name))
    if not forms:
        raise Failure(f"no dive form of {diver_key(row)}")
    return forms


def form_values(path):
    line = station.unscrambled(station_observations.read(path)).split("\n")[0]
    return [v.strip('"') for v in line.split("\t")]


def check_traced_in_cabinet(home, scratch):
    """The closed session's cabinets: each diver's line of the traced dive in the dives summary holds its depth
    in metres."""
    send_folder, _, cabinets = station_closing.closed_session_whole(home)
    keys = station.scramble_keys(smoke.PELAGOR)
    with tempfile.TemporaryDirectory(dir=scratch) as into:
        named = station_batch.unpacked([os.path.join(send_folder, c) for c in cabinets], into)
    summary = named.get("Riepilogo dati delle immersioni.txt")
    if summary is None:
        raise Failure("the cabinets hold no dives summary")
    lines = [[v.strip('"') for v in station.plain(raw, keys).split("\t")]
             for raw in summary.decode("cp1252").splitlines() if raw.strip()]
    for row in range(len(station.DIVERS)):
        key = diver_key(row)
        start = STARTS[row]
        # The diver's lines of that day: the traced dive, and the dive of the stored profile at 30 mt planned
        # before it (unless the day changed between them).
        depths = [v[MAX_DEPTH + 1].strip() for v in lines if v[0] == key and v[1][:10] == start[:10]]
        if METRES not in depths or any(d not in ("30,0", METRES) for d in depths):
            starts = [v[1] for v in lines if v[0] == key]
            raise Failure(f"the dives summary gives the planned dives of {key} on {start[:10]} the maximum depths "
                          f"{depths}, not {METRES} metres for the traced one (his dives: {starts})")
        traced = [(v[POINT + 1], v[AIR + 1]) for v in lines
                  if v[0] == key and v[MAX_DEPTH + 1].strip() == METRES and v[21] == PLACE]
        if traced != [("", AIR_PLANNED)]:
            raise Failure(f"the dives summary gives the traced dive of {key} the point names and air temperatures "
                          f"{traced}, not none and {AIR_PLANNED!r}")
    report = named.get("Rapporto su errore.txt", b"").decode("cp1252")
    if "ImmCorStrTemperaturaAria=>,<" in report:
        raise Failure(f"the cabinets' error report holds the traced dive's air temperature: {report}")
    print(f"the dives summary holds the traced dive at {METRES} metres, no point name and {AIR_PLANNED} for both "
          f"divers; the error report nothing of it", flush=True)
