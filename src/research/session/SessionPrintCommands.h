#pragma once
// The session window's print items, its instruction items and the edit of the personal-data controller's
// identification ("Diving.rtf"). The paper-form printers, the controller block and the window that edits the
// text lie above the research records: the application installs them in SessionPrintHooks().
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace research {

class Subacqueo;

enum class PaperForms { ResearchForm, DiveCentreForms, FederationForms2005, OldFederationForms };

enum class InstructionTopic { FillingTheForms, ValidatingADive, ComputerAndDopplerFiles, KelInstructions };

struct SessionPrintHooks {
    // The printers, each on the loaded record of the current diver.
    std::function<void(const Subacqueo&)> PrintResearchForm;
    std::function<void(const Subacqueo&)> PrintDiveCentreForms;
    std::function<void(const Subacqueo&)> PrintFederationDiveForms2005;
    std::function<void(const Subacqueo&)> PrintOldFederationDiveForms;
    // The federation printers' layout: on the booklet's pre-printed forms (true) or on white sheets.
    std::function<void(bool preprinted)> SetPreprintedForms;
    // Shows the controller's paragraphs in the text window for editing and gives back what it holds when it
    // closes; the window gets back its own width and font afterwards.
    std::function<std::vector<std::string>(const std::vector<std::string>& paragraphs)> EditControllerText;
    // The controller block the dive-centre declarations print (name, address, telephones, e-mail and web).
    std::function<void(const std::array<std::string, 4>& block)> SetControllerBlock;
};
// Unset members report that no window is installed.
SessionPrintHooks& PrintHooks();

// The key of a diver-list item: its text from the fifth character on (empty for four characters or fewer).
std::string ItemDiverKey(const std::string& item);

// One print item on the selected item of the diver list (`selected` false: nothing is done or shown): its
// preliminary notice or question, the selected diver made current and, for a key, his record handed to the
// printer.
void PrintPaperForms(PaperForms forms, bool selected, const std::string& item);

// The help topic of an instruction item in a language (0 Italian, 1 English, 2 French).
int InstructionHelpTopic(InstructionTopic topic, int language);
// Opens it through the fast help, which turns the fast-help switch off.
void ShowInstructions(InstructionTopic topic);

// The confirmation that names the first four paragraphs.
std::string ControllerConfirmation(const std::vector<std::string>& paragraphs, int language);

// Edits the controller's identification: nothing without "Diving.rtf"; after the question and the instructions
// the text window edits it; fewer than four paragraphs are refused, four or more are confirmed, then the first
// four go into the controller block and every paragraph back into the file. True when it was stored.
bool EditDataController();

}  // namespace research
