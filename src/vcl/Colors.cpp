/*
 * Converts colours both ways between TColor, red in the low byte, and QColor.
 */
#include "vcl/Colors.h"

#include <QColor>

namespace vcl {

QColor ToQColor(TColor c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

TColor FromQColor(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

}  // namespace vcl
