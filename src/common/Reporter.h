#pragma once
// How a service tells of a refused input or a failed operation. It hands a finding to the reporter in force:
// by default the three-language information box, exactly as the program has always shown it; inside a
// ScopedReporter, whatever that one does (collect the findings of a bulk import, for example). Parsers and
// computations report only through here and never open a box themselves.
#include <functional>
#include <string>
#include <vector>

#include "common/Language.h"

namespace common {

enum class FindingKind {
    RefusedInput,     // a field or text that cannot be read
    FailedOperation,  // a copy or check that did not succeed
    Notice,           // what the user is told of a step that went as it should
};

struct Finding {
    Text3 Text;
    FindingKind Kind = FindingKind::RefusedInput;
};

using Reporter = std::function<void(const Finding&)>;

// A finding in the three languages, or one text shown alike in every language.
Finding MakeFinding(FindingKind kind, Text3 text);
Finding MakeFinding(FindingKind kind, const std::string& sameInEveryLanguage);

// Hands the finding to the innermost scoped reporter, or to the default one.
void Report(const Finding& finding);
// The default: an information box in the current language. A three-language text also fills LanguageSlots,
// as every three-language message does; a text the same in every language is shown as it is.
void ShowFinding(const Finding& finding);

// While it lives, findings go to `reporter` instead; the one in force before comes back at its end.
class ScopedReporter {
public:
    explicit ScopedReporter(Reporter reporter);
    ~ScopedReporter();
    ScopedReporter(const ScopedReporter&) = delete;
    ScopedReporter& operator=(const ScopedReporter&) = delete;

private:
    Reporter previous_;
};

// A scoped reporter that keeps every finding, in order, and shows nothing.
class CollectedFindings {
public:
    CollectedFindings();
    const std::vector<Finding>& Findings() const { return findings_; }

private:
    std::vector<Finding> findings_;
    ScopedReporter scope_;
};

// While it lives, a finding whose text was already handed on in its time is dropped, every other one goes to the
// reporter in force before it: a closing that meets the same refused list entry on each of its roads tells it once.
class DistinctFindings {
public:
    DistinctFindings();

private:
    std::vector<Text3> told_;
    Reporter outer_;
    ScopedReporter scope_;
};

}  // namespace common
