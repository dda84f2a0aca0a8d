# The harnesses and the units of src/ each one links: read by the libFuzzer build (fuzz/CMakeLists.txt, clang) and
# by the program's own build, which replays every harness over its seed corpus as a test (fuzz/replay/).
# A unit is named by its file name without folder; the names are unique under src/.

# The platform layer's units that read outside input, and their helpers.
set(PELAGOR_FUZZ_VCL Charset StringList FileIO FileUtils KnownFolders SysUtils DateUtils GlobalState)
# The services of src/common the readers convert numbers and report through (the language service behind the
# reporter's default box is stood in for by the harnesses).
set(PELAGOR_FUZZ_COMMON NumberConversion Reporter UnsetHooks SharedState XmlSafeText DiveFileLimit StationFileLimit
  SamplingInterval)
set(PELAGOR_FUZZ_DL7 Dl7Syntax KelDL7 KelDL7Dive KelDL7Research KelDL7Xml Dl7State Dl7Codes Dl7CodesSafety DayAnswers)
# The import class, its staging area and the rewrite after a Doppler edit (the backup copy is the harness's).
set(PELAGOR_FUZZ_DL7_WRITER ImportStaging StagedColumn KelDL7forPlg Dl7Rewrite Dl7Header)
# The XML dive import and the CSV export's dive line decoder, with the import state they write (its line list too).
set(PELAGOR_FUZZ_XML XmlDiveImport ZeviVazXml DiveToStrokesXml XmlScanner ImportState ImportMain StringList)
set(PELAGOR_FUZZ_CSV_DIVE CsvLogbookDecoder ImportState ImportMain StringList)
# The foreign XML dialect readers and what they fill: the sample arrays, the profile record, the current dive's
# texts and the dive computer's tensions (the windows they write to, the date and duration texts, the digit check
# and the program's tables are the harness's: their units hold non-ASCII literals).
set(PELAGOR_FUZZ_XML_DIALECTS XmlScanner DiveMaresXml DiveSmartProXml DiveMaresProfile XmlDialectText ImportState
  ImportMain ImportedProfile Gases GasTexts NumberTexts Normalisers ProfileState DiveComputerTensions StringList)

set(PELAGOR_FUZZ_HARNESSES)
# pelagor_harness(name UNITS...): harness/<name>.cpp linked with exactly these units.
macro(pelagor_harness name)
  list(APPEND PELAGOR_FUZZ_HARNESSES ${name})
  set(PELAGOR_FUZZ_UNITS_${name} ${ARGN})
  list(REMOVE_DUPLICATES PELAGOR_FUZZ_UNITS_${name})
endmacro()

pelagor_harness(charset Charset)
pelagor_harness(stringlist StringList Charset FileIO GlobalState)
pelagor_harness(numbers SysUtils Charset GlobalState)
pelagor_harness(registry Registry KnownFolders FileUtils FileIO Charset DateUtils SysUtils GlobalState)
pelagor_harness(rtf Rtf StringList FileIO Charset GlobalState)
pelagor_harness(cabinet Cabinet FileIO Charset GlobalState)
pelagor_harness(gfs GfsRecord)
pelagor_harness(tensioncompanion TensionCompanionText DecimalField)
pelagor_harness(decomodel DecoModelText TensionCompanionText DecimalField)
pelagor_harness(satstate SaturationStateFile)
pelagor_harness(memorylog MemoryLogFile ImportFileState GlobalState)
# The depths through the import's own reader, whose findings the harness collects.
pelagor_harness(csvexport CsvExportFile CsvExportList ImportFileState NumberConversion Reporter UnsetHooks SharedState
  SysUtils Charset GlobalState)
# The date services of the decoder are stood in for by the harness (their unit holds Windows-1252 names).
pelagor_harness(memorylogdive MemoryLogDecoder ImportMain Dl7State XmlSafeText SharedState NumberConversion Reporter
  UnsetHooks SysUtils Charset GlobalState)
pelagor_harness(logbookcsv LogBookCsvReader GasTexts SamplingInterval SysUtils Charset GlobalState)
pelagor_harness(dl7profile Dl7Profile SysUtils Charset GlobalState)
pelagor_harness(divenames DiveNames FileUtils FileIO Charset GlobalState)
pelagor_harness(storedline StoredProfileLine)
# The research records' line reader with the line scrambler (the language service behind the reporter is the
# harness's), and the enrolment data set's scan.
pelagor_harness(recordline RecordLine StationFileLimit LineScrambler Reporter SharedState StringList FileIO FileUtils KnownFolders Charset SysUtils DateUtils
  GlobalState)
