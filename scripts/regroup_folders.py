#!/usr/bin/env python3
"""Moves the model units of src/research, src/profile and src/import into topic sub-folders, and rewrites every path
that names them.

Run at the repository root, on a clean tree:   python3 scripts/regroup_folders.py [--dry-run]

- A unit (its .h, .cpp and .inc files, which share a name) moves with `git mv` to the folder the table below gives
  it. A unit the table does not know (one added since the table was written) goes by the name-prefix rules under
  the table, and is reported as placed by a rule; a unit no rule fits stays where it is and is reported, so that
  whoever runs the script adds it to the table and runs it again. Each layer's windows/ sub-folder stays as it is.
- Every "layer/Unit.h" (or .cpp, .inc) of a moved unit in src/, tests/, fuzz/, bench/, scripts/ and docs/ becomes
  "layer/topic/Unit.h": includes, comments, the paths the layers test plants into, the docs' links (where the docs
  also name a unit without extension, "profile/GfsRecord"). A path under
  tests/ ("tests/profile/X") is another file and is left alone.
- A rewritten file that clang-format (14, the project's .clang-format) left unchanged before is formatted again;
  in any other file only the runs of quoted includes are sorted again, so that nothing else of it changes.
- Running it again changes nothing: a unit already in its folder stays, and a rewritten path no longer matches.
The build needs no change: each layer's library globs its folder recursively and leaves out windows/.
"""
import os
import re
import shutil
import subprocess
import sys

