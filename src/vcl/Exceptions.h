#pragma once
// The platform's exceptions. Messages are Windows-1252 text, shown by the layer's standard error box.
#include <stdexcept>
#include <string>

namespace vcl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// Raised by the text-to-number and date routines on text they cannot convert.
class ConvertError : public Exception {
public:
    using Exception::Exception;
};

// Raised by a line list on an index out of range or a refused duplicate.
class StringListError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace vcl
