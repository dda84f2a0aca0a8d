#pragma once
// Edits that draw a text wider than themselves shortened: a place composed of five names in a field laid out for
// a short one. The edit's text stays whole; only its drawing changes.
#include <string>

class QLineEdit;

namespace vcl {

class TEdit;

// The editor of every TEdit: a line edit that can shorten its text so.
QLineEdit* NewLineEdit();
// From now on `edit` draws a text wider than itself shortened while it is read-only or not being typed into
// (typed into, it scrolls as any edit). With a `separator` (the "-" between a place's names) the first and the
// last two names stay and the names between give way to "…", the first first; a text still too wide, or one
// without separators, is shortened in its middle.
void ShortenLongText(TEdit& edit, char separator = 0);
// True for the editor of an edit that shortens its text: it shows its text within its box.
bool ShortensLongText(const QLineEdit* edit);
// The text `edit` draws now (its text when it fits or is not shortened).
std::string ShownText(const TEdit& edit);

}  // namespace vcl
