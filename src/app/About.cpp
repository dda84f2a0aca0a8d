/*
 * Shows the About box and then the licence and acknowledgement texts, and leads the user through a
 * program update. AboutCommand runs the box first and then fills a text viewer twice, with the
 * window borrowed through the TextViewer hook. A click on the box's link label enters
 * OfferProgramUpdate, which asks its questions and at most opens a web page and requests that the
 * program close. The site, mail and page addresses come from the registry, with built-in values
 * behind them. In diagnostic mode a double click lists the translations and the collected file
 * names in the same viewer.
 */
#include "app/About.h"

#include "app/AppState.h"
#include "app/FrameSettings.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "common/Language.h"
#include "vcl/Charset.h"
#include "vcl/Clipbrd.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Graphics.h"
#include "vcl/Launcher.h"
#include "vcl/Registry.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace app {

vcl::LazyForm<TAboutBox> AboutBox;
// Hook that hands over the viewer's form and text control. While it is unset, the licence pages
// and the diagnostic listing are skipped.
std::function<TextViewerParts()> TextViewer;

namespace {

// Runs during static initialization, after TextViewer above has been constructed. The registered
// reset drops the hook, so parts supplied before a global reset are not asked for after it.
const bool kResetRegistered = [] {
    vcl::RegisterReset([] { TextViewer = nullptr; });
    return true;
}();

// Build settings of the maker: the site named in the update messages, the page the update command opens, and
// the texts of the About box that no window changes.
constexpr const char* kMakerSite = "www.quorvatek.example";
constexpr const char* kDownloadPage = "https://www.quorvatek.example/pelagor/download.html";
constexpr const char* kMakerName = "Quorvatek";
constexpr const char* kCopyright = "Copyright © Quorvatek";
constexpr const char* kMakerEmail = "info@quorvatek.example";

// Versions up to this one must be uninstalled before a newer one is installed (compared as text).
constexpr const char* kLastVersionToUninstall = "1.0.4.8";

// Reads one text from the settings key, under the current user or the whole machine as the
// PerUserStorage option says. A key that cannot be opened gives an empty string, so a caller needs
// a fallback of its own.
std::string ReadSetting(const char* name) {
    vcl::TRegistry registry;
    registry.SetRootKey(app::State().Shared.OptionFlags.PerUserStorage ? vcl::HKEY_CURRENT_USER
                                                                       : vcl::HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly(app::kSettingsKey))
        return std::string();
    return registry.ReadString(name);
}

// Gives both viewer parts or neither: if the hook is unset, or lacks the form or the text control,
// both come back empty. That is why the callers test Form alone before they use Text.
TextViewerParts Viewer() {
    TextViewerParts viewer = TextViewer ? TextViewer() : TextViewerParts{};
    return viewer.Form && viewer.Text ? viewer : TextViewerParts{};
}

// The file is looked for before anything is cleared, so a missing file leaves the viewer's text
// untouched even when clearFirst is true.
void LoadIfPresent(vcl::TRichEdit& text, const std::string& path, bool clearFirst) {
    if (!vcl::FileExists(path))
        return;
    if (clearFirst)
        text.Clear();
    text.LoadFromFile(path);
}

// A language's own variant of a file of the program folder ("Licenza" gives "LicenzaL1.rtf" for English).
std::string LanguageVariant(const std::string& base) {
    // The base name must come without its extension, since the language suffix and the extension
    // are both added here: index 2 turns "Licenza" into "LicenzaL2.rtf".
    return base + "L" + vcl::IntToStr(shared::State().Language.LanguageIndex) + ".rtf";
}

void DrawIcon(vcl::TBitmap& icon) {
    icon.SetSize(32, 32);
    vcl::TCanvas& c = icon.Canvas();
    c.Brush().SetColor(vcl::clNavy);
    c.Pen().SetColor(vcl::clNavy);
    c.Ellipse(0, 0, 32, 32);
    c.Pen().SetColor(vcl::clWhite);
    c.Pen().SetWidth(2);
    for (int y : {12, 19}) {
        // Two white waves over the navy disc: the line drawn for y = 12 runs between heights 12
        // and 9, the one for y = 19 between 19 and 16.
        c.Polyline(
            {vcl::Point(5, y), vcl::Point(10, y - 3), vcl::Point(16, y), vcl::Point(21, y - 3), vcl::Point(27, y)});
    }
}

// Drawn on white, which the transparent picture leaves out.
void DrawLogo(vcl::TBitmap& logo) {
    logo.SetSize(200, 39);
    vcl::TCanvas& c = logo.Canvas();
    c.Brush().SetColor(vcl::clWhite);
    c.FillRect(vcl::Rect(0, 0, 200, 39));
    // The brush is cleared only after the white fill, which needs it solid. The text is then drawn
    // without a background box of its own.
    c.Brush().SetStyle(vcl::bsClear);
    c.Font().SetName("Times New Roman");
    c.Font().SetSize(22);
    c.Font().SetStyle(vcl::fsBold | vcl::fsItalic);
    c.Font().SetColor(vcl::clNavy);
    c.TextOut(4, 1, "Pelagor");
}

// Tells the user first, then opens the page and asks for the program to close. Nothing is closed
// here: CloseRequested is only a flag, so the callers still run to their own end.
void OpenDownloadPage() {
    ShowInformation(Slots(
        "Il programma verrà ora chiuso automaticamente mentre verrà aperta la pagina internet in cui è possibile "
        "verificare quale è la più recente versione del programma disponibile.",
        "The program will be closed and you can check in the website if your computer has the latest version of "
        "Pelagor software.",
        "Le programme se fermera automatiquement et la page internet s’ouvrira. Vous pourrez ainsi vérifier qu’elle "
        "est la plus récente version disponible du programme."));
    // Set before the launch, so the flag already stands while the browser is being started.
    app::State().Frame.Requests.ExternalPageOpened = true;
    vcl::GetLauncher().OpenUrl(UpdatePageAddress());
    app::State().Frame.Requests.CloseRequested = true;
}

}  // namespace