pelagor_harness(enrollment EnrollmentScan)
# The enrolment data set's reader (the XML buffer it takes for a file is not reached from a text).
pelagor_harness(enrolmentreader EnrolmentReader StationFileLimit Reporter XmlSafeText SharedBuffers SharedState StringList FileUtils FileIO
  KnownFolders Charset SysUtils DateUtils GlobalState)
# A closed session's summary lines read back by the maintenance mode.
pelagor_harness(summaryvalues SummaryValues FileUtils FileIO KnownFolders Charset SysUtils DateUtils GlobalState)
# The logbook lines and automatic actions handed to the session window, turned into a diver key and a file.
pelagor_harness(handoverlines HandOverLines FileUtils FileIO KnownFolders Charset SysUtils DateUtils GlobalState)
# The day answers of a filled electronic form's data.
pelagor_harness(dayformxml DayFormXmlScan StringList Charset FileIO GlobalState)
pelagor_harness(organismarchive OrganismRecords SpeciesCatalogue SpeciesBuiltIn)
# A session's or diver's record line with its stored counts converted as the readers convert them.
pelagor_harness(recordvalues RecordLine StationFileLimit NumberConversion Reporter UnsetHooks SharedState
  ${PELAGOR_FUZZ_VCL})
# The surveys' document read back at a session's closing.
pelagor_harness(surveydocument SurveyDocument)
# The index of a researcher's surveys of a dive by profile sample.
pelagor_harness(surveyindex IndiceRilevamenti StationFileLimit SurveyState ObservationState Reporter UnsetHooks SharedState
  ${PELAGOR_FUZZ_VCL})
# The saved dive sites' lines as the site chooser reads, checks, searches and sorts them.
pelagor_harness(savedsites SavedSiteLines ${PELAGOR_FUZZ_VCL})
# A researcher's list of the survey files of a dive.
pelagor_harness(surveylist SurveyList StationFileLimit Reporter SharedState ${PELAGOR_FUZZ_VCL})
# The towns file of the location chooser, and the nations its list draws from the saved dive sites.
pelagor_harness(towns Location XmlSafeText SharedState ${PELAGOR_FUZZ_VCL})
# The evaluation file beside a Doppler recording (its lines; the reading of the file itself is the string list's).
pelagor_harness(dopplerevaluation DopplerEvaluation StationFileLimit XmlSafeText Reporter SharedState StringList FileUtils FileIO Charset
  SysUtils DateUtils KnownFolders GlobalState)
# The paths an attached file's list line and record slots name (the language service is the harness's).
pelagor_harness(attachedpaths AttachedFiles XmlSafeText Reporter SharedState StringList FileUtils FileIO Charset
  SysUtils DateUtils KnownFolders GlobalState)
# The records table's coding of a diver's day and dive forms.
pelagor_harness(recordstable RecordsTable XmlSafeText Reporter SharedState StringList FileUtils FileIO Charset SysUtils
  DateUtils KnownFolders GlobalState)
# The diver vCard's dive list reader and the card's lines.
pelagor_harness(vcard VCardText)
# The rebreather selection line and its XML element.
pelagor_harness(rebline Reb)
# The filled electronic dive form's XML reader (lines, elements, identity and start, the save's fixed forms).
pelagor_harness(filledform FilledFormXml StationFileLimit StringList DateTexts NumberTexts NumberConversion Reporter
  SharedState FileIO FileUtils KnownFolders Charset SysUtils DateUtils GlobalState)
# The linked-profile editor of the dive form (the number texts it writes through and their services).
pelagor_harness(linkedprofile LinkedProfileEdit NumberTexts NumberConversion Reporter SharedState FileIO FileUtils
  KnownFolders Charset SysUtils DateUtils GlobalState)
pelagor_harness(selectionlists SelectionLists)
pelagor_harness(paramsummary ParameterRules DecimalField StringList FileIO Charset GlobalState)
pelagor_harness(xmldialects ${PELAGOR_FUZZ_XML_DIALECTS} ${PELAGOR_FUZZ_DL7} ${PELAGOR_FUZZ_COMMON}
  ImportFileState GfsRecord ${PELAGOR_FUZZ_VCL})
