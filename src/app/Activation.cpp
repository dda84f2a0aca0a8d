#include "app/Activation.h"

#include <array>
#include <cmath>

#include "app/About.h"
#include "app/FieldDefaultsFile.h"
#include "app/Options.h"
#include "app/Settings.h"
#include "common/BufferForms.h"
#include "common/DiveFileLimit.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "printing/Declarations.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/Dispatch.h"
#include "vcl/Exceptions.h"
#include "vcl/FileUtils.h"
#include "vcl/Graphics.h"
#include "vcl/Registry.h"
#include "vcl/SysUtils.h"
#include "vcl/SystemInfo.h"

using namespace common;
using namespace profile;

namespace app {

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Positions counted from 1, as the operator-code layout is described; empty past the end.
std::string From(const std::string& text, size_t position, size_t count = std::string::npos) {
    return position <= text.size() ? text.substr(position - 1, count) : std::string();
}

// The four values of a channel, in the order of their setting names.
constexpr const char* kRangeNames[4] = {"pd_min_new", "pd_max_new", "vl_min_new", "vl_max_new"};

// A text the float conversion reads as a number rather than as 0 after its message: leading blanks, then only
// digits, decimal marks and minus signs, with at least one digit.
bool IsNumberText(const std::string& text) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return false;
    bool digit = false;
    for (size_t i = start; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9')
            digit = true;
        else if (ch != '.' && ch != ',' && ch != '-')
            return false;
    }
    return digit;
}

float& RangeValue(int kind, size_t channel) {
    SensorChannelTable& t = profile::DiveState().SensorChannels;
    switch (kind) {
        case 0:
            return t.SensorOutputMin[channel];
        case 1:
            return t.SensorOutputMax[channel];
        case 2:
            return t.SensorValueMin[channel];
        default:
            return t.SensorValueMax[channel];
    }
}

}  // namespace

void SetLogbookFiles(ApplicationState& s) {
    static const char* const dives[3] = {"Registro delle immersioni.txt", "Dives log book.txt",
                                         "Registre des plongées.txt"};
    static const char* const surveys[3] = {"Registro dei rilevamenti.txt", "Surveys log book.txt",
                                           "Registre des relevés.txt"};
    ProgramPaths& p = s.Shared.ProgramPaths;
    const size_t language = static_cast<size_t>(CurrentLanguage());
    p.DiveLogbookFile = p.UserProgramFolder + "/" + dives[language];
    p.SurveyLogbookFile = p.UserProgramFolder + "/" + surveys[language];
}

void LoadFieldDefaults(ApplicationState& s, vcl::TStrings& buffer) {
    const std::string& file = s.Shared.ProgramPaths.DefaultsFile;
    buffer.Clear();
    if (!vcl::FileExists(file)) {
        buffer.AddStrings(DefaultsFileLines({}));
        buffer.SaveToFile(file);
        return;
    }
    buffer.LoadFromFile(file);
    // Defaults are read and written by line number: a short file gets its missing lines as bare numbers.
    if (buffer.Count() < research::FieldDefaultCount) {
        const vcl::TStringList bare = DefaultsFileLines({});
        for (int n = buffer.Count(); n < research::FieldDefaultCount; ++n)
            buffer.Add(bare[n]);
        buffer.SaveToFile(file);
    }
    ReadFieldDefaults(buffer, s.Research.FieldDefaultTable);
}

