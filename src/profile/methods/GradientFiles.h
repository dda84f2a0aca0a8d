#pragma once
// The gradient factors of a computed profile: the fraction of the critical M-value gradient that each
// compartment of a method has reached at one sample, and the per-method gradient files that the outside workbook
// reads.
#include <string>
#include <vector>

namespace profile {

class Immersione;

// The compartments of method m that the gradients cover.
int GradientCompartmentCount(int m);
// The gradient percentage of compartment c of method m at sample s: over the inspired inert-gas pressure while
// the partial-pressure option is on, over the ambient pressure otherwise.
float GradientFactorPercent(const Immersione& doc, int m, int c, int s);

// "Metodo " + the method number in two digits + ".txt".
std::string MethodGradientFileName(int m);
// The lines of the gradient file of method m: its name, then one line per sample 0 to s with the time in
// minutes and the gradient percentage of each compartment, tab-separated.
std::vector<std::string> MethodGradientFileLines(const Immersione& doc, int m, int s);
// Writes the gradient file of every enabled method into `folder` (with its trailing separator); false when
// one could not be written.
bool WriteMethodGradientFiles(const Immersione& doc, int s, const std::string& folder);
// Whether any of the sixteen gradient files lies in `folder`; deleting removes those that do.
bool AnyMethodGradientFile(const std::string& folder);
void DeleteMethodGradientFiles(const std::string& folder);

}  // namespace profile
