#pragma once
// Online help: one folder of HTML pages per language in the program folder, opened in the browser through
// the launcher.
//
//   <program folder>/help/it/index.html    contents of the Italian help
//   <program folder>/help/it/<topic>.html  one page per topic (context) number, e.g. help/it/34.html
//   <program folder>/help/en/...           English, same names
//   <program folder>/help/fr/...           French, same names
//
// A language whose help is not installed (no index.html) is served by the Italian help; a topic without a page
// of its own shows the contents. With no help at all the caller gets a message to show, in the caller's
// language. Languages: 0 Italian, 1 English, 2 French (anything else counts as Italian).
#include <string>

namespace vcl {

struct HelpResult {
    bool shown = false;
    std::string message;  // what to tell the user when not shown
};

// The help folder that serves the language (without a trailing "/"); empty when no help is installed.
std::string HelpFolder(int language);
// The page that shows the topic; empty when no help is installed.
std::string HelpTopicFile(int topic, int language);

HelpResult ShowHelpTopic(int topic, int language);
HelpResult ShowHelpContents(int language);

std::string MissingHelpMessage(int language);
std::string HelpOpenFailedMessage(int language, const std::string& page);

}  // namespace vcl
