#pragma once

#include "BVSystem/Export.h"

#include <string>

namespace bv {

/// The result of a system operation that fails without throwing. Only the code decides success and equality.
class BV_SYSTEM_EXPORT RunResult {
public:
    static constexpr unsigned int successCode = 0;
    static constexpr unsigned int genericErrorCode = 1;

    bool isOk() const { return m_errorCode == successCode; }

    /// The code is usually an `errno` value. A code of 0 becomes genericErrorCode, and the message then says so.
    void setAsError(unsigned int code);
    unsigned int getErrorCode() const { return m_errorCode; }

    void setErrorMessage(const std::string& message) { m_errorMessage = message; }
    /// Appends the text as a further line.
    void addToErrorMessage(const std::string& text);
    std::string getErrorMessage() const;

    bool operator==(const RunResult& other) const { return m_errorCode == other.m_errorCode; }

private:
    std::string m_errorMessage;
    unsigned int m_errorCode = successCode;
    bool m_successAsError = false;
};

} // namespace bv
