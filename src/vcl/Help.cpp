/*
 * Finds the installed help page for a topic and language, and hands it to the launcher. An empty
 * path means that no help was found: it passes from HelpFolder through HelpTopicFile to Show,
 * which turns it into a message in the chosen language.
 */
#include "vcl/Help.h"

#include <charconv>
#include <filesystem>

#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/KnownFolders.h"
#include "vcl/Launcher.h"

namespace vcl {

namespace {

std::string ProgramFolder() {
    std::string folder;
    return GetKnownFolder(Folder::Program, folder) ? folder : std::string();
}

// The result can index kCodes unchecked: 2 stays 2, while 7 or -1 becomes 0, Italian.
int Language(int language) {
    return language >= 0 && language <= 2 ? language : 0;
}

bool IsFile(const std::string& path) {
    // With an error code, a path that cannot be examined gives false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(NativePath(path), ec);
}

std::string TopicName(int topic) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, topic).ptr;
    return std::string(digits, end) + ".html";
}

HelpResult Show(const std::string& page, int language) {
    if (page.empty())
        return {false, MissingHelpMessage(language)};
    if (!GetLauncher().OpenDocument(page))
        return {false, HelpOpenFailedMessage(language, page)};
    return {true, {}};
}

}  // namespace

std::string HelpFolder(int language) {
    static const char* const kCodes[] = {"it", "en", "fr"};
    std::string program = ProgramFolder();
    if (program.empty())
        return {};
    // Falls back to Italian when the asked language has no index.html. Callers rely on that page
    // being there in the folder returned.
    for (int lang : {Language(language), 0}) {
        std::string folder = program + "/help/" + kCodes[lang];
        if (IsFile(folder + "/index.html"))
            return folder;
    }
    return {};
}

std::string HelpTopicFile(int topic, int language) {
    std::string folder = HelpFolder(language);
    if (folder.empty())
        return {};
    std::string page = folder + "/" + TopicName(topic);
    // A topic without its own page, say 120 with no 120.html, opens the contents.
    return IsFile(page) ? page : folder + "/index.html";
}

HelpResult ShowHelpTopic(int topic, int language) {
    return Show(HelpTopicFile(topic, language), language);
}

HelpResult ShowHelpContents(int language) {
    std::string folder = HelpFolder(language);
    // An empty folder stays empty, or Show would try to open "/index.html" instead of reporting
    // missing help.
    return Show(folder.empty() ? folder : folder + "/index.html", language);
}

std::string MissingHelpMessage(int language) {
    switch (Language(language)) {
        case 1:
            return "The online help of Pelagor is not installed on this computer.";
        case 2:
            return "L'aide en ligne de Pelagor n'est pas installée sur cet ordinateur.";
        default:
            return "La guida in linea di Pelagor non è installata su questo computer.";
    }
}

std::string HelpOpenFailedMessage(int language, const std::string& page) {
    switch (Language(language)) {
        case 1:
            return "It has not been possible to open the online help:\n\n" + page;
        case 2:
            return "Impossible d'ouvrir l'aide en ligne:\n\n" + page;
        default:
            return "Non è stato possibile aprire la guida in linea:\n\n" + page;
    }
}

}  // namespace vcl
