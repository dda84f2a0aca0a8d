"""The walk's nitrox imports: a dive breathed on nitrox, imported by two roads (a SmartTrak text that gives the
mixture by its oxygen share alone, and a dive computer's CSV export that gives it in its "Oxygen Percent" column),
and a SmartTrak text of a heliox given as "Heliox 21/79",
each opened through File-Open over the profile at hand and pressed on its bottom. The panel must name the mixture
and show its oxygen partial pressure at the depth it shows: the mixture's oxygen share times the absolute
pressure there, worked out here from the dive's sea-level site and sea water. Each dive is then closed. A dive
beyond its method's limits is imported and pressed on the same way.

The walk's own helpers (its windows, answers and faults) are passed in as `walk`, the module the walk runs as.
"""
import math
import os
import re
import time

import smoke
from smoke import Failure, wait_for, x

# The dives' site and water as the two roads take them: sea level (1.033 kg/cm²) and sea water (1.0256426 kg/l);
# 1 kg/cm² is 0.980665 bar.
SURFACE_KG = 1.033
SEA_WATER = 1.0256426
BAR_PER_KG = 0.980665
BOTTOM = 30.0  # metres: the bottom of both dives
FEET_PER_METRE = 3.280829131138021


def smarttrak_text(gas):
    """A SmartTrak text of 4-second lines (the interval of a text whose header names the temperature): down to 30 m
    at 18 m/min, 15 minutes there, up at 9 m/min; every line names `gas`."""
    down, bottom, up = round(BOTTOM / 1.2), 225, round(BOTTOM / 0.6)
    depths = [1.2 * i for i in range(down)] + [BOTTOM] * bottom + [BOTTOM - 0.6 * i for i in range(up)] + [0.0]
    lines = ["Tempo d'immersione,m,\xb0C"]
    for i, depth in enumerate(depths):
        seconds = 4 * i
        lines.append(f"{seconds // 60:5d}:{seconds % 60:02d},{depth:7.2f},  20,0,       {gas}".replace(".", ","))
    return "\r\n".join(lines) + "\r\n"


def csv_export(oxygen, bottom=BOTTOM, minutes=20, day="2016-01-31"):
    """A dive computer's CSV export of one dive whose "Oxygen Percent" (the 43rd of its 45 columns) is `oxygen`,
    and its profile file: 20-second segments, down to `bottom` metres at 18 m/min, `minutes` there, then up at
    10 m/min, on `day` (the name the import offers to save it under)."""
    fields = [""] * 45
    fields[:10] = ["11", '"Dive 7"', f'"{day}"', '"10:30:00"', "1", "7", "100", "1800", f"{bottom:.0f}", "9"]
    fields[13], fields[29], fields[32], fields[33], fields[34], fields[35] = "20", "12", "200", "50", "0", "1"
    fields[41], fields[42], fields[43], fields[44] = "0", str(oxygen), "0", "0"
    depths = [6.0 * i for i in range(1, int(bottom / 6) + 1)] + [bottom] * (3 * minutes) + \
        [bottom - 10.0 / 3 * i for i in range(1, round(bottom * 3 / 10))] + [0.0]
    profile = "".join(f"11,{n},{depth:.1f},0\r\n" for n, depth in enumerate(depths, 1))
    return ",".join(fields) + "\r\n", profile


def pressed_panel(count):
    """The panel's depth (in metres), mixture and oxygen partial pressure the program said it shows for a sample
    pressed on a profile, after the walk's `count`-th trace line; None while it said nothing."""
    lines = [line for line in smoke.trace()[count:] if line.startswith("pressed panel: ")]
    if not lines:
        return None
    fields = [f.strip() for f in lines[-1][len("pressed panel: "):].split("|")]
    found = re.match(r"-?[\d.]+", fields[0])
    if not found:
        return None
    depth = float(found[0]) / (FEET_PER_METRE if fields[0].endswith("ft") else 1)  # English shows feet
    return depth, fields[1], fields[2], (fields + ["", ""])[3:5]


