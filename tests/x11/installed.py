#!/usr/bin/env python3
"""Installs the program as a user would (`cmake --install BUILD --prefix PREFIX`) into a scratch prefix, checks what
a desktop needs (the program, its program folder with nothing hidden or empty, a desktop entry with its icon and
the dive file types, the entry and the types accepted by desktop-file-validate and update-mime-database), and starts
the installed program under a real X server: a first start, then a dive file given as a file manager gives it,
which must open as the active profile. Exits 77 (skipped) when Xvfb is not installed.

Usage: installed.py CMAKE BUILD_DIR TEST_DATA_DIR ARTIFACTS_DIR
"""
import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import smoke
from smoke import Failure, wait_for

MIME_NS = "{http://www.freedesktop.org/standards/shared-mime-info}"


def check_layout(prefix):
    """The installed files, the desktop entry and the file types it claims; returns the program's path."""
    program = os.path.join(prefix, "bin", "pelagor")
    if not os.access(program, os.X_OK):
        raise Failure(f"no program at {program}")
    folder = os.path.join(prefix, "share", "pelagor")
    for name in ("Licenza.rtf", "Comuni.txt", "Organism.xml", "Allegato A.bmp",
                 os.path.join("Cartella dati", "Elenco dei profili standard.txt")):
        if not os.path.isfile(os.path.join(folder, name)):
            raise Failure(f"the program folder lacks {name}")
    entry_path = os.path.join(prefix, "share", "applications", "pelagor.desktop")
    entry = configparser.ConfigParser(interpolation=None, strict=True)
    entry.optionxform = str
    if not entry.read(entry_path, encoding="utf-8"):
        raise Failure(f"no desktop entry at {entry_path}")
    desktop = entry["Desktop Entry"]
    if desktop.get("Type") != "Application" or desktop.get("Name") != "Pelagor" or \
            desktop.get("Exec", "").split()[:1] != ["pelagor"] or "%f" not in desktop.get("Exec", ""):
        raise Failure(f"the desktop entry does not start the program with a file: {dict(desktop)}")
    icon = os.path.join(prefix, "share", "icons", "hicolor", "scalable", "apps", desktop.get("Icon", "") + ".svg")
    if not os.path.isfile(icon):
        raise Failure(f"the desktop entry's icon is not installed ({icon})")
    claimed = {t for t in desktop.get("MimeType", "").split(";") if t}
    types = ET.parse(os.path.join(prefix, "share", "mime", "packages", "pelagor.xml")).getroot()
    globs = {}
    for kind in types.iter(MIME_NS + "mime-type"):
        for glob in kind.iter(MIME_NS + "glob"):
            globs[glob.get("pattern")] = kind.get("type")
    for pattern in ("*.gfs", "*.zxl", "*.zxu"):
        if globs.get(pattern) not in claimed:
            raise Failure(f"dive files {pattern} are not a type the desktop entry opens ({globs}, {claimed})")
    return program


def check_with_desktop_tools(prefix):
    """The desktop's own tools accept what was installed, where it was installed: the desktop entry validates
    without a remark, and the mime database takes the dive file types. Nothing hidden or empty is installed into
    the program folder."""
    for tool in ("desktop-file-validate", "update-mime-database"):
        if not shutil.which(tool):
            raise Failure(f"{tool} is not installed (scripts/setup.sh installs it)")
    share = os.path.join(prefix, "share")
    entry = os.path.join(share, "applications", "pelagor.desktop")
    r = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True, timeout=60)
    if r.returncode != 0 or (r.stdout + r.stderr).strip():
        raise Failure(f"desktop-file-validate {entry}:\n{r.stdout}{r.stderr}")
    mime = os.path.join(share, "mime")
    # As for a user who installs into a prefix of his own: the prefix is among the places the desktop searches.
    searched = dict(os.environ, XDG_DATA_DIRS=os.pathsep.join([share, "/usr/local/share", "/usr/share"]))
    r = subprocess.run(["update-mime-database", mime], capture_output=True, text=True, timeout=60, env=searched)
    if r.returncode != 0 or r.stderr.strip():
        raise Failure(f"update-mime-database {mime}:\n{r.stdout}{r.stderr}")
    with open(os.path.join(mime, "globs2"), encoding="utf-8") as f:
        globs = {tuple(line.strip().split(":")[1:3]) for line in f if not line.startswith("#")}
    for kind, pattern in (("application/x-pelagor-profile", "*.gfs"), ("application/x-pelagor-dl7", "*.zxl")):
        if (kind, pattern) not in globs:
            raise Failure(f"the mime database does not give {pattern} the type {kind}")
    folder = os.path.join(share, "pelagor")
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            if name.startswith(".") or (os.path.isfile(path) and os.path.getsize(path) == 0):
                raise Failure(f"a hidden or empty file is installed: {os.path.relpath(path, prefix)}")


def snapshot(folder):
    """Every file under `folder` with its size and modification time."""
    found = {}
    for root, _, files in os.walk(folder):
        for name in files:
            st = os.stat(os.path.join(root, name))
            found[os.path.relpath(os.path.join(root, name), folder)] = (st.st_size, st.st_mtime_ns)
    return found


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    cmake = sys.argv[1]
    build, data, artifacts = (os.path.abspath(a) for a in sys.argv[2:])
    if problem := smoke.check_tools():
        print(problem[1])
        return problem[0]
    prefix = tempfile.mkdtemp(prefix="pelagor-install-")
    try:
        r = subprocess.run([cmake, "--install", build, "--prefix", prefix], capture_output=True, text=True,
                           timeout=120)
        if r.returncode != 0:
            raise Failure(f"cmake --install failed:\n{r.stdout}{r.stderr}")
        program = check_layout(prefix)
        check_with_desktop_tools(prefix)
        installed = snapshot(prefix)
        with smoke.display(program, artifacts) as scratch:
            # The program folder must be the installed one: nothing beside the executable and no override.
            if os.path.exists(os.path.join(os.path.dirname(program), "data")):
                raise Failure("the install put the program folder beside the executable")
            smoke.first_start()
            docs = os.path.join(scratch, "files")
            os.makedirs(docs, mode=0o700)
            gfs = os.path.join(docs, "profile.gfs")
            shutil.copy(os.path.join(data, "import", "divelog", "2005-07-14 10-20-30.gfs"), gfs)
            run = smoke.Run([gfs], "installed")
            frame = run.window(r"^Dives simulator$")
            wait_for("the profile given on the command line to be the active child",
                     lambda: (smoke.active_child() or "") == gfs)
            smoke.time.sleep(1.0)  # the profile has been painted and the start's picture has gone
            run.shot(frame, "profile")
            run.key(frame, "alt+F4")
            run.finish()
        # A system-wide install is read-only to its users: the program writes only into their own folders.
        if snapshot(prefix) != installed:
            raise Failure("the installed program changed files under its prefix")
        print(f"installed program test passed; screenshots in {artifacts}")
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
