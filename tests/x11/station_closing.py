"""The end of the research station's road, walked after station.py's steps in the same home folder.

A new start of the program; in the session window the completeness check (its report saved through the viewer's
own menu and read: nothing may be missing), the paper forms of the first diver printed to a PDF file and then the
dive centres' forms to another, asked for (in Italian), the window left and the session closed (the closing's
check, the export of every diver, the cabinet, the closing notice); File > Exit. Then a restart: the closed session is waiting to be sent (the list of closed sessions names it, its
folder and cabinets are whole), and the session window's offer sends it: the upload program named in the station's
"File exe di Carrucola.txt" is a stand-in that uploads to a data centre the walk runs on 127.0.0.1, never the
network. The cabinets the centre received are listed in ARTIFACTS_DIR/LANG/cabinet.txt; their DL7 series and the
dive register's XML records must hold both divers' dives.
"""
import http.server
import os
import re
import shutil
import struct
import sys
import threading
import time
import urllib.parse
import zlib

import smoke
from smoke import Failure, wait_for, x
import station  # its Walk helpers (this module is imported while station.py loads: used by name)

# The texts of the closing road, per language.
TEXTS = {
    "it": {"report": r"^Verifica della completezza dei dati relativi alla sessione$", "warning": "Attenzione",
           "diver": "Sub "},
    "en": {"report": r"^Verify the data of this session$", "warning": "Caution", "diver": "Diver "},
    "fr": {"report": r"^Vérifie des données de cette session$", "warning": "Attention", "diver": "Plongeur "},
}

# Rows of the session window's popup menu.
MENU_CHECK, MENU_PRINT = 6, 7
STEP = [time.monotonic()]


def step(name):
    """Says how long a step took: the walk must stay quick."""
    now = time.monotonic()
    print(f"  {name}: {now - STEP[0]:.1f} s", flush=True)
    STEP[0] = now


def station_folders(home):
    documents = os.path.join(home, "Documents")
    maker = os.path.join(documents, "Quorvatek")
    return {"maker": maker, "program": os.path.join(maker, "Pelagor"),
            "data": os.path.join(maker, "Pelagor", "Cartella dati")}


def rtf_text(path):
    """The plain text of a rich-text file the viewer saved: its paragraphs, control words dropped."""
    with open(path, "rb") as f:
        raw = f.read().decode("cp1252", "replace")
    raw = re.sub(r"\\'([0-9a-f]{2})", lambda m: bytes([int(m.group(1), 16)]).decode("cp1252", "replace"), raw)
    raw = re.sub(r"\{\\\*[^{}]*\}", "", raw)
    raw = re.sub(r"\{\\(fonttbl|colortbl|stylesheet)[^{}]*(\{[^{}]*\}[^{}]*)*\}", "", raw)
    raw = re.sub(r"\\par[d]?\b ?", "\n", raw)
    raw = re.sub(r"\\[a-z]+-?\d* ?", "", raw)
    lines = [line.strip() for line in re.sub(r"[{}]", "", raw).splitlines()]
    return "\n".join(line for line in lines if line) + "\n"


