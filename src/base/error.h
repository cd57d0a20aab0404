#pragma once
// The one exception family of the core. Each boundary (HTTP handler, GUI
// action, command line) turns these into its own form in one place.

#include <stdexcept>
#include <string>

namespace zerol {

// Any failure the core reports by exception; what() is a message for users.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that should have been a number or a Boolean, a bad format string or
// argument list: the platform's conversion error.
class ConvertError : public Error {
public:
    using Error::Error;
};

// A stream or packet that ends early or is not what it claims to be.
class ReadError : public Error {
public:
    using Error::Error;
};

} // namespace zerol
