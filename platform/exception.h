#pragma once

#include <exception>
#include <string>

namespace vavavad {

// The run-time library's error classes. Plain C++ on purpose: the value engine throws
// them and must not depend on the toolkit.
class Exception : public std::exception {
public:
    explicit Exception(std::string message = {}) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }
    const std::string& Message() const noexcept { return m_message; }

private:
    std::string m_message;
};

// A text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A number that is well formed but too large for a double.
class EOverflow : public Exception {
public:
    using Exception::Exception;
};

} // namespace vavavad