TAboutBox::TAboutBox() {
    SetName("AboutBox");
    SetCaption("Caption");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(398);
    SetClientHeight(254);
    SetHelpContext(1000);

    Image1.SetBounds(8, 8, 32, 32);
    vcl::TBitmap icon;
    DrawIcon(icon);
    Image1.SetPicture(icon);
    Image2.SetBounds(48, 4, 200, 39);
    Image2.SetTransparent(true);
    vcl::TBitmap logo;
    DrawLogo(logo);
    Image2.SetPicture(logo);

    Label1.SetBounds(256, 18, 120, 13);
    Label1.Font().SetColor(vcl::clBlue);
    Label1.Font().SetStyle(vcl::fsBold | vcl::fsUnderline);
    Label1.SetShowHint(true);
    Label2.SetBounds(8, 50, 380, 13);
    Label7.SetBounds(8, 68, 380, 13);
    Label7.SetCaption(kCopyright);

    GroupBox1.SetBounds(8, 88, 382, 80);
    GroupBox1.SetCaption(kMakerName);
    Label3.SetBounds(10, 20, 180, 13);
    // The site and mail texts are read once, when the form is built. A registry change made later
    // does not alter these captions, whereas OfferProgramUpdate reads the site name again on each
    // run.
    Label3.SetCaption(UpdateSiteName());
    Label4.SetBounds(10, 38, 180, 13);
    Label4.SetCaption(MakerMailAddress());
    Label5.SetBounds(10, 56, 180, 13);
    Label6.SetBounds(200, 20, 170, 13);

    Label10.SetBounds(8, 176, 380, 13);
    Label8.SetBounds(8, 194, 180, 13);
    Label9.SetBounds(8, 212, 180, 13);
    Label11.SetBounds(8, 230, 180, 13);
    Label12.SetBounds(196, 194, 110, 13);
    Label13.SetBounds(196, 212, 110, 13);

    BitBtn1.SetKind(vcl::bkOK);
    BitBtn1.SetBounds(315, 221, 75, 25);
    BitBtn1.SetShowHint(true);

    Label1.OnClick = [this](vcl::TObject* Sender) { Label1Click(Sender); };
    Label1.OnMouseEnter = [this](vcl::TObject* Sender) { Label1MouseEnter(Sender); };
    Label1.OnMouseLeave = [this](vcl::TObject* Sender) { Label1MouseLeave(Sender); };
    OnDblClick = [this](vcl::TObject* Sender) { FormDblClick(Sender); };
}

void TAboutBox::Label1Click(vcl::TObject*) {
    OfferProgramUpdate();
}

// The cursor is set on the form and not on the label, so the leave handler must put the default
// back or the hand would stay over the rest of the box.
void TAboutBox::Label1MouseEnter(vcl::TObject*) {
    SetCursor(vcl::crHandPoint);
}

