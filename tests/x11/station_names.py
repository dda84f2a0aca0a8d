"""The station walk's refusals of names and codes, as a new user meets them: the session dialog's OK with no base
code and with a character its names refuse, a diver whose surname is too long for the names of his files, and a
diver added a second time. Each step reads the message the box showed (the program's trace keeps each box's text)
and checks the files on disk.

Called by station.py: the base code and the refused character from new_session(), the long surname before the
first diver is added, the diver added twice once both divers are listed.
"""
import os
import re
import time

import smoke
import station  # its Walk helpers and the divers the walk adds (station.py imports this module)
from smoke import Failure, wait_for, x

# Per language, the texts of the refusals.
TEXTS = {
    "it": {"base": "Per creare la sessione occorre inserire il codice della base.",
           "long": "Il cognome e il nome sono troppo lunghi per i nomi dei files del sub: abbreviali.",
           "twice": "Il sub {} è già compreso nell'elenco.",
           "character": "Il carattere \".\" non è consentito."},
    "en": {"base": "To create the session, insert the base code.",
           "long": "The last name and name are too long for the names of the diver's files: shorten them.",
           "twice": "The diver {} already it is included in the list.",
           "character": "The character \".\" it is not agreed."},
    "fr": {"base": "Pour créer la session, il faut insérer le code de la base.",
           "long": "Le nom et le prénom sont trop longs pour les noms des fichiers du plongeur: abrégez-les.",
           "twice": "Le plongeur {} fait déjà partie de la liste.",
           "character": "Le caractère \".\" n'est pas autorisé."},
}
LONG_SURNAME = "L" * 300


def language_of(walk):
    return next(l for l, t in station.TEXTS.items() if t is walk.texts)


def messages():
    return [l[len("box: "):] for l in smoke.trace() if l.startswith("box: ")]


def refusal(walk, owner, expected, what, action):
    """The box that `action` opens over `owner`: its text is `expected`; answered, `owner` stays open."""
    shown, said_before = set(walk.run.windows()), len(messages())
    action()
    box = walk.new_window(shown, what)
    wait_for(f"the text of the box of {what}", lambda: len(messages()) > said_before, 3)
    said = messages()[-1]
    if said != expected:
        raise Failure(f"{what}: the box says \"{said}\", not \"{expected}\"")
    walk.answer(box, "Return")
    time.sleep(0.3)
    if owner not in walk.run.windows():
        raise Failure(f"{what}: the window closed with the refusal")


def names_below(folder, text):
    """The files and folders under `folder` whose name holds `text`."""
    return [os.path.join(root, n) for root, dirs, files in os.walk(folder) for n in dirs + files if text in n]


def data_folder(home):
    """The folder of the open session's records (the one that holds the session's record)."""
    for root, _, files in os.walk(home):
        if "Sessione di raccolta dati.txt" in files:
            return root
    return None


def empty_base_code(walk, session):
    """OK with the base code still empty: the box names it, the dialog stays with the locality and operator
    chosen, and no session is written."""
    started = time.monotonic()
    refusal(walk, session, TEXTS[language_of(walk)]["base"], "session-without-base",
            lambda: walk.click(session, 240, 74))  # OK
    walk.run.shot(session, "session-kept")
    if data_folder(smoke.SCRATCH):
        raise Failure("a session was written without its base code")
    print(f"empty base code refused in {time.monotonic() - started:.0f} s", flush=True)


def refused_character(walk, session):
    """OK with the operator "Ferre G.": the box names the "." (xdotool cannot type an accented letter on the X
    server's keymap; the unit tests type "È" and "Ò") and the dialog stays with the cursor in the operator's
    field, where the name is typed again without a click; no session is written before."""
    refusal(walk, session, TEXTS[language_of(walk)]["character"], "session-character",
            lambda: walk.click(session, 240, 74))  # OK
    walk.run.shot(session, "session-character-kept")
    if data_folder(smoke.SCRATCH):
        raise Failure("a session was written with a refused character in its operator")
    x("xdotool", "key", "ctrl+a")
    walk.type("Mario Rossi")


def long_surname(walk, divers, home):
    """A surname of 300 letters, with his first name and birth date: OK says it is too long and keeps the dialog
    with what was typed (OK again says it again); cancelled, the diver is nowhere: no list entry, no file or folder
    named by him."""
    started = time.monotonic()
    diver = station.add_diver(walk, divers, LONG_SURNAME, "Luca", "12031980")
    expected = TEXTS[language_of(walk)]["long"]
    for _ in range(2):
        refusal(walk, diver, expected, "long-surname", lambda: walk.ok(diver))
    walk.run.shot(diver, "long-surname-kept")
    width, height = walk.size(diver)
    walk.click(diver, width - 127, height - 20)  # Cancel
    walk.run.gone(diver)
    walk.settle(keep=("divers",))
    left = names_below(home, "LLLLLLLLLL") + station.files_holding(home, b"LLLLLLLLLL")
    if left:
        raise Failure("the refused surname was stored: " + ", ".join(sorted(set(left)))[:400])
    print(f"long surname refused in {time.monotonic() - started:.0f} s", flush=True)


def snapshot(folder):
    files = {}
    for root, _, names in os.walk(folder):
        for n in names:
            with open(os.path.join(root, n), "rb") as f:
                files[os.path.join(root, n)] = f.read()
    return files


def listed_once(folder):
    """The session's group files and lists of divers name each diver once."""
    for root, _, names in os.walk(folder):
        for n in names:
            if not re.match(r"^(Gruppo \d{3}|Elenco dei sub|Elenco dei gruppi di sub)\.txt$", n):
                continue
            with open(os.path.join(root, n), "rb") as f:
                data = f.read().decode("cp1252")
            entries = [e for line in data.split("\r\n") for e in
                       (line.split("\t")[3:] if n.startswith("Gruppo") else [line]) if e]
            doubled = sorted({e for e in entries if entries.count(e) > 1})
            if doubled:
                raise Failure(f"{n} lists {', '.join(doubled)} more than once")


def diver_twice(walk, divers, home):
    """The first diver added again: the box says he is listed already, and no file of the session changes."""
    started = time.monotonic()
    folder = data_folder(home)
    if not folder:
        raise Failure("no session on disk")
    before = snapshot(folder)
    last, first, birth = station.DIVERS[0]
    diver = station.add_diver(walk, divers, last, first, birth)
    shown, said_before = set(walk.run.windows()), len(messages())
    walk.ok(diver)
    name = f"{last} {first}".upper()
    box = walk.new_window(shown, "diver-twice")
    wait_for("the text of the box of diver-twice", lambda: len(messages()) > said_before, 3)
    said = messages()[-1]
    if said != TEXTS[language_of(walk)]["twice"].format(name):
        raise Failure(f"diver added twice: the box says \"{said}\"")
    walk.answer(box, "Return")
    walk.run.gone(diver)
    walk.settle(keep=("divers",))
    after = snapshot(folder)
    changed = sorted(p for p in set(before) | set(after) if before.get(p) != after.get(p))
    if changed:
        raise Failure("the refused diver changed " + ", ".join(os.path.relpath(p, folder) for p in changed))
    listed_once(folder)
    print(f"diver added twice refused in {time.monotonic() - started:.0f} s", flush=True)