pelagor_harness(dl7 ${PELAGOR_FUZZ_DL7} ${PELAGOR_FUZZ_COMMON} ${PELAGOR_FUZZ_VCL})
pelagor_harness(dl7rewrite ${PELAGOR_FUZZ_DL7_WRITER} ${PELAGOR_FUZZ_DL7} ${PELAGOR_FUZZ_COMMON} ${PELAGOR_FUZZ_VCL})
pelagor_harness(dl7append Dl7Append Dl7Numbers ${PELAGOR_FUZZ_DL7_WRITER} ${PELAGOR_FUZZ_DL7} ${PELAGOR_FUZZ_COMMON}
  ${PELAGOR_FUZZ_VCL})
pelagor_harness(csvlogbookdive ${PELAGOR_FUZZ_CSV_DIVE} GasTexts XmlDialectText ImportFileState Dl7State ${PELAGOR_FUZZ_COMMON} StringList
  FileIO Charset SysUtils GlobalState)
pelagor_harness(xmldive ${PELAGOR_FUZZ_XML} XmlDialectText ImportFileState ImportedProfile GfsRecord ProfileStrokeTable ProfileState
  Gases GasTexts NumberTexts Dl7State ${PELAGOR_FUZZ_COMMON} StringList FileUtils FileIO Charset SysUtils GlobalState)
pelagor_harness(divelogimport DiveLogText Gases GasTexts NumberTexts FinalAscent StagedThinning Dl7Numbers LogBookCsvReader ${PELAGOR_FUZZ_DL7_WRITER}
  ${PELAGOR_FUZZ_DL7} ${PELAGOR_FUZZ_COMMON} ${PELAGOR_FUZZ_VCL})
# The builders of an imported dive's profile record, with the record's reader to take back what they stage.
# The sensor ranges they are handed are the profile state's.
pelagor_harness(memorylogprofile MemoryLogProfile ImportedProfile Gases GasTexts NumberTexts NumberConversion ImportFileState GfsRecord DiveComputerTensions Reporter
  ProfileState SharedState SysUtils Charset GlobalState)
pelagor_harness(csvexportprofile CsvExportProfile ImportedProfile Gases GasTexts NumberTexts NumberConversion Reporter ImportFileState GfsRecord ProfileState SharedState
  SysUtils Charset GlobalState)
pelagor_harness(stageddivelist StagedThinning StagedColumn Dl7Numbers SysUtils Charset GlobalState)
# The shutdown's line files: the last folder of closed sessions and the list of cabinet files to delete.
pelagor_harness(shutdownlists CabinetWorkFiles StationFileLimit Reporter SharedState StringList FileIO FileUtils Charset
  SysUtils GlobalState)
# The system survey's program path files and the activation's defaults file.
pelagor_harness(programpathfile ProgramPathFile StringList FileIO KnownFolders FileUtils Charset SysUtils DateUtils
  GlobalState)
pelagor_harness(fielddefaults FieldDefaultsFile StringList FileIO Charset SysUtils GlobalState)
# The level-5 values of a chosen dive and the diver's enrolment marker.
pelagor_harness(level5data Level5Values StagedNumber ImportState ImportMain ImportFileState ImportedProfile Gases GasTexts ProfileState
  Dl7State ${PELAGOR_FUZZ_COMMON} NumberTexts StringList FileUtils FileIO Charset SysUtils GlobalState)
# The dive-log import's reading stage: a SmartTrak dive's start and site, a CSV logbook staged.
pelagor_harness(divelogreading DiveLogStaging LogBookCsvReader ImportStaging StagedColumn ImportState ImportMain ImportFileState
  ImportedProfile Gases GasTexts ProfileState Dl7State DateTexts NumberTexts ${PELAGOR_FUZZ_COMMON} StringList FileUtils FileIO Charset
  SysUtils DateUtils GlobalState)
# The dive data of a dive chosen from a dive-log file, and its site from the altitude (the column check and the
# saturation state file are the harness's).
pelagor_harness(divelogsummary DiveLogValues StagedNumber ProfileColumns StagedColumn ImportState ImportMain ImportFileState
  ImportedProfile GfsRecord DiveComputerTensions ProfileState Gases GasTexts NumberTexts DateTexts ${PELAGOR_FUZZ_DL7}
  ${PELAGOR_FUZZ_COMMON} ${PELAGOR_FUZZ_VCL})
# The text window, the saturation state file and the column check are the harness's (their units hold non-ASCII
# literals or windows).
pelagor_harness(profilecolumns ProfileColumns StagedColumn ImportState ImportMain ImportFileState ImportedProfile GfsRecord
  DiveComputerTensions ProfileState Gases GasTexts NumberTexts ${PELAGOR_FUZZ_COMMON} SysUtils Charset GlobalState FileUtils
  FileIO StringList)