void TAboutBox::Label1MouseLeave(vcl::TObject*) {
    SetCursor(vcl::crDefault);
}

// Does nothing outside diagnostic mode. In that mode the listing also empties the collected file
// list once it has been shown.
void TAboutBox::FormDblClick(vcl::TObject*) {
    if (app::State().Shared.DiagnosticMode)
        ListTranslationTable();
}

// Blanks around the stored name are cut, and a name left empty gives way to the built-in one. No
// address check is made, as here the name only appears in a caption and in messages.
std::string UpdateSiteName() {
    std::string site = vcl::Trim(ReadSetting("UpdateSite"));
    return site.empty() ? kMakerSite : site;
}

std::string MakerMailAddress() {
    const std::string address = vcl::Trim(ReadSetting("MakerMailbox"));
    return IsMailAddress(address) ? address : kMakerEmail;
}

// The stored page is used only when it passes the web address check, because OpenDownloadPage
// hands the result to the launcher. Anything else falls back to the built-in page.
std::string UpdatePageAddress() {
    std::string page = vcl::Trim(ReadSetting("UpdatePage"));
    return vcl::IsWebAddress(page) ? page : kDownloadPage;
}

void AboutCommand() {
    app::ApplicationState& s = app::State();
    // With fast help on, the command only explains itself: it returns before the close countdown
    // is set or a window is shown.
    if (s.Shared.OptionFlags.FastHelpOn) {
        ShowFastHelp(34);
        return;
    }
    // The countdown and its flag are set before ShowModal, which does not return until the box is
    // closed. A tick base of 10, for example, gives 60 ticks.
    s.Frame.Requests.AboutCloseTicks = 6 * s.Frame.Requests.AboutTickBase;
    s.Frame.Requests.AboutAutoClose = true;
    if (AboutBox)
        AboutBox->ShowModal();

    TextViewerParts viewer = Viewer();
    if (!viewer.Form)
        return;
    // File names are appended directly to this folder, so it must end with a separator.
    const std::string& folder = s.Shared.ProgramPaths.ProgramFolder;
    // Each file is loaded only when present; a later one replaces the earlier, a missing one leaves the text.
    viewer.Form->SetCaption(Slots("Contratto di licenza e scarico di responsabilità",
                                  "Contract of license and exclusion of liability",
                                  "Contrat de licence et décharge de responsabilité"));
    viewer.Text->Clear();
    LoadIfPresent(*viewer.Text, folder + "Licenza.rtf", false);
    // Index 0 is Italian and keeps the base file. English and French load their own variant over
    // it, so the Italian text remains when the variant is missing.
    if (shared::State().Language.LanguageIndex == 1 || shared::State().Language.LanguageIndex == 2)
        LoadIfPresent(*viewer.Text, folder + LanguageVariant("Licenza"), false);
    viewer.Form->ShowModal();

    viewer.Form->SetCaption(
        Slots("Ringraziamenti ed informazioni", "Thanks and informations", "Remerciements et informations"));
    // The viewer still holds the licence text at this point, hence the clearing before each load.
    LoadIfPresent(*viewer.Text, folder + "Informazioni.rtf", true);
    if (shared::State().Language.LanguageIndex == 1 || shared::State().Language.LanguageIndex == 2)
        LoadIfPresent(*viewer.Text, folder + LanguageVariant("Informazioni"), true);
    viewer.Form->ShowModal();
}

