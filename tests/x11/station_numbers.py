"""The station walk's steps for numbers, dates and coordinates: letters typed into the dive form's weight belt, the
additional data's maximum depth and the hours at altitude, an impossible day in the day form, and a longitude out
of range, each refused by a box that names the field; a latitude and a longitude typed with a decimal point, taken
as the comma. Each reads the box's text from the trace and looks at the files on disk: the refused values are
stored nowhere, not in the cabinet either, whose summaries hold no letters in a number field, and the coordinates
are stored with the comma."""
import os
import re
import time

import smoke
from smoke import Failure, x

import station
import station_closing

WEIGHT = (370, 301)  # the weight belt's field on the dive page
LATITUDE, LONGITUDE = (50, 62), (50, 100)  # the decimal fields of the site window
NOT_A_NUMBER = {"it": "Il campo \"Zavorra in chilogrammi\" contiene \"abc\", che non è un numero",
                "en": "The field \"Weight belt in kilograms\" holds \"abc\", which is not a number",
                "fr": "Le champ \"Ceinture de plomb\" contient \"abc\", qui n'est pas un nombre"}
OUT_OF_RANGE = {"it": "E' stato digitato un valore di longitudine superiore ai 180°",
                "en": "It has been inserted a value of longitude upper to the 180°",
                "fr": "Une valeur de longitude supérieure à 180° a été insérée"}


def refused(walk, before, expected, what):
    """The box the typing opened: the last box of the trace says `expected`; answered with its button."""
    box = walk.new_window(before, what)
    said = [line[len("box: "):] for line in smoke.trace() if line.startswith("box: ")]
    if not said or expected not in said[-1]:
        raise Failure(f"{what}: the box said {said[-1] if said else 'nothing'!r}, not {expected!r}")
    walk.answer(box, "Return")


def letters_in_a_number_field(walk, diver, language):
    """"abc" typed into the weight belt of the dive form shown: refused as the field is left, naming it."""
    walk.edit(diver, *WEIGHT, "abc")
    before = set(walk.run.windows())
    x("xdotool", "key", "Tab")
    refused(walk, before, NOT_A_NUMBER[language], "not-a-number")
    walk.settle(keep=("diver", "divers"))


def coordinates_with_a_point(walk, site, language):
    """In the site window: the latitude 44.3456; the longitude 200, refused at once with its box; then 9.5."""
    walk.edit(site, *LATITUDE, "44.3456")
    before = set(walk.run.windows())
    walk.edit(site, *LONGITUDE, "200")
    refused(walk, before, OUT_OF_RANGE[language], "longitude-out-of-range")
    walk.edit(site, *LONGITUDE, "9.5")
    x("xdotool", "key", "Tab")
    walk.run.shot(site, "coordinates-typed")


def stored_texts(home):
    """The text of every record and list file under `home`, scrambled lines read back."""
    for root, _, names in os.walk(home):
        for name in names:
            if name.endswith(".txt"):
                with open(os.path.join(root, name), "rb") as f:
                    yield os.path.join(root, name), station.unscrambled(f.read())


def check_files(home):
    """No file holds the refused weight; the planned dive and its forms hold the coordinates with the comma."""
    refused_weight = [path for path, text in stored_texts(home) if "\"abc\"" in text or "\tabc\t" in text]
    if refused_weight:
        raise Failure(f"the refused weight \"abc\" is stored in {refused_weight}")
    texts = list(stored_texts(home))
    if not any("44,3456" in text and "9,5" in text for _, text in texts):
        raise Failure("no file holds the latitude 44,3456 and the longitude 9,5 typed with a point")
    wrong = [path for path, text in texts if re.search(r"443456|44\.3456", text)]
    if wrong:
        raise Failure(f"coordinates stored as other numbers in {wrong}")


def check_cabinet(home):
    """The closed session's cabinets and summaries hold no refused value."""
    send_folder, folder, cabinets = station_closing.closed_session_whole(home)
    keys = station.scramble_keys(smoke.PELAGOR)
    named, _ = station_closing.cabinet_listing([os.path.join(send_folder, c) for c in cabinets], keys)
    found = [name for name, body in named.items()
             if any(re.search(r"(^|[|\"\t])abc([|\"\t]|$)", station.plain(line, keys))
                    for line in body.decode("cp1252", "replace").splitlines())]
    if found:
        raise Failure(f"the cabinet's files {found} hold the refused weight \"abc\"")


