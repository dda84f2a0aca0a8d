#include "common/NumberConversion.h"

#include "common/Reporter.h"
#include "vcl/Charset.h"
#include "vcl/Exceptions.h"
#include "vcl/SysUtils.h"

namespace common {

namespace {

bool IsIntegerChar(char c) {
    return c == ' ' || c == '-' || vcl::IsDigit(c);
}

bool IsFloatChar(char c) {
    return vcl::IsDigit(c) || c == '-' || c == ',' || c == '.';
}

// Steps shared by the float readers: the text with the system's separator as its mark, ready for the
// platform's conversion, or nothing when a finding has already been reported.
bool PrepareFloatText(std::string& text, const char* kind) {
    while (text.size() > 1 && text[0] == ' ')
        text.erase(0, 1);
    const char separator = HalfTextSeparator();
    if (separator == 0) {
        Report(MakeFinding(FindingKind::RefusedInput, "Unknown system separator"));
        return false;
    }
    // The last character is left to the conversion, which allows a trailing blank.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (!IsFloatChar(text[i])) {
            Report(MakeFinding(FindingKind::RefusedInput, ">" + text + "< it is not a valid " + kind + " number"));
            return false;
        }
    }
    size_t mark = text.find(',');
    if (mark == std::string::npos)
        mark = text.find('.');
    if (mark != std::string::npos)
        text[mark] = separator;
    return true;
}

}  // namespace

char HalfTextSeparator() {
    // The float text of one half is "0", the separator in force and "5": asked directly, as every number read
    // asks it.
    const char separator = vcl::DecimalSeparator();
    return separator == '.' || separator == ',' ? separator : 0;
}

bool IsIntegerText(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (!IsIntegerChar(c))
            return false;
    }
    return true;
}

int TextToInt(const std::string& text, const std::string& context) {
    if (text.empty())
        return 0;
    for (char c : text) {
        if (!IsIntegerChar(c)) {
            const std::string refused(1, c);
            Report(MakeFinding(
                FindingKind::RefusedInput,
                Text3{"La stringa " + text + " non rappresenta un numero intero valido(>" + refused + "<).\n" + context,
                      "The character string " + text + " does not represent entire number valid(>" + refused + "<).\n" +
                          context,
                      "La ligne " + text + " ne repr\xE9sente pas un entier valide(>" + refused + "<).\n" + context}));
            return 0;
        }
    }
    return vcl::StrToInt(text);
}

int StoredTextToInt(const std::string& text, const std::string& context) {
    int value = 0;
    if (text.empty() || !IsIntegerText(text) || vcl::TryStrToInt(text, value))
        return TextToInt(text, context);
    Report(MakeFinding(FindingKind::RefusedInput,
                       Text3{"La stringa " + text + " non rappresenta un numero intero valido.\n" + context,
                             "The character string " + text + " does not represent entire number valid.\n" + context,
                             "La ligne " + text + " ne repr\xE9sente pas un entier valide.\n" + context}));
    return 0;
}

float TextToFloat(const std::string& text) {
    std::string converted = text;
    if (!PrepareFloatText(converted, "float"))
        return 0;
    float value = 0;
    // Read straight to single precision; a value beyond a float's range is refused as unreadable.
    if (!vcl::TryStrToFloat(converted, value))
        throw vcl::ConvertError("'" + converted + "' is not a valid floating point value");
    return value;
}

float StoredTextToFloat(const std::string& text) {
    try {
        return TextToFloat(text);
    } catch (const vcl::ConvertError&) {
        Report(MakeFinding(FindingKind::RefusedInput, ">" + text + "< it is not a valid float number"));
        return 0;
    }
}

double TextToDouble(const std::string& text) {
    std::string converted = text;
    if (!PrepareFloatText(converted, "double"))
        return 0;
    return vcl::StrToFloat(converted);
}

}  // namespace common
