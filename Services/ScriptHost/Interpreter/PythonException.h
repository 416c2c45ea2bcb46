#pragma once

#include <stdexcept>
#include <string>

namespace bv::scripthost {

/// The text of the interpreter's pending error, which it takes and clears. Needs the interpreter lock.
///
/// The text is the prefix, then "Python exception type <type> was thrown: <value>"; the prefix alone when no error
/// was pending.
class PythonException : public std::runtime_error {
public:
    PythonException() : PythonException(std::string()) {}
    explicit PythonException(const std::string& prefix) : std::runtime_error(describePendingError(prefix)) {}

private:
    static std::string describePendingError(const std::string& prefix);
};

/// Holds the interpreter lock while it lives; any thread may make one.
class GilLock {
public:
    GilLock();
    ~GilLock();
    GilLock(const GilLock&) = delete;
    GilLock& operator=(const GilLock&) = delete;

private:
    int m_state;
};

} // namespace bv::scripthost
