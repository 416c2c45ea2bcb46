/*
 * Stores the message behind the base of the exception classes and returns it from what().
 */
#include "BVSystem/Exceptions/Exception.h"

namespace bv {

GeneralException::GeneralException(std::string message)
    : m_message(std::make_shared<const std::string>(std::move(message)))
{}

const char* GeneralException::what() const noexcept
{
    // A moved-from exception holds a null pointer, which must not be dereferenced.
    return m_message ? m_message->c_str() : "";
}

} // namespace bv
