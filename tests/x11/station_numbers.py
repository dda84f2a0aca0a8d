"""The station walk's steps for numbers and coordinates: letters typed into the dive form's weight belt, and a
longitude out of range, each refused by a box that names the field; a latitude and a longitude typed with a
decimal point, taken as the comma. Each reads the box's text from the trace and looks at the files on disk: the
refused values are stored nowhere, not in the cabinet either, and the coordinates are stored with the comma."""
import os
import re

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