void OfferProgramUpdate() {
    const std::string& folder = app::State().Shared.ProgramPaths.ProgramFolder;
    // Both searches need a separator on each side of the name, so the product's folder matches
    // only as a complete path component. The two spellings are matched exactly, and any other
    // letter case counts as not found.
    const size_t mixedCase = folder.find("/Pelagor/");
    const size_t upperCase = folder.find("/PELAGOR/");
    if (mixedCase == std::string::npos && upperCase == std::string::npos) {
        // The folder is shown with its final separator, then the sentence's period.
        ShowInformation(Slots("Il programma non è stato installato nella posizione prevista ma nella cartella:\n\n" +
                                  folder + ".\n\nNon è possibile effettuare l'aggiornamento di questo programma.",
                              "The program is not installed in the default directory, is not possible to update the "
                              "software.",
                              "Le programme n’a pas été installé dans l’emplacement prévu mais dans le dossier:\n\n" +
                                  folder + ".\n\nLa mise à jour du programme ne pourra pas être effectuée."));
        return;
    }
    // Where the update package is saved: beside the product's folder.
    std::string package;
    // The upper-case spelling wins if the path holds both. With its leading slash at position 9,
    // the first 9 characters, such as "/opt/apps", are kept and the package name is added with a
    // new slash.
    if (upperCase != std::string::npos)
        package = folder.substr(0, upperCase) + "/PELAGOR.ZIP";
    else
        package = folder.substr(0, mixedCase) + "/Pelagor.zip";
    // Copied before the first question, so the path is on the clipboard, replacing what was there,
    // even if the user answers no.
    vcl::Clipboard().SetAsText(package);

    if (!AskQuestion(Slots("Sei connesso ad internet e vuoi aggiornare ora il programma scaricandone l'ultima "
                           "versione disponibile?",
                           "Are you online? Do you want to update your software?",
                           "Vous êtes connecté à internet et vous souhaitez effectuer la mise à jour du programme en "
                           "téléchargeant la dernière version?")))
        return;

    const std::string& v = shared::State().ProgramVersion;
    const std::string site = UpdateSiteName();
    const bool updateNow = AskQuestion(Slots(
        "La versione del programma attualmente installata su questo computer è la " + v +
            ".\n\nSe hai già verificato che sul sito \"" + site +
            "\" esiste una versione più recente, puoi effettuare l'aggiornamento.\n\nVuoi effettuare ora "
            "l'aggiornamento?",
        "Software version n° " + v + ".\n\nPlease check if is available new update for Pelagor on \"" + site +
            "\".The upgrade process don't change your data but improve the function of the software.\n\nDo you want "
            "to upgrade your software?",
        "La version du programme actuellement installée est la version n° " + v +
            ".\n\nSi vous avez contrôlé sur le site \"" + site +
            "\" qu’il existe une version plus récente, vous pouvez effectuer la mise à jour.\n\nVoulez-vous effectuer "
            "la mise à jour maintenant?"));
    if (updateNow) {
        if (!(v > kLastVersionToUninstall)) {
            ShowInformation(Slots("La versione del programma attualmente installata su questo computer (" + v +
                                      ") deve essere disinstallata prima di effettuare l'aggiornamento.",
                                  "Software version installed (" + v + ")you must be uninstall before updating.",
                                  "La version du programme actuellement installée (" + v +
                                      ") doit etre enlevé avant de effectuer la mise à jour."));
        }
        // The new version is fetched from the download page by the user; the program never runs an installer.
        OpenDownloadPage();
        // Leaves here so that the question about checking for a newer version is not asked once
        // the page has been opened.
        return;
    }
    if (AskQuestion(
            Slots("Vuoi verificare ora se sul sito \"" + site + "\" esiste una versione più recente del programma?",
                  "Do you want to verify on \"" + site + "\" the updating  version?",
                  "Vous voulez vérifier sur le site \"" + site + "\" s’il existe une nouvelle version du programme?")))
        OpenDownloadPage();
}

// Uses the viewer for two lists in turn, the second shown after the first is closed: the
// translation rows, then the file names with their count.
void ListTranslationTable() {
    TextViewerParts viewer = Viewer();
    if (!viewer.Form)
        return;
    viewer.Form->SetCaption(std::string());
    vcl::TStrings& lines = viewer.Text->Lines();
    lines.BeginUpdate();
    lines.Clear();
    const LanguageServiceState& language = shared::State().Language;
    // The table is indexed by language first and row second, so TranslationRowCount must not
    // exceed the rows held for any of the three languages. Each line joins the three texts with
    // equals signs.
    for (int row = 0; row < language.TranslationRowCount; ++row) {
        const size_t r = static_cast<size_t>(row);
        lines.Add(language.TranslationTable[0][r] + "=" + language.TranslationTable[1][r] + "=" +
                  language.TranslationTable[2][r]);
    }
    lines.EndUpdate();
    viewer.Form->ShowModal();

    app::ApplicationState& s = app::State();
    lines.BeginUpdate();
    lines.Clear();
    for (const std::string& name : s.Frame.FileList.Names) {
        if (!name.empty())
            lines.Add(name);
    }
    // This is the list's own stored count, not the number of lines added above, so skipped empty
    // names can make the two differ.
    lines.Add(vcl::IntToStr(s.Frame.FileList.Count));
    lines.EndUpdate();
    viewer.Form->ShowModal();
    // The names are discarded only after the second window closes, so a further listing shows just
    // what has been collected since.
    app::ClearFileList(s);
}

}  // namespace app