def check_pressed(walk, run, frame, what, mixture, oxygen_share, bottom=BOTTOM, stop_mark=None, at=260):
    """A press on the imported profile's bottom: the panel names `mixture` (any, when None) and shows the oxygen
    partial pressure of `oxygen_share` at the depth it shows, which is the bottom's; with `stop_mark`, its stop box
    shows a stop's depth and minutes with `stop_mark` under it. The press is `at` pixels from the frame's left."""
    count = len(smoke.trace())
    # Where the walk presses the profiles: well into the nitrox dives' 20 minutes at the bottom.
    x("xdotool", "mousemove", "--window", str(frame), str(at), "160", "mousedown", "1")
    try:
        try:
            reading = wait_for(f"the panel of a press on {what}", lambda: pressed_panel(count), smoke.TIMEOUT)
        except Failure:
            walk.fault(f"a press on {what} showed no panel")
            return
        depth, named, shown, (stop, under_stop) = reading
        expected = oxygen_share * (SURFACE_KG + depth * SEA_WATER / 10) * BAR_PER_KG
        value = re.match(r"[\d.]+", shown)
        # The panel cuts its values to two decimals: the shown value is the worked-out one cut so (either side
        # of a cut that the two computations' rounding could put apart).
        cuts = {math.floor(expected * 100 + e) / 100 for e in (-1e-4, 1e-4)}
        off = not value or min(abs(float(value[0]) - cut) for cut in cuts) > 1e-6
        if abs(depth - bottom) > 0.15 or (mixture is not None and named != mixture) or off:
            walk.fault(f"a press on the bottom of {what} shows \"{named}\" and Pre.Par.O2 \"{shown}\" at {depth:.2f} m "
                       f"(the file: {mixture} at {bottom:.0f} m, {expected:.4f} bar)")
        if stop_mark is not None and (not re.fullmatch(r"\d+\.\d(mt|ft) +\d+'", stop) or under_stop != stop_mark):
            walk.fault(f"a press on the bottom of {what} shows the stop \"{stop}\" over \"{under_stop}\" "
                       f"(a stop's depth and minutes over \"{stop_mark}\")")
        # The panel as the press shows it (its mixture and partial pressure are in its enlarged part).
        for wid in sorted(walk.others(run, frame)):
            if walk.PANEL.match(run.windows().get(wid, "")):
                walk.shot_on_top(run, wid, "nitrox-pressed-" + what)
    finally:
        x("xdotool", "mouseup", "1")
    time.sleep(0.6)
    walk.close_all(run, frame, "nitrox-press", quiet=True)  # a box the press left open


def import_and_press(walk, run, frame, lang, path, what, mixture, oxygen_share, **expected):
    """`path` imported through File-Open (every box answered with its default, the list of dives by a double click
    on its first), pressed on (`expected` as check_pressed takes it), then closed."""
    older = smoke.active_child()
    standing = set(walk.others(run, frame))
    walk.open_through_dialog(run, lang, frame, path)
    opened = lambda: (smoke.active_child() or "") not in ("", older) and \
        smoke.active_child().lower().endswith(".gfs") and set(walk.others(run, frame)) <= standing
    if not walk.answer_until(run, frame, opened, "nitrox-" + what, keep=standing):
        walk.close_all(run, frame, "nitrox-" + what, quiet=True)
        return
    run.shot(frame, "nitrox-" + what)
    check_pressed(walk, run, frame, what, mixture, oxygen_share, **expected)
    walk.press(run, frame, "ctrl+F4")
    walk.answer_until(run, frame, lambda: smoke.active_child() == older and set(walk.others(run, frame)) <= standing,
                      "nitrox-" + what + "-close", keep=standing)


def imported_nitrox(walk, run, frame, lang, docs):
    """The two nitrox files written, imported and pressed on."""
    text = os.path.join(docs, "SmartTrak 2016-02-01 10-00-00.txt")
    with open(text, "w", encoding="cp1252", newline="") as f:
        f.write(smarttrak_text("32,00%O2 12,00 lt"))
    import_and_press(walk, run, frame, lang, text, "text", "NN32", 0.32)
    export = os.path.join(docs, "Nitrox.CSV")
    line, profile = csv_export(36)
    for path, content in ((export, line), (os.path.join(docs, "Nitrox$PRO.CSV"), profile)):
        with open(path, "w", encoding="cp1252", newline="") as f:
            f.write(content)
    import_and_press(walk, run, frame, lang, export, "export", "NN36", 0.36)
    # A heliox named by its oxygen and helium: the panel names it and counts its own oxygen share.
    heliox = os.path.join(docs, "SmartTrak 2016-02-01 11-00-00.txt")
    with open(heliox, "w", encoding="cp1252", newline="") as f:
        f.write(smarttrak_text("Heliox 21/79 12,00 lt"))
    import_and_press(walk, run, frame, lang, heliox, "heliox", "Heliox", 0.21)


def beyond_method_limits(walk, run, frame, lang, docs):
    """A dive of 80 m for an hour on air, imported from a CSV export: its method (the import's, Hld5, whose stops
    end at 15 m) needs stops deeper than its table holds, so a press on the bottom shows the first stop worked out
    and, under it, that the schedule lies beyond the method's limits, not an ascent that looks complete."""
    export = os.path.join(docs, "Deep.CSV")
    line, profile = csv_export(21, bottom=80, minutes=60, day="2016-02-02")
    for path, content in ((export, line), (os.path.join(docs, "Deep$PRO.CSV"), profile)):
        with open(path, "w", encoding="cp1252", newline="") as f:
            f.write(content)
    # Air as the program mixes it; the press some 55 minutes into the dive (its chart spans 78 minutes, 0 at the
    # frame's 53rd pixel and 78 at its 1025th), where the method's ceiling lies well below 15 m.
    import_and_press(walk, run, frame, lang, export, "beyond-limits", None, 0.2096, bottom=80.0,
                     stop_mark=lang["beyond"], at=740)
