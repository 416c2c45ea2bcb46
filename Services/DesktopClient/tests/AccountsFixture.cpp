/*
 * Redirects the user-level files of QSettings, in native and INI format, into a scratch folder
 * that the fixture owns.
 */
#include "AccountsFixture.h"

#include <QSettings>
#include <cstdlib>

AccountsTest::AccountsTest()
{
    const QString folder = QString::fromStdString(m_configuration.getPath().string());
    setenv("XDG_CONFIG_HOME", folder.toUtf8().constData(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}
