/*
 * Splits the environment value at its last colon and gives no entry when the host part is empty or
 * the rest is no integer.
 */
#include "DesktopClient/Accounts/LocalBackEnd.h"

#include <QString>
#include <cstdlib>

std::optional<LogInHSSEntry> getLocalBackEnd()
{
    const char* address = std::getenv("BRAVINE_LOCAL_HUB");
    const QString text = address ? QString(address) : QString();
    const qsizetype colon = text.lastIndexOf(':');
    bool isNumber = false;
    if (colon <= 0 || (text.mid(colon + 1).toInt(&isNumber), !isNumber))
        return std::nullopt;
    return LogInHSSEntry("Local", text.left(colon), text.mid(colon + 1));
}