# The typed fields of items the walk checks in the three languages: letters in the diving centres' maximum depth
# and in the hours at altitude, an impossible day in the day form; each box names its field and the value.
MAX_DEPTH_TEXT = (250, 167)  # the text of the maximum depth's box in the additional data window
HOURS_AT_ALTITUDE = (460, 199)  # the hours at altitude on the 48-hours page
DAY_DATE = (430, 59)  # the day of the day form shown
REFUSED = {
    "it": "Il campo \"{field}\" contiene \"{value}\", che non è {noun}",
    "en": "The field \"{field}\" holds \"{value}\", which is not {noun}",
    "fr": "Le champ \"{field}\" contient \"{value}\", qui n'est pas {noun}",
}
FIELDS = {
    "depth": {"it": "Profondità massima a cui si è abilitati", "en": "Greatest deptht that has qualified",
              "fr": "Profondeur max à la quelle vous etes autorisé"},
    "hours": {"it": "Durata dell'ultima esposizione in altitudine entro 48 ore espresso in ore (es. 12)",
              "en": "Length of the of the last exposure in altitude within 48 hours expressed in hours (es. 12)",
              "fr": "Durée de la dernière exposition en altitude durant les 48 heures exprimée en heures (es.12)"},
    "day": {"it": "Data", "en": "Date", "fr": "Date"},
}
NOUNS = {"number": {"it": "un numero", "en": "a number", "fr": "un nombre"},
         "whole": {"it": "un numero intero", "en": "a whole number", "fr": "un nombre entier"},
         "date": {"it": "una data", "en": "a date", "fr": "une date"}}


def typed_and_refused(walk, owner, where, text, field, noun, language, what):
    """`text` typed over the field at `where` of `owner` and the field left by Tab: the box names the field and the
    value (the field's upper-case typing may have turned letters into capitals)."""
    walk.click(owner, *where)
    time.sleep(0.1)
    x("xdotool", "key", "ctrl+a")
    walk.type(text)
    before = set(walk.run.windows())
    x("xdotool", "key", "Tab")
    box = walk.new_window(before, what)
    said = [line[len("box: "):] for line in smoke.trace() if line.startswith("box: ")]
    expected = REFUSED[language].format(field=FIELDS[field][language], value=text, noun=NOUNS[noun][language])
    if not said or expected.lower() not in said[-1].lower():
        raise Failure(f"{what}: the box said {said[-1] if said else 'nothing'!r}, not {expected!r}")
    walk.answer(box, "Return")


def letters_in_the_maximum_depth(walk, extra):
    """"zz" typed into the additional data's "Profondità Max": refused as the box is left, naming the field."""
    typed_and_refused(walk, extra, MAX_DEPTH_TEXT, "zz", "depth", "number", walk.language, "maximum-depth-refused")


def letters_in_the_hours_at_altitude(walk, diver):
    """"abc" typed into the 48-hours page's hours at altitude: refused as the field is left, naming it."""
    walk.click(diver, walk.texts["tabs"][0], 12)
    time.sleep(0.3)
    typed_and_refused(walk, diver, HOURS_AT_ALTITUDE, "abc", "hours", "whole", walk.language, "hours-refused")
    walk.settle(keep=("diver", "divers"))


def impossible_day(walk, diver):
    """"31-02-2016" typed over the day of the day form the validated dive made: refused as the field is left,
    naming it; the form keeps its day."""
    walk.click(diver, walk.texts["tabs"][3], 12)
    walk.settle(keep=("diver", "divers"))
    time.sleep(0.3)
    typed_and_refused(walk, diver, DAY_DATE, "31-02-2016", "day", "date", walk.language, "impossible-day-refused")
    walk.settle(keep=("diver", "divers"))
    walk.run.shot(diver, "day-kept")


# The number fields of the summaries the cabinet carries: the diver line's values (from 0) and the dive line's
# (the key and the dive stamp before value 1).
DIVER_NUMBERS = (16, 17, 19, 25, 27, 29, 31, 125)
DIVE_NUMBERS = (9, 11, 12, 13, 14, 15, 16, 18, 21, 22, 23, 24, 25, 27, 28, 29, 31, 68)
UNIT = re.compile(r"\s+(kg|mt|m|cm|min|bar|mbar|lt|l|°C|°)$")


def check_cabinet_numbers(home):
    """The divers and dives summaries in the cabinet hold no letters in a number field, and each dive number
    holds the comma as its decimal mark."""
    send_folder, folder, cabinets = station_closing.closed_session_whole(home)
    keys = station.scramble_keys(smoke.PELAGOR)
    named, _ = station_closing.cabinet_listing([os.path.join(send_folder, c) for c in cabinets], keys)
    wrong = []
    for name, fields, shift in (("Riepilogo dati dei sub.txt", DIVER_NUMBERS, 0),
                                ("Riepilogo dati delle immersioni.txt", DIVE_NUMBERS, 1)):
        if name not in named:
            raise Failure(f"the cabinet holds no \"{name}\"")
        lines = [station.plain(line, keys) for line in named[name].decode("cp1252", "replace").splitlines()
                 if line.strip()]
        if not lines:
            raise Failure(f"the cabinet's \"{name}\" holds no line")
        for line in lines:
            values = [v.strip("\"") for v in line.split("\t")]
            for field in fields:
                value = UNIT.sub("", values[field + shift].strip()) if field + shift < len(values) else ""
                if re.search(r"[^\d\s,.+-]", value) or (shift and "." in value):
                    wrong.append(f"{name} field {field}: {value!r}")
    if wrong:
        raise Failure("number fields of the cabinet's summaries hold other characters:\n  " + "\n  ".join(wrong))
