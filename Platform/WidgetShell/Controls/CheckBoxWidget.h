#pragma once

#include "WidgetShell/Export.h"
#include "WidgetShell/Objects/Object.h"

#include <QCheckBox>

namespace wsk {

/// A check box. Only the user's toggles notify (etClicked); a value set through the interface does not.
class BV_WIDGET_SHELL_EXPORT aCheckBoxWidget : public QCheckBox, public aObject {
    Q_OBJECT

public:
    aCheckBoxWidget(UID uid, UID creator, const QString& text, bool checked);

    QWidget* getWidget() override { return this; }
};

} // namespace wsk
