#pragma once

#include "WidgetShell/Export.h"
#include "WidgetShell/Objects/Object.h"

#include <QToolButton>

namespace wsk {

/// A large ribbon button. A click by the user, or by `click`, notifies with etClicked.
class BV_WIDGET_SHELL_EXPORT aToolButtonWidget : public QToolButton, public aObject {
    Q_OBJECT

public:
    aToolButtonWidget(UID uid, UID creator, const QIcon& icon, const QString& text);

    QWidget* getWidget() override { return this; }
};

} // namespace wsk
