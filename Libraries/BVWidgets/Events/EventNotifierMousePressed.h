#pragma once

#include "BVWidgets/Export.h"

#include <QObject>

namespace bv {

/// An event filter that reports the mouse presses on the objects it is installed on, and lets them pass.
class BV_WIDGETS_EXPORT EventNotifierMousePressed : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void leftMouseButtonPressed();
    void middleMouseButtonPressed();
    void rightMouseButtonPressed();
};

} // namespace bv