std::string DecideOperatorRole(ApplicationState& s) {
    OptionFlags& o = s.Shared.OptionFlags;
    const std::string& t = s.Research.OperatorCode;
    s.Research.OperatorBaseCode.clear();
    s.Research.OperatorName.clear();
    if (t.empty()) {
        o.KelProgrammeMode = false;
        printing::Declarations().ResearchOperator = false;
        return std::string();
    }
    std::string role = Slots("Istruttore", "Instructor", "Moniteur");
    if (StartsWith(t, "NORVEM F") && t.size() > 10) {
        o.KelProgrammeMode = false;
        role = Slots("Operatore", "Operator", "Opérateur");
        s.Research.OperatorBaseCode = From(t, 8, 4);
        s.Research.OperatorName = From(t, 13);
    }
    if (StartsWith(t, "KEL ") && t.size() > 7) {
        o.KelProgrammeMode = true;
        role = Slots("Operatore", "Operator", "Opérateur");
        s.Research.OperatorBaseCode = From(t, 5, 4);
        s.Research.OperatorName = From(t, 10);
    }
    // The consent names the research programme alone for its own operators: the same rule as the programme mode.
    printing::Declarations().ResearchOperator = o.KelProgrammeMode;
    // The survey project's features are for its own operators, or for whoever has its guide.
    if (o.KelProgrammeMode && o.SurveyProjectMode &&
        !vcl::FileExists(s.Shared.ProgramPaths.DocumentsFolder + "/Surveys.pdf")) {
        o.SurveyProjectMode = StartsWith(t, "KEL BMVS");
    }
    return role;
}

std::string OperatorCaptionSuffix(const std::string& role, const std::string& code, const std::string& eventName) {
    std::string suffix = " (" + role + " " + code;
    if (!eventName.empty())
        suffix += " " + eventName;
    return suffix + ")";
}

std::string ReadOwnerName() {
    vcl::TRegistry registry;
    registry.SetRootKey(vcl::HKEY_CURRENT_USER);
    return registry.OpenKeyReadOnly(kSettingsKey) ? registry.ReadString("Name") : std::string();
}

