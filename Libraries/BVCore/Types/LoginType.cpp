/*
 * Translates login types to texts and back through one table. A failed lookup is logged and then
 * thrown with the same message.
 */
#include "BVCore/Types/LoginType.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EnumTexts.h"
#include "BVSystem/Exceptions/Exception.h"

namespace bv {

namespace {

// A new enumerator needs an entry here; without one, toString throws for it.
constexpr auto loginTypeTexts = makeEnumTexts<LoginType>({
    {LoginType::UsernamePassword, "Username/Password"},
    {LoginType::SingleSignOn, "Single Sign-on"},
});

} // namespace

std::string toString(LoginType type)
{
    if (const auto text = loginTypeTexts.findText(type))
        return std::string(*text);
    // The number is shown because a value missing from the table has no text.
    const std::string message = "Unknown LoginType (" + std::to_string(static_cast<int>(type)) + ")";
    BV_LOG_ERROR(message);
    throw InvalidArgumentException(message);
}

LoginType stringToLoginType(const std::string& text)
{
    if (const auto type = loginTypeTexts.findValue(text))
        return *type;
    const std::string message = "Unknown LoginType string \"" + text + "\".";
    BV_LOG_ERROR(message);
    throw InvalidTypeException(message);
}

} // namespace bv
