#pragma once
// Rich-text files as the program uses them: lists of paragraphs of Windows-1252 text. Reading keeps the text
// and drops formatting (fonts, colours, sizes, bold and italic); writing makes a plain document with one font
// that any rich-text reader opens.
//
// Reading: \par ends a paragraph and so does \line (a line break within a paragraph becomes a paragraph of its
// own, so a document written with Shift+Enter still gives one entry per visible line); \'hh is a Windows-1252
// byte (whatever code page the document names: the program's own files are Windows-1252), \uN a Unicode character
// (signed 16-bit, with its \ucN fallback skipped) mapped to Windows-1252 or "?"; \tab is a tab. Font, colour and style
// tables, document information, pictures, fields' instructions and every
// \* destination are skipped. Text after the last \par is a paragraph of its own when not empty.
#include <string>
#include <string_view>

#include "vcl/StringList.h"

namespace vcl {

// The one font of a written document. Size in half points, as RTF counts (20 = 10 pt).
struct RtfFont {
    std::string name = "Arial";
    int halfPoints = 20;
};

// True when the bytes are a rich-text document ("{\rtf" at the start).
bool IsRtf(std::string_view bytes);

// Replaces the list's lines with the document's paragraphs.
void RtfToLines(std::string_view rtf, TStrings& paragraphs);
// The document's paragraphs, each followed by CRLF.
std::string RtfToPlain(std::string_view rtf);

// A rich-text document with one paragraph per line: 7-bit text, bytes from 0x80 written as \'hh, a line
// break inside a line written as a paragraph end.
std::string PlainToRtf(const TStrings& paragraphs, const RtfFont& font = {});

// As a rich-edit control loads a file: a rich-text document gives its paragraphs, any other file its lines of
// plain text. False (and the list untouched) when the file cannot be read.
bool LoadRtfFile(std::string_view path, TStrings& paragraphs);
// Written whole through the atomic save.
bool SaveRtfFile(std::string_view path, const TStrings& paragraphs, const RtfFont& font = {});

}  // namespace vcl
