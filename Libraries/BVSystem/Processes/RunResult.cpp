/*
 * Records a failure so that it can never read as success, and composes the message when asked.
 */
#include "BVSystem/Processes/RunResult.h"

namespace bv {
namespace {

std::string joinLines(const std::string& first, const std::string& second)
{
    return first.empty() ? second : first + "\n" + second;
}

} // namespace

void RunResult::setAsError(unsigned int code)
{
    if (code == successCode)
        m_successAsError = true;
    m_errorCode = code == successCode ? genericErrorCode : code;
}

void RunResult::addToErrorMessage(const std::string& text)
{
    m_errorMessage = joinLines(m_errorMessage, text);
}

std::string RunResult::getErrorMessage() const
{
    // The note goes into the returned copy only, so asking twice does not repeat it.
    if (!m_successAsError)
        return m_errorMessage;
    return joinLines(m_errorMessage, "Original error code was 0 (success), but it was logged as error.");
}

} // namespace bv
