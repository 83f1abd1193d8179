#pragma once
// The library's exception classes. An Exception that escapes a handler of a person's gesture is
// shown in the exception box by the application object.

#include <stdexcept>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}
    const std::string& Message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// A file that cannot be created: "Cannot create file %s".
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& fileName) : Exception("Cannot create file " + fileName) {}
};

// A file that cannot be opened: "Cannot open file %s".
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& fileName) : Exception("Cannot open file " + fileName) {}
};

// A profile write that failed: "Unable to write to %s".
class EIniFileException : public Exception {
public:
    explicit EIniFileException(const std::string& fileName) : Exception("Unable to write to " + fileName) {}
};

class ETreeViewError : public Exception {
public:
    using Exception::Exception;
};

// A registry value of the wrong type: "Invalid data type for '%s'".
class ERegistryException : public Exception {
public:
    using Exception::Exception;
    static ERegistryException InvalidDataType(const std::string& name) {
        return ERegistryException("Invalid data type for '" + name + "'");
    }
};

class EStringListError : public Exception {
public:
    using Exception::Exception;
};

// The text the exception box shows: the message, with a full stop appended when its last
// character comes after the full stop in character order (as letters and digits do).
std::string ExceptionBoxText(const std::string& message);