# layer -> topic -> units. Keep each topic near 15 units (30 files) at most.
TABLE = {
    "research": {
        # The line every record is stored as, its scrambling, the folders and shared lists the records live in.
        "records": [
            "RecordLine", "LineScrambler", "PrivateFolders", "StandardLists", "FieldDefaults", "ResearchState",
            "RecordsTable", "HandOverLines", "ListedNames",
        ],
        # The open session: its record, counters, check, parking, other sessions, workflow and window commands.
        "session": [
            "Sessione", "SessionCounters", "SessionCheck", "SessionParking", "SessionIdentity", "ElencoAltreSessioni",
            "SessionWorkflow", "ResearchServices", "SessionAutoSteps", "SessionWindowState", "SessionPrintCommands",
            "SessionDeletion", "MaintenanceCommands",
        ],
        # Groups of divers and the dives planned for them.
        "planning": ["Gruppo", "ImmersioneProgrammata", "SessionPlanning", "SessionGroups", "DiverSelection"],
        # The end of a session: closing, export, cabinet, registers, sending and e-mail, maintenance mode.
        "closing": [
            "SessionClosing", "ClosingHooks", "ClosingState", "SessionCabinet", "Registers", "SessionExport",
            "XmlSummary", "Dl7Series", "Sending", "SessionSending", "EmailJobs", "SessionMaintenance", "SummaryValues",
        ],
        # The diver record, his pages and lists, deletion, password and contact card.
        "diver": [
            "Subacqueo", "DiverLines", "DiverFields", "DiverPages", "DiverState", "DiverDialogHooks",
            "DiverDialogRules", "DiverDeletion", "DiverDayForms", "DiverDl7Data", "DiverGroup", "DiverLists",
            "PersonalPassword", "VCard", "VCardText",
        ],
        # The dive and day forms, the dive page's model, the rebreather description.
        "forms": [
            "ModuloImmersione", "DiveFormConstruction", "DiveFormExport", "DiveFormProfileEdits", "DiveFormValidation",
            "DivePageDisplay", "DivePageFields", "DivePageState", "DiveListCommands", "DiveListHooks",
            "DiveSiteDialogs", "SeaStateHints", "ModuloGiorno", "ModuloGiornoImport", "DayFormState", "Reb",
            "RebreatherFile", "RebreatherHooks", "TypedTankPressure",
        ],
        # The programme's fillable PDF forms: the enrolment data set and the filled electronic dive form's data.
        "pdfforms": [
            "EnrollmentScan", "EnrolmentImport", "EnrolmentReader", "EnrolmentWriter", "FilledDiveForm",
            "FilledFormXml", "DayFormXmlScan",
        ],
        # Files attached to a diver and the import of logbooks through other programs.
        "files": [
            "FileAggiunto", "AttachedFiles", "LogbookImport", "LogbookImportRun", "LogbookImportTables",
            "LogbookConverterSteps", "LogbookExportSteps", "LogbookPrograms",
        ],
    },
    "profile": {
        # The profile document and its computation: samples to pressures, tensions, stops, gases, chaining.
        "computation": [
            "Immersione", "ProfileOpening", "ProfileComputation", "ProfileRecordCheck", "ProfileQuestions",
            "ProfileState", "ProfileMain", "CompartmentTensions", "DecoStops", "MValueHelpers", "GasFunctions",
            "OxygenExposure", "SaturationChaining",
        ],
        # The decompression methods, their constants and check, the user's model, tensions and gradients.
        "methods": [
            "DecoMethods", "ConstantK", "MethodConstants", "MethodConstantsResults", "MethodConstantsSummary",
            "DecoModelFile", "DecoModelText", "GradientFiles", "MaxValuesFiles", "TensionCompanions",
            "TensionCompanionText", "InitialTensionsEditor", "TensionBars", "DiveComputerTensions",
        ],
        # The texts of a computed profile: the report, its header, the labelled values, the chart's scale.
        "report": [
            "DiveReport", "ProfileHeader", "DecoLabels", "ProfileLabels", "TableLabels", "LabelledValues",
            "MixtureDescriptions", "ChartScale",
        ],
        # The air decompression tables, the lookup of a dive in them and their report.
        "tables": ["AirTables", "AirTablesData", "DecoTableLookup", "DecoTablesReport"],
        # The profile's files: the .gfs record, stored-profile lines, XML and new-profile writers, saturation state.
        "files": [
            "GfsFile", "GfsRecord", "StoredProfileLine", "ProfileXmlExport", "NewProfileWriters",
            "SaturationStateFile", "DecimalField",
        ],
        # A new simulated profile: its parameters and limits, the designer, the computer panel, dive planning.
        "simulation": [
            "DiveParameters", "ParameterRules", "ParametersDialogState", "PreferencesPages", "SelfLimits",
            "SimulationConstants", "PlannedDive", "CameraDesign", "ProfileStrokeTable", "ComputerPanelRules",
            "SensorScaling", "MixtureComposition", "ProfileWindowState",
        ],
    },
    "import": {
        # File-Open's road and the attached-file listers: the state, questions and services they share, the
        # selection window's model.
        "roads": [
            "DiveFileRoad", "ImportRoads", "ImportFrame", "ImportMain", "ImportState", "ImportFileState",
            "ImportQuestions", "SelectWindow", "SelectedDive", "SelectionLists", "AttachedFileListing",
            "AtmosphericPressurePrompt", "DiveFormServices", "EnrolmentServices", "DiveNames",
        ],
        # What an imported dive becomes: the profile builders' input and the stored profile.
        "profiles": ["ImportedProfile", "StoreImportedProfile", "SmartTrakConversion", "SmartTrakDl7"],
        # The dive-log import: text, CSV-logbook and DL7 files read, staged and summarised.
        "divelog": [
            "DiveLogImport", "DiveLogPhases", "DiveLogReading", "DiveLogStaging", "DiveLogSummary",
            "DiveLogSummaryAnswers", "DiveLogSummaryDiver", "DiveLogSummarySite", "DiveLogText", "DiveLogValues",
            "StagedDiveList", "StagedNumber", "StagedThinning", "ProfileColumns", "LogBookCsv", "LogBookCsvReader",
        ],
        # DL7 files as the import reads them: checks, level-5 values, the one-dive profile and its chart.
        "dl7": ["Dl7Profile", "Dl7ProfileChart", "Dl7FileChecks", "DiveDataChecks", "Level5Data", "Level5Values", "CorrectedCopy"],
        # The dive computers' own files: the memory log and the CSV export.
        "computers": [
            "MemoryLogDecoder", "MemoryLogFile", "MemoryLogImport", "MemoryLogList", "MemoryLogProfile",
            "CsvExportFile", "CsvExportImport", "CsvExportList", "CsvExportProfile", "CsvLogbookDecoder",
        ],
        # XML dive files: the program's own and the foreign dialects, and their scanner.
        "xml": [
            "XmlDiveImport", "XmlDialects", "XmlDialectText", "XmlScanner", "XmlSelectLines", "XmlImportFrame",
            "DiveMaresXml", "DiveMaresProfile", "DiveSmartProXml", "ZeviVazXml", "DiveToStrokesXml",
        ],
    },
    # The research windows: the diver dialog and its pages in diver/, beside the session window and the rest.
    "research/windows": {
        "diver": [
            "PagesDlgMod", "DayPage", "DivePage", "DivePageCommands", "DivePagePictures", "DiverDialogActivation",
            "DiverDialogActivationTexts", "DiverDialogCreationTexts", "DiverDialogTexts", "FilesPage", "FilesPageAdd",
            "PersonalPages", "PasswordDlgPersonal", "TickValidation", "RebForm",
        ],
        "": ["SessionForm1", "SubForm", "SubFormCommands", "SubFormPictures", "EmailClientDialogForm",
             "EnrolmentPasswordPrompt"],
    },
    # The profile's windows: charts, and the windows of a traced dive, beside the rest (topic "" stays put).
    "profile/windows": {
        "charts": [
            "GraficForm1", "GraficFormPerc", "GraficFormPress", "GraficFormRileva", "ConstantsChart", "GradientChart",
            "ProfileChart", "SampleCharts", "ChartFiles", "TensionsForm",
        ],
        "tracing": [
            "ComputerForm1", "ComputerPanel", "TraceStep", "TracingEnd", "WatchForm", "CameraForm", "SmartTrakSave",
        ],
        "": [
            "CalCosForm", "ChildWin", "ConvertkForm", "DateTimePicker", "MethodConstantsCheck",
            "MethodConstantsWindows", "MixtureForm", "PreferencesForm", "ReportForm1", "TabelForm1",
        ],
    },
}

