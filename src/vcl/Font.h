#pragma once
// A font as the classic toolkit describes it. The classic Windows font names map to installed fonts with the
// same metrics, so text takes the room the windows were laid out for. The default, the classic 8-point
// "MS Sans Serif", is Liberation Sans at 11 pixels: the windows' pixel layouts were drawn for that face's
// narrow letters, and DejaVu Sans is too wide for them.
#include <functional>
#include <string>

#include "vcl/Colors.h"

class QFont;

namespace vcl {

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

class TFont {
public:
    std::string Name() const { return name_; }
    void SetName(const std::string& name);
    int Size() const { return size_; }  // points
    void SetSize(int points);
    int Height() const;  // pixels at 96 dpi, negative as the classic value
    void SetHeight(int pixels);
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles s);
    void Assign(const TFont& other);

    QFont ToQFont() const;
    static std::string InstalledFamily(const std::string& classicName);

    std::function<void()> OnChange;

private:
    void Changed();
    std::string name_ = "MS Sans Serif";
    int size_ = 8;
    int height_ = -11;  // pixels, negative as the classic value
    TColor color_ = clWindowText;
    TFontStyles style_ = 0;
};

}  // namespace vcl
