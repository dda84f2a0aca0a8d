#include "vcl/Font.h"

#include <QFont>
#include <QString>
#include <cmath>

#include "vcl/Charset.h"

namespace vcl {

std::string TFont::InstalledFamily(const std::string& classicName) {
    struct Mapping {
        const char* classic;
        const char* installed;
    };
    static const Mapping mappings[] = {
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
        {"MS Sans Serif", "Liberation Sans"},
        // A narrow serif face: left to the system's default it becomes a wide sans, and captions laid out for it
        // run together.
        {"MS Serif", "Liberation Serif"},
        {"Tahoma", "DejaVu Sans"},
        {"Verdana", "DejaVu Sans"},
        {"Segoe UI", "DejaVu Sans"},
        {"Courier", "Liberation Mono"},
    };
    for (const auto& m : mappings) {
        if (AnsiSameText(classicName, m.classic))
            return m.installed;
    }
    return classicName;
}

void TFont::Changed() {
    if (OnChange)
        OnChange();
}

void TFont::SetName(const std::string& name) {
    name_ = name;
    Changed();
}

void TFont::SetSize(int points) {
    size_ = points;
    height_ = -static_cast<int>(std::lround(points * 96.0 / 72.0));
    Changed();
}

int TFont::Height() const {
    return height_;
}

// The height is kept as given: 10 and 11 pixels are both "8 points", and a window that asks for 10 gets 10.
void TFont::SetHeight(int pixels) {
    size_ = static_cast<int>(std::lround(std::abs(pixels) * 72.0 / 96.0));
    height_ = -std::abs(pixels);
    Changed();
}

void TFont::SetColor(TColor c) {
    color_ = c;
    Changed();
}

void TFont::SetStyle(TFontStyles s) {
    style_ = s;
    Changed();
}

void TFont::Assign(const TFont& other) {
    name_ = other.name_;
    size_ = other.size_;
    height_ = other.height_;
    color_ = other.color_;
    style_ = other.style_;
    Changed();
}

QFont TFont::ToQFont() const {
    // Nearly every control starts with the default font and a window's controls share theirs: the last font
    // made is handed out again (a QFont is shared, so a copy is cheap).
    struct Made {
        std::string name;
        int height = 0;
        TFontStyles style = 0;
        QFont font;
        bool made = false;
    };
    // Kept for the whole run (never destroyed, so no font outlives the application at exit).
    static Made& last = *new Made;
    if (last.made && last.height == height_ && last.style == style_ && last.name == name_)
        return last.font;
    QFont f(ToQString(InstalledFamily(name_)));
    // Sizes are given in pixels at 96 dpi so that a point size covers the same pixels on every screen.
    f.setPixelSize(std::max(1, std::abs(height_)));
    f.setBold(style_ & fsBold);
    f.setItalic(style_ & fsItalic);
    f.setUnderline(style_ & fsUnderline);
    f.setStrikeOut(style_ & fsStrikeOut);
    last = Made{name_, height_, style_, f, true};
    return f;
}

}  // namespace vcl
