/*
 * Filters the events of the whole application through a bit set of chosen types, and lets them all
 * pass.
 */
#include "BVWidgets/Events/GlobalEventLogger.h"

#include "BVCore/Logging/Log.h"

#include <QCoreApplication>
#include <QDebug>

#include <atomic>

namespace bv {

GlobalEventLogger::GlobalEventLogger(std::initializer_list<QEvent::Type> types) : QObject(QCoreApplication::instance())
{
    for (const QEvent::Type type : types) {
        // The set has bits only below QEvent::User; user events need none, as they are logged
        // anyway.
        if (type < QEvent::User)
            m_logged.set(type);
    }
}

void GlobalEventLogger::install(std::initializer_list<QEvent::Type> types)
{
    static std::atomic_bool installed;
    if (installed.exchange(true))
        BV_LOG_ERROR("GlobalEventLogger is already installed.");
    else
        QCoreApplication::instance()->installEventFilter(new GlobalEventLogger(types));
}

bool GlobalEventLogger::eventFilter(QObject* /*watched*/, QEvent* event)
{
    // Keeps the index in range: type 1005 becomes 1000, which is QEvent::User, and is logged under
    // that name.
    const QEvent::Type type = std::min(event->type(), QEvent::User);
    if (type == QEvent::User || m_logged[type])
        BV_LOG_TEST("[BV][DBG][GLOBALEVENTS] " + QDebug::toString(type).toStdString());
    return false;
}

} // namespace bv
