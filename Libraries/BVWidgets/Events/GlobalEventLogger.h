#pragma once

#include "BVWidgets/Export.h"

#include <QEvent>
#include <QObject>

#include <bitset>

namespace bv {

/// An aid for developers: logs, with the test flag, the chosen and all user-defined events of the application.
class BV_WIDGETS_EXPORT GlobalEventLogger : public QObject {
    Q_OBJECT

public:
    /// Works once in a process.
    static void install(std::initializer_list<QEvent::Type> types);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GlobalEventLogger(std::initializer_list<QEvent::Type> types);

    std::bitset<QEvent::User> m_logged;
};

} // namespace bv
