/*
 * Keeps one reporter in force and routes findings to it, an empty one meaning the default box.
 * Scoped reporters swap themselves in and put the previous one back, so they must end in the
 * reverse order of their creation.
 */
#include "common/Reporter.h"

#include <algorithm>
#include <utility>

#include "vcl/GlobalState.h"

namespace common {

namespace {

// Empty: the default box.
Reporter& Current() {
    static Reporter reporter;
    return reporter;
}

const bool kResetRegistered = [] {
    vcl::RegisterReset([] { Current() = nullptr; });
    return true;
}();

}  // namespace

Finding MakeFinding(FindingKind kind, Text3 text) {
    return Finding{std::move(text), kind};
}

Finding MakeFinding(FindingKind kind, const std::string& sameInEveryLanguage) {
    return Finding{Text3{sameInEveryLanguage, sameInEveryLanguage, sameInEveryLanguage}, kind};
}

void ShowFinding(const Finding& finding) {
    const Text3& t = finding.Text;
    if (t.It == t.En && t.En == t.Fr)
        ShowInformation(t.It);
    else
        ShowInformation(Slots(t));
}

void Report(const Finding& finding) {
    if (Current())
        Current()(finding);
    else
        ShowFinding(finding);
}

ScopedReporter::ScopedReporter(Reporter reporter) : previous_(std::exchange(Current(), std::move(reporter))) {}

ScopedReporter::~ScopedReporter() {
    Current() = std::move(previous_);
}

CollectedFindings::CollectedFindings() : scope_([this](const Finding& f) { findings_.push_back(f); }) {}

// The member order matters: outer_ copies the reporter in force before scope_ replaces it.
// Otherwise outer_ would be this same lambda, which would drop the finding as already told.
DistinctFindings::DistinctFindings()
    : outer_(Current()), scope_([this](const Finding& f) {
          if (std::find(told_.begin(), told_.end(), f.Text) != told_.end())
              return;
          // Recorded before it is handed on, so the same text reported meanwhile is dropped too.
          told_.push_back(f.Text);
          if (outer_)
              outer_(f);
          else
              ShowFinding(f);
      }) {}

}  // namespace common