# A unit the table does not know goes by the first rule its name matches (name prefix -> topic).
RULES = {
    "research": [
        ("SessionClos", "closing"), ("Closing", "closing"), ("Sending", "closing"), ("Session", "session"),
        ("Diver", "diver"), ("Enrol", "pdfforms"), ("Filled", "pdfforms"), ("DiveForm", "forms"),
        ("DivePage", "forms"), ("DayForm", "forms"), ("Modulo", "forms"), ("Rebreather", "forms"),
        ("Logbook", "files"), ("Attached", "files"), ("Record", "records"),
    ],
    "profile": [
        ("Deco", "methods"), ("Method", "methods"), ("Tension", "methods"), ("AirTable", "tables"),
        ("Gfs", "files"), ("Profile", "computation"), ("Saturation", "computation"), ("Computer", "simulation"),
    ],
    "import": [
        ("DiveLog", "divelog"), ("Staged", "divelog"), ("LogBook", "divelog"), ("Dl7", "dl7"), ("Level5", "dl7"),
        ("MemoryLog", "computers"), ("CsvExport", "computers"), ("Xml", "xml"), ("Import", "roads"),
        ("Select", "roads"),
    ],
    "profile/windows": [("Grafic", "charts"), ("Trac", "tracing")],
    "research/windows": [("Diver", "diver"), ("DivePage", "diver"), ("DayPage", "diver")],
}

EXTENSIONS = (".h", ".cpp", ".inc")
TEXT_ROOTS = ("src", "tests", "fuzz", "bench", "scripts", "docs")
TEXT_SUFFIXES = (".h", ".cpp", ".inc", ".txt", ".cmake", ".md", ".py", ".pl", ".sh")


def units_in(folder):
    """The units directly in a folder, each with its files."""
    units = {}
    for name in sorted(os.listdir(folder)):
        stem, ext = os.path.splitext(name)
        if ext in EXTENSIONS and os.path.isfile(os.path.join(folder, name)):
            units.setdefault(stem, []).append(name)
    return units


def topic_of(layer, unit):
    for topic, names in TABLE[layer].items():
        if unit in names:
            return topic, "table"
    for prefix, topic in RULES[layer]:
        if unit.startswith(prefix):
            return topic, "rule " + prefix + "*"
    return None, None


