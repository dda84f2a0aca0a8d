/*
 * Turns staged text into a float, swallowing only a vcl::ConvertError and giving 0 for it.
 */
#include "import/divelog/StagedNumber.h"

#include "common/NumberConversion.h"
#include "vcl/Exceptions.h"

using namespace common;

namespace imports {

float StagedFloat(const std::string& text) {
    try {
        return TextToFloat(text);
    } catch (const vcl::ConvertError&) {
        return 0;
    }
}

}  // namespace imports
