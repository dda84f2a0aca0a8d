#pragma once
// The system clipboard, with its text as program text (Windows-1252).
#include <string>

namespace vcl {

enum TClipboardFormat { CF_TEXT = 1 };

class TClipboard {
public:
    std::string AsText() const;
    void SetAsText(const std::string& text);
    bool HasFormat(TClipboardFormat format) const;
    void Clear();
};

// The clipboard the program shares with other applications; a test starts with it empty.
TClipboard& Clipboard();

}  // namespace vcl