def completeness_check(walk, divers, language, scratch):
    """The session window's "Check data": its report, saved through the viewer's menu, must name nothing
    missing, and no notice of incomplete data may follow it."""
    texts = TEXTS[language]
    walk.click(divers, 100, 8)
    walk.menu_item(divers, 150, 200, MENU_CHECK)
    viewer = walk.window(texts["report"])
    report = os.path.join(scratch, f"completeness-{walk.run.label}.rtf")  # a new file each time: no overwrite question
    walk.click(viewer, 200, 100, 3)
    menu = walk.popup()
    before = set(walk.run.windows())
    walk.click(menu, 60, 11)  # "Registra questo testo"
    station.file_dialog(walk, before, "report-save", report)
    wait_for("the report saved", lambda: os.path.exists(report))
    text = rtf_text(report)
    with open(os.path.join(smoke.ARTIFACTS, f"completeness-{walk.run.label}.txt"), "w", encoding="utf-8") as f:
        f.write(text)
    walk.run.shot(viewer, "report")
    walk.run.key(viewer, "Return")
    walk.run.gone(viewer)
    # What the report finds missing, diver by diver: its warnings, and a personal-data line left incomplete.
    missing, diver = [], ""
    for line in text.splitlines():
        if line.startswith(texts["diver"]):
            diver = line.split(" :")[0][len(texts["diver"]):]
            if "non sono stati completamente compilati" in line:
                missing.append(f"{diver}: personal data incomplete")
        elif line.startswith(texts["warning"]):
            missing.append(f"{diver}: {line}")
    boxes = []
    end = time.monotonic() + 1.0
    while time.monotonic() < end:
        shown = [(w, t) for w, t in walk.run.windows().items() if w not in (walk.frame, divers) and t != "pelagor"]
        for wid, title in shown:
            walk.meet(wid, title)
            boxes.append(title)
            walk.run.key(wid, "Return")
            walk.run.gone(wid)
            end = time.monotonic() + 0.5
        time.sleep(0.05)
    if missing or boxes:
        raise Failure("the completeness check finds the session incomplete: " +
                      ("; ".join(missing) if missing else "(the report names nothing) ") +
                      (f" [then: {', '.join(boxes)}]" if boxes else ""))


def given_again(walk, wid):
    """On a loaded machine a typed file name's completion list may still be open when the Return comes: it closes
    the list, not the dialog. The Return is given again while the dialog stays (to it alone, once it is active)."""
    for _ in range(3):
        try:
            wait_for("the dialog to close", lambda: wid not in walk.run.windows(), 3)
            return
        except Failure:
            walk.run.key(wid, "Return")


def name_file(walk, wid, path):
    """The file dialog `wid` given `path` for its file name, over what its field holds, and closed by Return."""
    walk.run.key(wid)
    time.sleep(0.2)
    x("xdotool", "key", "ctrl+a")
    walk.type(path)
    x("xdotool", "key", "Return")
    given_again(walk, wid)


def print_submenu(walk, divers):
    """The first diver's popup menu opened on the divers' list and its print submenu: both windows."""
    walk.click(divers, 100, 8)
    walk.click(divers, 100, 8, 3)
    menu = walk.popup()
    walk.click(menu, 60, 11 + 22 * MENU_PRINT)
    time.sleep(0.3)
    submenu = wait_for("the print submenu", lambda: next(
        (w for w, t in walk.run.windows().items() if t == "pelagor" and w != menu), None), 3)
    return menu, submenu


def print_forms(walk, divers, language, scratch):
    """Print forms > KEL Benthica for the first diver, printed to a PDF file (no printer is installed). The forms
    are Italian: in English and French their items stay greyed out, and the submenu is only looked at."""
    pdf = os.path.join(scratch, "paper-forms.pdf")
    menu, submenu = print_submenu(walk, divers)
    walk.run.shot(submenu, "print-menu")
    if language != "it":
        x("xdotool", "key", "Escape", "Escape")
        wait_for("the popup menu to close", lambda: menu not in walk.run.windows(), 3)
        return None
    walk.click(submenu, 60, 11)  # "KEL Benthica"
    # The notice to put white sheets in, the question whether to print: their default answers; then the file.
    end = time.monotonic() + smoke.TIMEOUT * 2
    while not os.path.exists(pdf):
        if time.monotonic() > end:
            raise Failure(f"no PDF file was written (windows: {list(walk.run.windows().values())})")
        shown = [(w, t) for w, t in walk.run.windows().items()
                 if w not in (walk.frame, divers) and t != "pelagor"]
        for wid, title in shown[:1]:
            walk.meet(wid, title)
            if re.search(walk.texts["enter"], title):  # the first diver's forms are read with his password
                station.give_password(walk, wid)
                continue
            if re.match(r"^(Stampa|Print|Imprimer)$", title):
                # The print dialog, set to print to a PDF file where no printer is installed: its file named.
                walk.click(wid, 210, 117)
                x("xdotool", "key", "ctrl+a")
                walk.type(pdf)
                walk.run.shot(wid, "print-to-file")
                x("xdotool", "key", "Return")
                given_again(walk, wid)
            elif walk.size(wid)[1] > 250:  # the file dialog
                name_file(walk, wid, pdf)
            else:
                walk.run.key(wid, "Return")
            wait_for(f"\"{title}\" to close", lambda: wid not in walk.run.windows())
        time.sleep(0.05)
    wait_for("the PDF file written whole", lambda: open(pdf, "rb").read().rstrip().endswith(b"%%EOF"))
    with open(pdf, "rb") as f:
        if not f.read(5) == b"%PDF-":
            raise Failure(f"{pdf} is not a PDF file")
    walk.settle(keep=("divers",))
    shutil.copy(pdf, os.path.join(smoke.ARTIFACTS, "paper-forms.pdf"))
    return pdf


