#include "vcl/Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "vcl/Charset.h"
#include "vcl/GlobalState.h"

namespace vcl {

std::string TClipboard::AsText() const {
    // Characters outside the code page (put there by another program) become "?", as in the classic ANSI text.
    return FromQString(QGuiApplication::clipboard()->text());
}

void TClipboard::SetAsText(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}

bool TClipboard::HasFormat(TClipboardFormat format) const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return format == CF_TEXT && data && data->hasText();
}

void TClipboard::Clear() {
    QGuiApplication::clipboard()->clear();
}

TClipboard& Clipboard() {
    static TClipboard clipboard;
    static bool registered = [] {
        RegisterReset([] { Clipboard().Clear(); });
        return true;
    }();
    (void)registered;
    return clipboard;
}

}  // namespace vcl