# A profile file opened as File-Open opens it: the reader and its checks, the chained dive's saturation state, the
# computation of every method, the air tables, the report and the chart's scale (the initial-tensions editor, the
# message box and the language service are the harness's: they are windows).
pelagor_harness(gfscompute ProfileOpening ProfileComputation FinalAscent CompartmentTensions DecoStops MethodLimits DecoTableLookup AirTables
  DecoMethods DecoModelFile DecoModelText DecoLabels DiveParameters DiveReport HeliumNotice MValueHelpers OxygenExposure
  ProfileHeader ProfileLabels ProfileRecordCheck ProfileState Immersione GfsFile GfsRecord ChartScale
  SaturationChaining ProfileQuestions QuestionHooks SaturationStateFile DiveComputerTensions TensionCompanionText DecimalField
  DateCheck DateTexts
  Validators FileChecks GasMixtures Gases GasTexts NumberTexts NumberConversion PressureUnits Reporter SharedState SysUtils DateUtils
  FileUtils FileIO KnownFolders Charset GlobalState)

# What a harness needs besides its units.
set(PELAGOR_FUZZ_SOURCES_xmldialects harness/xmldialects_tables.cpp)
set(PELAGOR_FUZZ_DEFINITIONS_xmldialects XMLDIALECTS_GAS_TABLE_SIZE=54280)
set(PELAGOR_FUZZ_SOURCES_memorylogprofile harness/xmldialects_tables.cpp)
set(PELAGOR_FUZZ_DEFINITIONS_memorylogprofile XMLDIALECTS_GAS_TABLE_SIZE=54280)
set(PELAGOR_FUZZ_SOURCES_csvexportprofile harness/xmldialects_tables.cpp)
set(PELAGOR_FUZZ_DEFINITIONS_csvexportprofile XMLDIALECTS_GAS_TABLE_SIZE=54280)
set(PELAGOR_FUZZ_SOURCES_profilecolumns harness/xmldialects_tables.cpp)
set(PELAGOR_FUZZ_DEFINITIONS_profilecolumns XMLDIALECTS_GAS_TABLE_SIZE=54280)
set(PELAGOR_FUZZ_SOURCES_divelogreading harness/xmldialects_tables.cpp)
set(PELAGOR_FUZZ_DEFINITIONS_divelogreading XMLDIALECTS_GAS_TABLE_SIZE=54280)
set(PELAGOR_FUZZ_SOURCES_divelogsummary harness/xmldialects_tables.cpp)
set(PELAGOR_FUZZ_DEFINITIONS_divelogsummary XMLDIALECTS_GAS_TABLE_SIZE=54280)
set(PELAGOR_FUZZ_SOURCES_xmldive harness/xmldialects_tables.cpp)
set(PELAGOR_FUZZ_DEFINITIONS_xmldive XMLDIALECTS_GAS_TABLE_SIZE=54280)
set(PELAGOR_FUZZ_SOURCES_divelogimport harness/xmldialects_tables.cpp)
set(PELAGOR_FUZZ_DEFINITIONS_divelogimport XMLDIALECTS_GAS_TABLE_SIZE=54280)
set(PELAGOR_FUZZ_SOURCES_level5data harness/xmldialects_tables.cpp)
set(PELAGOR_FUZZ_DEFINITIONS_level5data XMLDIALECTS_GAS_TABLE_SIZE=54280)

# Every unit any harness links, once.
set(PELAGOR_FUZZ_ALL_UNITS)
foreach(harness IN LISTS PELAGOR_FUZZ_HARNESSES)
  list(APPEND PELAGOR_FUZZ_ALL_UNITS ${PELAGOR_FUZZ_UNITS_${harness}})
endforeach()
list(REMOVE_DUPLICATES PELAGOR_FUZZ_ALL_UNITS)

# pelagor_fuzz_unit_source(unit src_dir OUT): the path of the unit's source under src_dir, in its folder or any of
# the folder's topic sub-folders.
function(pelagor_fuzz_unit_source unit src_dir out)
  foreach(folder vcl common profile dl7 import research observations printing app)
    file(GLOB_RECURSE found ${src_dir}/${folder}/${unit}.cpp)
    if(found)
      list(GET found 0 found)
      set(${out} ${found} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "A fuzz harness names the unit ${unit}, which is in no folder of ${src_dir}.")
endfunction()
