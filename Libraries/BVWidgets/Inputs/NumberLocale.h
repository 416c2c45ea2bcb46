#pragma once

#include <QLocale>

namespace bv {

/// Numbers are written with a period whatever the user's language, and "1,5" is refused instead of read as 15.
inline QLocale getNumberLocale()
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace bv