def main():
    dry = "--dry-run" in sys.argv
    if not os.path.isdir("src") or not os.path.isdir(".git") and not os.path.isfile(".git"):
        sys.exit("Run at the repository root.")
    duplicates = {}
    for layer, topics in TABLE.items():
        for topic, names in topics.items():
            for name in names:
                duplicates.setdefault((layer, name), []).append(topic)
    twice = [f"{l}/{n}: {t}" for (l, n), t in duplicates.items() if len(t) > 1]
    if twice:
        sys.exit("The table names a unit twice: " + "; ".join(twice))

    moves = []  # (layer, unit, topic)
    left, by_rule, missing = [], [], []
    for layer in TABLE:
        here = units_in(os.path.join("src", layer))
        known = {n for names in TABLE[layer].values() for n in names}
        for unit in here:
            topic, how = topic_of(layer, unit)
            if topic is None:
                left.append(f"src/{layer}/{unit}")
                continue
            if how != "table":
                by_rule.append(f"src/{layer}/{unit} -> {layer}/{topic} ({how})")
            moves.append((layer, unit, topic))
        for unit in sorted(known):
            placed = any(os.path.isfile(os.path.join("src", layer, t, unit + e))
                         for t in TABLE[layer] for e in EXTENSIONS)
            if unit not in here and not placed:
                missing.append(f"src/{layer}/{unit}")

    moves = [m for m in moves if m[2]]
    for layer, unit, topic in moves:
        target = os.path.join("src", layer, topic)
        for name in units_in(os.path.join("src", layer))[unit]:
            if not dry:
                os.makedirs(target, exist_ok=True)
                subprocess.run(["git", "mv", os.path.join("src", layer, name), os.path.join(target, name)],
                               check=True)

    # Every unit now in a topic folder, whether moved now or before: its old path becomes the new one.
    where = {}
    for layer in TABLE:
        for topic in sorted(set(TABLE[layer]) | {t for _, t in RULES[layer]}):
            if not topic:
                continue
            folder = os.path.join("src", layer, topic)
            if os.path.isdir(folder):
                for unit in units_in(folder):
                    where[(layer, unit)] = topic
    for layer, unit, topic in moves:
        where[(layer, unit)] = topic

    # "research/Unit.h" or "src/research/Unit.h", not preceded by a path character (so never "tests/research/...").
    layers = "|".join(sorted(TABLE, key=len, reverse=True))
    path = re.compile(r"(?<![\w/.\-])((?:src/)?)(" + layers + r")/(\w+)(\.(?:h|cpp|inc))\b")
    # The same path as a Python join: "src", "profile", "Unit.inc".
    joined = re.compile(r'("src",\s*)"(research|profile|import)",\s*"(\w+)(\.(?:h|cpp|inc))"')

    # In the docs a unit is often named without extension: "`profile/GfsRecord`".
    bare = re.compile(r"(?<![\w/.\-])((?:src/)?)(" + layers + r")/(\w+)()(?![\w/.])")

    def rewrite_path(m):
        topic = where.get((m.group(2), m.group(3)))
        if topic is None:
            return m.group(0)
        return f"{m.group(1)}{m.group(2)}/{topic}/{m.group(3)}{m.group(4)}"

    def rewrite_joined(m):
        topic = where.get((m.group(2), m.group(3)))
        if topic is None:
            return m.group(0)
        return f'{m.group(1)}"{m.group(2)}", "{topic}", "{m.group(3)}{m.group(4)}"'

    include = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

    def sort_includes(text, file):
        """Sorts each run of quoted includes as clang-format does (the project's IncludeBlocks: Preserve), a unit's
        own header first, since a rewritten path may no longer sort where the old one did."""
        lines = text.split("\n")
        own = os.path.splitext(os.path.basename(file))[0] + ".h"
        i = 0
        while i < len(lines):
            j = i
            while j < len(lines) and include.match(lines[j]):
                j += 1
            if j - i > 1:
                run = lines[i:j]
                key = lambda line: (os.path.basename(include.match(line).group(1)) != own, include.match(line).group(1))
                lines[i:j] = sorted(run, key=key)
            i = max(j, i + 1)
        return "\n".join(lines)

    formatter = shutil.which("clang-format-14") or shutil.which("clang-format")
    if not formatter:
        print("clang-format not found: includes are sorted, but no rewritten line is wrapped")

    def formatted(text, file):
        run = subprocess.run([formatter, "--assume-filename=" + file], input=text.encode("utf-8"),
                             capture_output=True, check=True)
        return run.stdout.decode("utf-8")

    changed = []
    for root in TEXT_ROOTS:
        for folder, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
            for name in files:
                if not name.endswith(TEXT_SUFFIXES) and name != "CMakeLists.txt":
                    continue
                file = os.path.join(folder, name)
                with open(file, "rb") as f:
                    data = f.read()
                try:
                    text = data.decode("utf-8")
                except UnicodeDecodeError:
                    continue
                new = joined.sub(rewrite_joined, path.sub(rewrite_path, text))
                if name.endswith(".md"):
                    new = bare.sub(rewrite_path, new)
                if new != text and name.endswith((".h", ".cpp")):
                    # A file clang-format left as it was is formatted again (longer paths may wrap, includes sort);
                    # in any other only the includes are sorted, so that its unformatted lines stay as they are.
                    if formatter and formatted(text, file) == text:
                        new = formatted(new, file)
                    else:
                        new = sort_includes(new, file)
                if new != text:
                    changed.append(file)
                    if not dry:
                        with open(file, "wb") as f:
                            f.write(new.encode("utf-8"))

    print(f"{'Would move' if dry else 'Moved'} {len(moves)} units; "
          f"{'would rewrite' if dry else 'rewrote'} paths in {len(changed)} files.")
    for line in by_rule:
        print("placed by rule:", line)
    for line in left:
        print("LEFT IN PLACE (add it to the table):", line)
    for line in missing:
        print("in the table but not in the tree:", line)
    counts = {}
    for (layer, unit), topic in where.items():
        counts[(layer, topic)] = counts.get((layer, topic), 0) + 1
    for (layer, topic), n in sorted(counts.items()):
        if n > 18:
            print(f"note: src/{layer}/{topic} holds {n} units; consider splitting it")
    return 1 if left else 0


if __name__ == "__main__":
    sys.exit(main())