std::string AboutPlace(const ApplicationState& s) {
    if (vcl::RunsOnWindows())
        return s.Shared.ProgramPaths.ProgramDrive;
    std::string folder = s.Shared.ProgramPaths.ProgramFolder;
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string AboutSystemText(const ApplicationState& s) {
    return AboutSystemText(s, AboutPlace(s));
}

std::string AboutSystemText(const ApplicationState& s, const std::string& place) {
    std::string system;
    if (vcl::RunsOnWindows()) {
        const WindowsVersionFlags& w = s.Shared.WindowsVersionFlags;
        const char* version = w.OnWindows10      ? "Windows 10"
                              : w.OnWindows81    ? "Windows 8.1"
                              : w.OnWindows8     ? "Windows 8"
                              : w.OnWindows7     ? "Windows 7"
                              : w.OnWindowsVista ? "Windows Vista®"
                              : w.OnWindowsXp    ? "Windows XP"
                                                 : nullptr;
        if (version) {
            system = Slots(std::string("per Microsoft® ") + version, std::string("for Microsoft® ") + version,
                           std::string("pour Microsoft® ") + version);
        } else {
            system = Slots("per Microsoft® Windows 8, 7, Vista® o XP", "for Microsoft® Windows 8, 7, Vista® or XP",
                           "pour Microsoft® Windows 8, 7, Vista® ou XP");
        }
        system += s.Frame.OnWow64 ? " 64 bit" : " 32 bit";
    } else {
        const std::string os = vcl::OsDescription();
        system = Slots("per " + os, "for " + os, "pour " + os);
        system += vcl::SystemBitness() == 64 ? " 64 bit" : " 32 bit";
    }
    return system +
           Slots(" installato in (" + place + ")", " installed on (" + place + ")", " installé en (" + place + ")");
}

std::string AboutOwnerText(const ApplicationState& s) {
    const OptionFlags& o = s.Shared.OptionFlags;
    std::string text = s.Frame.OwnerName;
    if (o.ModifyClosedSessionAllowed)
        text += "(Server Path C:\\Cartella)";
    if (s.Shared.DiagnosticMode && o.CustomMethodEnabled)
        text += " (Algoritmo personalizzabile " + vcl::IntToStr(o.CustomMethodIndex) + ")";
    if (s.Shared.DiagnosticMode && s.Shared.ProgramPaths.UsNavyRevision == "6")
        text += " (USN r6)";
    return text;
}

namespace {

// The system line cut to its label: the place in brackets loses its leading folders ("...") until the line
// fits, so that its end, the program's own folder, stays readable.
std::string FittedSystemText(vcl::TLabel& label, const ApplicationState& s) {
    vcl::TBitmap measure;
    measure.Canvas().Font().Assign(label.Font());
    std::string place = AboutPlace(s);
    std::string text = AboutSystemText(s, place);
    const std::string cut = "...";
    // Drop one leading folder at a time; without a separator left, the last name stands alone.
    std::string rest = place;
    while (measure.Canvas().TextWidth(text) > label.Width() && !rest.empty()) {
        const size_t separator = rest.find('/', 1);
        rest = separator == std::string::npos ? std::string() : rest.substr(separator);
        if (!rest.empty())
            text = AboutSystemText(s, cut + rest);
    }
    return text;
}

}  // namespace

void FillAboutBox(TAboutBox& box, const ApplicationState& s) {
    const std::string& v = s.Shared.ProgramVersion;
    box.SetCaption(Slots("Informazioni", "About", "Informations"));
    box.Label1.SetCaption(Slots("(versione " + v + ")", "(version " + v + ")", "(version " + v + ")"));
    box.Label2.SetCaption(FittedSystemText(box.Label2, s));
    box.Label10.SetCaption(AboutOwnerText(s));
    box.Label1.SetHint(
        Slots("Fai click qui per aggiornare il programma quando sei connesso ad internet|Fare click "
              "sul numero di versione per aggiornare il programma",
              "Click here in order to update the software|Click on the version number in order to "
              "update the software",
              "Cliquez ici pour mettre à jour le programme quand vous etes connecté à "
              "Internet|Cliquez sur le numéro de version pour mettre à jour le programme"));
    box.BitBtn1.SetHint(
        Slots("Fai click qui per continuare l'esecuzione del programma|Fare click sul pulsante per "
              "continuare l'esecuzione del programma",
              "Click on the button in order to continue to run the program|Click on the button in "
              "order to continue to run the program",
              "Cliquez ici pour continuer l'exécution du programme|Cliquez sur le bouton pour "
              "continuer l'execution du programme"));
}

void ArmAboutAutoClose(ApplicationState& s) {
    s.Frame.Requests.AboutCloseTicks = s.Frame.StartUpSettings.CommandLineFile.empty()
                                           ? s.Frame.Requests.AboutTickBase * 3
                                           : s.Frame.Requests.AboutTickBase / 2;
    s.Frame.Requests.AboutAutoClose = true;
}

std::string RefusedFolderMessage(const vcl::FolderRefusal& refusal) {
    std::string it, en, fr;
    switch (refusal.folder) {
        case vcl::Folder::Program:
            it = "La cartella del programma", en = "The program folder", fr = "Le dossier du programme";
            break;
        case vcl::Folder::Documents:
            it = "La cartella dei documenti", en = "The documents folder", fr = "Le dossier des documents";
            break;
        case vcl::Folder::Desktop:
            it = "La cartella del desktop", en = "The desktop folder", fr = "Le dossier du bureau";
            break;
        case vcl::Folder::AppData:
            it = "La cartella dei dati delle applicazioni", en = "The application data folder",
            fr = "Le dossier des données d'application";
            break;
        case vcl::Folder::Config:
            it = "La cartella delle impostazioni", en = "The settings folder", fr = "Le dossier des paramètres";
            break;
        default:
            it = "La cartella di Pelagor dell'utente", en = "The user's Pelagor folder",
            fr = "Le dossier Pelagor de l'utilisateur";
            break;
    }
    const std::string where = refusal.variable.empty() ? std::string() : " (" + refusal.variable + ")";
    if (refusal.shown.empty()) {
        return Slots(it + where + " non è stata trovata: nulla sarà salvato in essa.",
                     en + where + " cannot be found: nothing will be saved in it.",
                     fr + where + " n'a pas été trouvé : rien n'y sera enregistré.");
    }
    const std::string name = " \"" + refusal.shown + "\"" + where;
    return Slots(it + name +
                     " ha nel nome un carattere che questo programma non può usare: nulla sarà salvato in essa. "
                     "Usa una cartella il cui nome abbia solo lettere dell'Europa occidentale.",
                 en + name +
                     " has a character in its name that this program cannot use: nothing will be saved in it. "
                     "Use a folder whose name has only Western European letters.",
                 fr + name +
                     " a dans son nom un caractère que ce programme ne peut pas utiliser : rien n'y sera "
                     "enregistré. Utilisez un dossier dont le nom n'a que des lettres d'Europe occidentale.");
}

std::string UnusableFileNameMessage(const std::string& shown) {
    return Slots(
        "Il nome del file \"" + shown +
            "\" contiene un carattere che questo programma non può usare: il file non viene aperto.",
        "The file name \"" + shown + "\" holds a character that this program cannot use: the file is not opened.",
        "Le nom du fichier \"" + shown +
            "\" contient un caractère que ce programme ne peut pas utiliser : le fichier n'est pas ouvert.");
}

std::string RefusedFileMessage(CommandLineRefusal reason, const std::string& file) {
    const std::string q = "\"" + file + "\"";
    switch (reason) {
        case CommandLineRefusal::Missing:
            return Slots("Il file " + q + " non esiste: non viene aperto.",
                         "The file " + q + " does not exist: it is not opened.",
                         "Le fichier " + q + " n'existe pas : il n'est pas ouvert.");
        case CommandLineRefusal::NotAFile:
            return Slots(q + " non è un file: non viene aperto.", q + " is not a file: it is not opened.",
                         q + " n'est pas un fichier : il n'est pas ouvert.");
        case CommandLineRefusal::Empty:
            return Slots("Il file " + q + " è vuoto: non viene aperto.",
                         "The file " + q + " is empty: it is not opened.",
                         "Le fichier " + q + " est vide : il n'est pas ouvert.");
        case CommandLineRefusal::OtherKind:
            return Slots(
                "Il file " + q + " non è un profilo (.gfs) né un file DL7 (.zxl, .zxu): non viene aperto.",
                "The file " + q + " is neither a profile (.gfs) nor a DL7 file (.zxl, .zxu): it is not opened.",
                "Le fichier " + q + " n'est ni un profil (.gfs) ni un fichier DL7 (.zxl, .zxu) : il n'est pas ouvert.");
        case CommandLineRefusal::WorkingFile:
            return Slots("Il file " + q + " è un file di lavoro del programma: non viene aperto.",
                         "The file " + q + " is one of the program's working files: it is not opened.",
                         "Le fichier " + q + " est un fichier de travail du programme : il n'est pas ouvert.");
        case CommandLineRefusal::PathTooLong:
            return Slots("Il percorso del file " + q + " supera 254 caratteri: il file non viene aperto.",
                         "The path of the file " + q + " is longer than 254 characters: the file is not opened.",
                         "Le chemin du fichier " + q + " dépasse 254 caractères : le fichier n'est pas ouvert.");
        case CommandLineRefusal::TooLarge:
            return Slots(TooLargeDiveFileText(file));
        case CommandLineRefusal::None:
            break;
    }
    return std::string();
}

std::string SetAsideSettingsMessage(const vcl::SetAsideSettingsFile& file) {
    const std::string original = "\"" + file.OriginalPath + "\"";
    if (file.NewPath.empty()) {
        return Slots("Il file delle impostazioni " + original +
                         " non si può leggere né mettere da parte: le impostazioni di questa sessione di lavoro non "
                         "saranno salvate.",
                     "The settings file " + original +
                         " can be neither read nor set aside: the settings of this run will not be saved.",
                     "Le fichier des paramètres " + original +
                         " ne peut être ni lu ni mis de côté : les paramètres de cette session ne seront pas "
                         "enregistrés.");
    }
    const std::string kept = "\"" + file.NewPath + "\"";
    return Slots("Il file delle impostazioni " + original + " non si può leggere: è stato messo da parte come " + kept +
                     " e le impostazioni ripartono da quelle iniziali.",
                 "The settings file " + original + " cannot be read: it has been set aside as " + kept +
                     " and the settings start again from the initial ones.",
                 "Le fichier des paramètres " + original + " ne peut pas être lu : il a été mis de côté sous le nom " +
                     kept + " et les paramètres repartent de ceux d'origine.");
}

void ReportStartUpRefusals(const ApplicationState& s) {
    for (const vcl::SetAsideSettingsFile& file : vcl::TakeSetAsideSettingsFiles())
        ShowInformation(SetAsideSettingsMessage(file));
    const StartUpSettings& st = s.Frame.StartUpSettings;
    if (!st.FolderProblem.empty())
        ShowInformation(RefusedFolderMessage(st.RefusedFolder));
    if (!st.UnusableCommandLineName.empty())
        ShowInformation(UnusableFileNameMessage(st.UnusableCommandLineName));
    if (st.CommandLineRefusalReason != CommandLineRefusal::None)
        ShowInformation(RefusedFileMessage(st.CommandLineRefusalReason, st.RefusedCommandLineName));
}

void ReadSensorRanges(vcl::TStrings& listing) {
    vcl::TRegistry registry;
    registry.SetRootKey(vcl::HKEY_CURRENT_USER);
    if (registry.OpenKeyReadOnly(kPreferencesKey)) {
        for (size_t c = 0; c < SensorCount; ++c) {
            // A channel is taken whole or not at all: a value that is no number (reported by the conversion)
            // or ranges left empty keep the ranges in force, so that the simulation never divides by an empty
            // range.
            std::array<float, 4> read{};
            bool usable = true;
            for (int kind = 0; kind < 4; ++kind) {
                const std::string text = registry.ReadString(kRangeNames[kind] + vcl::IntToStr(c));
                try {
                    read[kind] = TextToFloat(text);
                    usable = usable && IsNumberText(text) && std::isfinite(read[kind]);
                } catch (const vcl::ConvertError& e) {
                    vcl::ShowException(e);
                    usable = false;
                }
            }
            if (usable && !(read[1] > read[0] && read[3] > read[2])) {
                usable = false;
                const std::string n = vcl::IntToStr(c);
                ShowInformation(Slots(
                    "Gli intervalli del sensore " + n + " nelle impostazioni sono vuoti: restano quelli del programma.",
                    "The ranges of sensor " + n + " in the settings are empty: the program's own are kept.",
                    "Les plages du capteur " + n +
                        " dans les paramètres sont vides : celles du programme sont gardées."));
            }
            if (usable)
                for (int kind = 0; kind < 4; ++kind)
                    RangeValue(kind, c) = read[kind];
        }
    } else if (registry.OpenKey(kPreferencesKey, true)) {
        for (size_t c = 0; c < SensorCount; ++c) {
            for (int kind = 0; kind < 4; ++kind)
                registry.WriteString(kRangeNames[kind] + vcl::IntToStr(c), vcl::FloatToStr(RangeValue(kind, c)));
        }
    }
    listing.Clear();
    for (size_t c = 0; c < SensorCount; ++c) {
        std::string line;
        for (int kind = 0; kind < 4; ++kind) {
            if (kind > 0)
                line += " ";
            line +=
                std::string(kRangeNames[kind]) + "[" + vcl::IntToStr(c) + "] = " + vcl::FloatToStr(RangeValue(kind, c));
        }
        listing.Add(line);
    }
}

void NoteLastWorkFolder(const ApplicationState& s, const std::string& file, vcl::TStrings& buffer) {
    if (!BufferFree(buffer, "XmlForm Memo already employed (Main 0)."))
        return;
    buffer.Add(vcl::ExtractFileDir(file));
    buffer.Add(vcl::ExtractFileName(file));
    buffer.SaveToFile(s.Shared.ProgramPaths.LastWorkFolderFile);
    buffer.Clear();
}

void RequestSessionResumption(ApplicationState& s) {
    const ProgramPaths& p = s.Shared.ProgramPaths;
    if (!s.Frame.StartUpSettings.CommandLineGiven) {
        if ((s.Shared.OptionFlags.KelProgrammeMode && vcl::FileExists(p.SessionFile)) ||
            vcl::FileExists(p.AutomaticActionsFile))
            s.Research.Requests.FormsRequested = true;
    }
    if (s.Shared.DiagnosticMode && vcl::FileExists(p.SessionsToUpdateFile) && FileSizeOf(p.SessionsToUpdateFile) > 0) {
        s.Research.UpdateListedSessionsMode = true;
        for (const std::string& file : p.SessionActionFiles) {
            if (vcl::FileExists(file))
                vcl::DeleteFile(file);
        }
        s.Research.Requests.FormsRequested = true;
    }
}

}  // namespace app
