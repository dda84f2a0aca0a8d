"""The station walk's place abroad: the second diver's imported dive gets its place from the location chooser, a
nation abroad typed over the home nation the chooser showed (the window was used for the home nation before in the
run: the session's locality and the first diver's dive site), then a port; the dive-site dialog that follows
saves the site under the place the chooser composed. After the closing, the session's cabinets, unpacked into a
scratch folder, hold the nation and the port in the diver's DL7 site segment and in the dives summary, with the
region, province and town the chooser only stood in for left empty; so does the dive register the closing merged
the XML summary into."""
import os
import re
import tempfile

import smoke
import station
import station_batch
import station_closing
import station_observations
from smoke import Failure, x

ROW = 1  # the diver of the session window's list whose dive is abroad
NATION, PORT = "Croazia", "Rovigno"  # typed as the user types them: the fields take upper case
PLACE = f"{NATION.upper()}-REGION-PROVINCE-TOWN-{PORT.upper()}"  # what the chooser gives for a nation abroad
SITE = ("45,08", "13,63", "Punta Croce")  # latitude, longitude and point name typed into the dive-site dialog
DIVE = "2016-02-01 11-30-00"  # the diver's imported dive, the second of the file
PLACEHOLDERS = ("REGION", "PROVINCE", "TOWN")


def diver_key():
    last, first, birth = station.DIVERS[ROW]
    return f"{last} {first} {birth[4:]}-{birth[2:4]}-{birth[:2]}".upper()


def place_abroad(walk, divers):
    """The second diver's imported dive: its place chosen abroad in the location chooser, its start point typed
    into the dive-site dialog; checked in the saved sites and in the stored dive form."""
    diver = station.open_diver(walk, divers, ROW)
    walk.settle(keep=("diver", "divers"))
    walk.click(diver, walk.texts["tabs"][2], 12)
    walk.settle(keep=("diver", "divers"))
    walk.click(diver, 90, 57)  # the imported dive, validated before
    walk.settle(keep=("diver", "divers"))
    before = set(walk.run.windows())
    walk.click(diver, 316, 220)  # the dive location
    location = walk.new_window(before, "abroad-location")
    walk.run.shot(location, "abroad-location-given")  # the chooser met before: the place the form proposed
    # The nation typed over the one shown; leaving the field hides the region, province and town.
    walk.click(location, 150, 21)
    x("xdotool", "key", "ctrl+a")
    walk.type(NATION)
    x("xdotool", "key", "Tab")
    walk.settle(keep=("diver", "divers", "location"))
    walk.click(location, 150, 161)
    walk.type(PORT)
    walk.run.shot(location, "abroad-location-chosen")
    walk.click(location, 254, 193)  # OK
    station_observations.new_site(walk, diver, SITE, "abroad-dive-site")
    walk.ok(diver)
    walk.run.gone(diver)
    walk.settle(keep=("divers",))
    # What the dive-site dialog was given is what it saved the site under.
    saved = b"".join(station_observations.read(p) for p in station_observations.files_named("Elenco dei punti.txt"))
    point = SITE[2]
    if f'"{PLACE}"'.encode("cp1252") not in saved or point.encode("cp1252") not in saved:
        raise Failure(f"the dive site of the place abroad was not saved as \"{PLACE}\" with its point {point}")
    values = form_values()
    if values[20] != PLACE or values[86:91] != [NATION.upper(), "", "", "", PORT.upper()]:
        raise Failure(f"the dive form of {diver_key()} holds the place {values[20]!r} and the parts "
                      f"{values[86:91]}, not {PLACE!r} and the nation and port alone")
    print(f"{diver_key()}: the dive abroad is stored as {PLACE}", flush=True)


def form_values():
    """The values of the diver's stored dive form."""
    last, first, _ = station.DIVERS[ROW]
    found = [os.path.join(root, DIVE + ".txt") for root, _, names in os.walk(smoke.SCRATCH)
             if DIVE + ".txt" in names and os.path.basename(root).startswith(f"{last} {first}".upper())]
    if not found:
        raise Failure(f"no dive form {DIVE} of {diver_key()}")
    line = station.unscrambled(station_observations.read(found[0])).split("\n")[0]
    return [v.strip('"') for v in line.split("\t")]


def check_place_abroad(home, scratch):
    """The closed session's cabinets and the dive register: the nation and the port of the place abroad, and no
    placeholder, where the centre reads the dive's place."""
    send_folder, _, cabinets = station_closing.closed_session_whole(home)
    key = diver_key()
    keys = station.scramble_keys(smoke.PELAGOR)
    with tempfile.TemporaryDirectory(dir=scratch) as into:
        named = station_batch.unpacked([os.path.join(send_folder, c) for c in cabinets], into)
    # The DL7 series: GPS, export sequence, internal sequence, country, region, province, town, port.
    sites = [station.plain(line, keys).split("|")[3:8] for name, body in named.items()
             if name.endswith(f" {key}.zxl") for line in body.decode("cp1252").splitlines()
             if station.plain(line, keys).startswith("GPS|")]
    if [NATION.upper(), "", "", "", PORT.upper()] not in sites or any(p in s for s in sites for p in PLACEHOLDERS):
        raise Failure(f"the DL7 series of {key} in the cabinets gives the sites {sites}, not {NATION.upper()} and "
                      f"{PORT.upper()} with empty region, province and town")
    summary = named.get("Riepilogo dati delle immersioni.txt")
    if summary is None:
        raise Failure("the cabinets hold no dives summary")
    # Fields 88 to 92 of the diver's line of the dive: its country, region, province, town and port.
    parts = [[v.strip('"') for v in line.split("\t")][87:92]
             for line in (station.plain(raw, keys) for raw in summary.decode("cp1252").splitlines())
             if line.startswith(f'"{key}"\t"{DIVE[:10]}T{DIVE[11:].replace("-", ":")}')]
    if parts != [[NATION.upper(), "", "", "", PORT.upper()]]:
        raise Failure(f"the dives summary gives {key}'s dive abroad the place fields {parts}")
    program = station_closing.station_folders(home)["program"]
    registers = [os.path.join(program, n) for n in os.listdir(program) if re.match(station_closing.REGISTERS, n)
                 and n.endswith(".xml")]
    if not registers:
        raise Failure(f"no dive register in {program}")
    with open(registers[0], "rb") as f:
        register = f.read().decode("cp1252")
    names = r"(Nazione|Country|Pays)>{}<.*\r?\n<(Regione|Region)><.*\r?\n<(Provincia|Province|Departement)><.*\r?\n" \
            r"<(Comune|Town|Ville)><.*\r?\n<(Porto|Port)>{}<"
    if not re.search(names.format(NATION.upper(), PORT.upper()), register) or any(p in register for p in PLACEHOLDERS):
        raise Failure(f"the dive register {os.path.basename(registers[0])} does not give the dive abroad its nation "
                      f"and port with empty region, province and town")
    print(f"{key}: the DL7 series, the dives summary and the dive register give the dive abroad "
          f"{NATION.upper()} and {PORT.upper()} alone", flush=True)