def print_centre_forms(walk, divers, scratch, first):
    """Print forms > the dive centres' forms right after the KEL form went to the PDF file `first`. These forms
    print without a print dialog: the file the print dialog chose for the KEL form is not written over unasked,
    the file is asked for and a new name given; no second copy."""
    kept = open(first, "rb").read()
    pdf = os.path.join(scratch, "centre-forms.pdf")
    submenu = print_submenu(walk, divers)[1]
    walk.click(submenu, 60, 33)  # "Moduli per i centri d'immersione"
    end = time.monotonic() + smoke.TIMEOUT * 2
    while not os.path.exists(pdf):
        if time.monotonic() > end:
            raise Failure(f"the dive centres' forms asked for no file (windows: {list(walk.run.windows().values())})")
        if open(first, "rb").read() != kept:
            raise Failure(f"the dive centres' forms were written over the KEL form's file {first}")
        shown = [(w, t) for w, t in walk.run.windows().items() if w not in (walk.frame, divers) and t != "pelagor"]
        for wid, title in walk.topmost(shown)[:1]:
            walk.meet(wid, title)
            width, height = walk.size(wid)
            if re.search(walk.texts["enter"], title):
                station.give_password(walk, wid)
                continue
            if re.match(r"^(Stampa|Print|Imprimer)$", title):
                raise Failure("the dive centres' forms opened a print dialog")
            if re.search(walk.texts["start"], title):
                walk.click(wid, 254, 190)  # the signing moment: OK, today and now
            elif re.match(r"^Anteprima del testo", title):
                walk.click(wid, width // 2, height - 15)  # its print button, along the bottom
            elif height > 250:  # the file dialog
                name_file(walk, wid, pdf)
            else:
                walk.run.key(wid, "Return")
            wait_for(f"\"{title}\" to close", lambda: wid not in walk.run.windows())
        time.sleep(0.05)
    wait_for("the PDF file written whole", lambda: open(pdf, "rb").read().rstrip().endswith(b"%%EOF"))
    walk.settle(keep=("divers",), key="Escape")  # no second copy
    if open(first, "rb").read() != kept:
        raise Failure(f"the dive centres' forms were written over the KEL form's file {first}")
    shutil.copy(pdf, os.path.join(smoke.ARTIFACTS, "centre-forms.pdf"))


# The closing's notices: the data stored, and the session not closed for a file it could not change.
STORED = re.compile(r"^box: (I dati introdotti ed i files|The entered data and their attached files|"
                    r"Les donn.es ins.r.es et les fichiers)")
NOT_CLOSED = re.compile(r"^box: (La sessione di raccolta dati non è stata chiusa|"
                        r"The data collection session has not been closed|"
                        r"La session de récolte de données n'a pas été fermée)")
DIVE_REGISTERS = {"it": "Registro delle immersioni", "en": "Dives log book", "fr": "Registre des plongées"}


def close_session(walk, divers, texts, notice=STORED):
    """The session window left by its Exit: the closing question answered yes, the closing's own check (the
    viewer shown again, looked at anew), the export, the cabinet and the closing's notice."""
    traced = len(smoke.trace())
    walk.click(divers, 150, 200, 3)
    walk.popup()
    x("xdotool", "key", "Up", "Return")  # "Exit"
    walk.run.gone(divers)
    walk.answer(walk.window("confirm"), "Return")
    viewer = walk.window(TEXTS[walk.language]["report"])
    time.sleep(0.2)
    walk.run.shot(viewer, "closing-report")
    walk.run.key(viewer, "Return")
    walk.run.gone(viewer)
    # The export runs for seconds without a box on a loaded machine: the walk goes on once the closing's notice
    # has shown and been answered.
    wait_for("the closing's notice",
             lambda: any(notice.match(l) for l in smoke.trace()[traced:]) or walk.settle(quiet=0.2),
             smoke.TIMEOUT * 2)
    walk.settle(quiet=1.0)


def refused_closing(walk, divers, texts, home, language):
    """A closing whose dive register cannot be written (a folder stands in its resting place): one notice says the
    session was not closed and names the register, the stored notice never shows, nothing is listed and the session
    is still the current one. The folder taken away, the next closing is whole."""
    folders = station_folders(home)
    resting = os.path.join(folders["program"], DIVE_REGISTERS[language] + ".xml")
    os.makedirs(os.path.join(resting, "blocked"))
    traced = len(smoke.trace())
    close_session(walk, divers, texts, NOT_CLOSED)
    boxes = [line for line in smoke.trace()[traced:] if line.startswith("box: ")]
    refusals = [line for line in boxes if NOT_CLOSED.match(line)]
    if len(refusals) != 1 or DIVE_REGISTERS[language] + ".txt" not in refusals[0]:
        raise Failure("the refused closing's notices:\n  " + "\n  ".join(boxes))
    if any(STORED.match(line) or "Riepilogo non registrato" in line for line in boxes):
        raise Failure("a closing that was not made said the data are stored, or kept aside:\n  " + "\n  ".join(boxes))
    if closed_sessions(home)[0] or not os.path.exists(os.path.join(folders["data"], "Sessione di raccolta dati.txt")):
        raise Failure("a refused closing listed its session or took it away")
    shutil.rmtree(resting)


def closing_road(language, texts, home, scratch):
    """A new start: the check, the paper forms, the closing; File > Exit."""
    STEP[0] = time.monotonic()
    walk = station.Walk(f"{language}-closing", texts)
    walk.frame = walk.run.window(texts["frame"])
    walk.meet(walk.frame, "frame")
    walk.settle()
    station.open_sessions(walk)
    divers = walk.drain("divers")
    step("start")
    completeness_check(walk, divers, language, scratch)
    step("completeness check")
    first = print_forms(walk, divers, language, scratch)
    if first:
        print_centre_forms(walk, divers, scratch, first)
    step("paper forms")
    walk.language = language
    refused_closing(walk, divers, texts, home, language)
    station.open_sessions(walk)
    divers = walk.drain("divers")
    step("closing refused")
    close_session(walk, divers, texts)
    step("closing")
    station.exit_program(walk)
    step("exit")


def read_cabinet(path):
    """The files of a cabinet: [(name, bytes)]; stored and MSZIP folders, as the program's cabinet maker writes."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"MSCF":
        raise Failure(f"{path} is not a cabinet")
    files_at, folders, files, flags = struct.unpack_from("<I", data, 16)[0], *struct.unpack_from("<HHH", data, 26)
    at, folder_reserve, data_reserve = 36, 0, 0
    if flags & 4:
        header_reserve, folder_reserve, data_reserve = struct.unpack_from("<HBB", data, at)
        at += 4 + header_reserve
    for present in (flags & 1, flags & 1, flags & 2, flags & 2):  # previous and next cabinet and disk names
        if present:
            at = data.index(b"\0", at) + 1
    contents = []
    for _ in range(folders):
        start, blocks, kind = struct.unpack_from("<IHH", data, at)
        at += 8 + folder_reserve
        out, place = bytearray(), start
        for _ in range(blocks):
            size = struct.unpack_from("<H", data, place + 4)[0]
            block = data[place + 8 + data_reserve:place + 8 + data_reserve + size]
            place += 8 + data_reserve + size
            if kind & 0xF == 0:
                out += block
            elif kind & 0xF == 1 and block[:2] == b"CK":
                # Each block is deflated on its own, with the output before it as its dictionary.
                inflate = zlib.decompressobj(-15, zdict=bytes(out[-32768:])) if out else zlib.decompressobj(-15)
                out += inflate.decompress(block[2:]) + inflate.flush()
            else:
                raise Failure(f"{path}: a folder compressed as {kind:#x}, which this reader does not take")
        contents.append(bytes(out))
    at = files_at
    found = []
    for _ in range(files):
        size, offset, folder = struct.unpack_from("<IIH", data, at)
        end = data.index(b"\0", at + 16)
        name = data[at + 16:end].decode("cp1252")
        at = end + 1
        found.append((name, contents[folder][offset:offset + size]))
    return found


class Centre:
    """The data centre's stand-in: an HTTP server on 127.0.0.1 that keeps what is uploaded to it in a folder."""

    def __init__(self, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        keep = folder

        class Upload(http.server.BaseHTTPRequestHandler):
            def do_PUT(self):
                name = os.path.basename(urllib.parse.unquote(self.path.rstrip("/"))) or "unnamed"
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                # Whole or not at all under its name: the walk reads a file as soon as its name shows.
                with open(os.path.join(keep, "." + name + ".part"), "wb") as f:
                    f.write(body)
                os.replace(os.path.join(keep, "." + name + ".part"), os.path.join(keep, name))
                self.send_response(201)
                self.end_headers()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Upload)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.address = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def received(self):
        return sorted(name for name in os.listdir(self.folder) if not name.endswith(".part"))

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


# The upload program's stand-in: what the station hands over (its upload list) goes to the centre, then the list
# goes, as the real program removes it once every file is uploaded. Proxies are not used: the centre is local.
UPLOADER = """#!{python}
import os, sys, urllib.parse, urllib.request
opener = urllib.request.build_opener(urllib.request.ProxyHandler({{}}))
listed = sys.argv[1]
with open(listed, encoding="cp1252") as f:
    paths = [line.strip() for line in f if line.strip()]
for path in paths:
    with open(path, "rb") as f:
        body = f.read()
    request = urllib.request.Request({address!r} + urllib.parse.quote(os.path.basename(path)), data=body, method="PUT")
    opener.open(request, timeout=10).read()
os.remove(listed)
"""


def install_uploader(home, scratch, centre):
    """The upload program installed as the station finds it: its path in "File exe di Carrucola.txt"."""
    program = os.path.join(scratch, "uploader", "carrucola")
    os.makedirs(os.path.dirname(program), exist_ok=True)
    with open(program, "w") as f:
        f.write(UPLOADER.format(python=sys.executable, address=centre.address))
    os.chmod(program, 0o755)
    with open(os.path.join(station_folders(home)["program"], "File exe di Carrucola.txt"), "w") as f:
        f.write(program)
    return program


def read_lines(path):
    with open(path, "rb") as f:
        return [line for line in f.read().decode("cp1252").splitlines() if line.strip()]


def closed_sessions(home):
    """The closed sessions waiting to be sent, as the station lists them, and the send folder they lie in."""
    data = station_folders(home)["data"]
    listed = os.path.join(data, "Elenco delle sessioni chiuse.txt")
    last = os.path.join(data, "Ultima cartella.txt")
    if not os.path.exists(listed) or not os.path.exists(last):
        return [], None
    return read_lines(listed), read_lines(last)[0]


def closed_session_whole(home):
    """The session closed and waiting: listed for sending, its folder and cabinets in the send folder, its working
    session gone. Gives the send folder and the session's folder."""
    sessions, send_folder = closed_sessions(home)
    if len(sessions) != 1:
        raise Failure(f"the closed sessions listed for sending are {sessions}, not the one session closed")
    folder = sessions[0].rstrip("/")
    summaries = ("Riepilogo dati dei sub.txt", "Riepilogo dati delle immersioni.txt", "record.txt", "iscrizione.txt")
    missing = [name for name in summaries if not os.path.exists(os.path.join(folder, name))]
    if not os.path.isdir(folder) or missing:
        raise Failure(f"the closed session's folder {folder} lacks the export's {', '.join(missing) or 'folder'}")
    cabinets = [name for name in os.listdir(send_folder)
                if name.endswith(".cab") and "(X)" not in name and name.startswith(
                    re.sub(r"^(.{10}) (.{8}) (.{10}) (.{4}) ", r"\1_\2_\3_\4_", os.path.basename(folder)))]
    if not cabinets:
        raise Failure(f"no cabinet of the closed session in {send_folder}: {os.listdir(send_folder)}")
    if os.path.exists(os.path.join(station_folders(home)["data"], "Sessione di raccolta dati.txt")):
        raise Failure("the closed session is still the station's current session")
    return send_folder, folder, sorted(cabinets)


def cabinet_listing(cabinets, keys):
    """The cabinets' files under the names the mapping file (FILE0000.gfs) gives them: {name: bytes}, and the lines
    of the listing."""
    files, lines = {}, []
    for cabinet in cabinets:
        entries = read_cabinet(cabinet)
        lines.append(f"{os.path.basename(cabinet)} ({os.path.getsize(cabinet)} bytes, {len(entries)} files)")
        for name, body in entries:
            files[name.split("\\")[-1]] = body
            lines.append(f"  {name:<20} {len(body):>8}")
    mapping = files.get("FILE0000.gfs")
    if mapping is None:
        raise Failure("the cabinets hold no mapping file FILE0000.gfs")
    named = {}
    lines.append("mapping (FILE0000.gfs):")
    for line in mapping.decode("cp1252").splitlines():
        line = station.plain(line, keys)
        if "=" in line:
            copy, _, original = line.partition("=")
            named[original] = files.get(copy, b"")
            lines.append(f"  {copy} = {original}")
    return named, lines


def send(walk, send_folder, cabinets, centre):
    """Ctrl+L on a station whose closed session waits: the session window offers the sending as it shows
    (through the identification of a new session when the station asks for one); the offer accepted, the cabinets
    go to the upload program, and the program ends by itself."""
    walk.run.key(walk.frame, "ctrl+l")
    asked = False
    shown_at = time.monotonic()
    end = time.monotonic() + smoke.TIMEOUT * 2
    while walk.run.proc.poll() is None:
        if time.monotonic() > end:
            raise Failure(f"the sending did not end the program (windows: {list(walk.run.windows().values())})")
        for wid, title in walk.run.windows().items():
            if wid == walk.frame or title == "pelagor":
                continue
            if re.search(walk.texts["session"], title):
                time.sleep(0.3)  # painted
                walk.meet(wid, "session")
                walk.click(wid, 240, 74)  # OK: the values proposed from the last session
                walk.run.gone(wid)
            elif re.search(walk.texts["divers"], title):
                walk.meet(wid, "divers")
                if not asked and time.monotonic() - shown_at > smoke.TIMEOUT:
                    raise Failure("the session window, shown with a closed session waiting, did not offer to send it "
                                  "(the upload program is not found, or the computer counts as offline)")
            else:
                walk.meet(wid, "send-question" if not asked else title)
                asked = asked or re.search(walk.texts["confirm"], title) is not None
                walk.run.key(wid, "Return")
                wait_for(f"\"{title}\" to close", lambda: wid not in walk.run.windows() or walk.run.proc.poll() is not None)
        time.sleep(0.05)
    walk.run.finish()
    wanted = sorted(cabinets)
    wait_for(f"the centre to receive {wanted}", lambda: all(c in centre.received() for c in wanted), smoke.TIMEOUT)


def interface_up():
    """Whether a network interface other than the loopback is up, as the program judges it offline or not: the
    sending is offered only online, and a build machine may have no network at all."""
    try:
        names = os.listdir("/sys/class/net")
    except OSError:
        return True
    for name in names:
        def first(field):
            try:
                with open(os.path.join("/sys/class/net", name, field)) as f:
                    return f.readline().strip()
            except OSError:
                return ""
        if name == "lo":
            continue
        if first("operstate") == "up" or (first("operstate") == "unknown" and first("carrier") == "1"):
            return True
    return not names


def sending_road(language, texts, home, scratch):
    """A restart with the upload program installed: the closed session waiting, then sent to the centre."""
    STEP[0] = time.monotonic()
    if not interface_up():
        print("sending not walked: this machine has no network interface up, and the program offers the sending "
              "only online (the centre stays a local stand-in either way)")
        return
    centre = Centre(os.path.join(scratch, "centre"))
    install_uploader(home, scratch, centre)
    send_folder, folder, cabinets = closed_session_whole(home)
    walk = station.Walk(f"{language}-sending", texts)
    walk.language = language
    walk.frame = walk.run.window(texts["frame"])
    walk.meet(walk.frame, "frame")
    walk.settle()
    step("restart")
    send(walk, send_folder, cabinets, centre)
    step("sending")
    try:
        check_delivery(home, send_folder, folder, centre, station.DIVERS, smoke.PELAGOR)
    finally:
        centre.stop()
    step("delivery checks")


REGISTERS = r"^(Registro delle immersioni|Dives log book|Registre des plongées)\.(txt|xml)$"


def check_delivery(home, send_folder, folder, centre, divers, pelagor):
    """What the centre received: the cabinets listed in cabinet.txt, each diver's DL7 series holding his dive;
    the dive register, into which the closing merged the session's XML summary, holding both divers' dives; the
    sent session no longer listed, its folder and cabinets still kept in the send folder."""
    keys = station.scramble_keys(pelagor)
    received = [os.path.join(centre.folder, name) for name in centre.received() if "(X)" not in name]
    named, lines = cabinet_listing(received, keys)
    with open(os.path.join(smoke.ARTIFACTS, "cabinet.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    faults = []
    for last, first, _ in divers:
        series = [(name, [station.plain(line, keys) for line in body.decode("cp1252").splitlines()])
                  for name, body in named.items()
                  if name.startswith(f"{last.upper()} {first.upper()} ") and name.endswith(f".zxl")
                  and re.search(r"\\\d{4}-\d\d-\d\d \d\d-\d\d-\d\d ", name)]
        dives = [(name, line) for name, body in series for line in body if line.startswith("ZDH|")]
        named_diver = all(any(f"{last.upper()}^{first.upper()}" in line for line in body) for _, body in series)
        counted = all(any(re.search(r"containing [1-9]\d* dives\}", line) for line in body) for _, body in series)
        if not dives or not named_diver or not counted:
            faults.append(f"no DL7 series of {last} {first} holding his dive in the cabinets "
                          f"({[name for name, _ in series] or 'none'})")
    program = station_folders(home)["program"]
    registers = [os.path.join(program, n) for n in os.listdir(program) if re.match(REGISTERS, n)]
    if not registers:
        faults.append(f"no dive register in {program}")
    else:
        with open(registers[0], "rb") as f:
            register = f.read().decode("cp1252")
        for last, first, _ in divers:
            if not re.search(rf"<(SubacqueoID|DiverID|PlongeurID)>{last.upper()} {first.upper()} ", register):
                faults.append(f"the dive register {os.path.basename(registers[0])} holds no dive of {last} {first}")
    if closed_sessions(home)[0]:
        faults.append(f"the sent session is still listed for sending: {closed_sessions(home)[0]}")
    kept = [name for name in os.listdir(send_folder) if name.endswith(".cab")]
    if not os.path.isdir(folder) or not kept:
        faults.append(f"the send folder {send_folder} no longer keeps the session's folder and cabinets")
    if faults:
        raise Failure("; ".join(faults))
