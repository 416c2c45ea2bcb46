#pragma once

#include "BVWidgets/Controls/LineEdit.h"
#include "WidgetShell/Export.h"
#include "WidgetShell/Objects/Object.h"

class QLabel;

namespace wsk {

/// A line edit. Only the user's edits notify (etTextChanged).
class BV_WIDGET_SHELL_EXPORT aLineEditWidget : public bv::LineEdit, public aObject {
    Q_OBJECT

public:
    aLineEditWidget(UID uid, UID creator, const QString& text);

    QWidget* getWidget() override { return this; }

    void setErrorState(bool error);
};

/// A line edit with a label in front of it.
class BV_WIDGET_SHELL_EXPORT aNiceLineEditWidget : public QWidget, public aObject {
    Q_OBJECT

public:
    aNiceLineEditWidget(UID uid, UID creator, const QString& label, const QString& text);

    QWidget* getWidget() override { return this; }

    QString text() const;
    /// Does not notify.
    void setText(const QString& text);
    void setErrorState(bool error);

    QLabel* getLabel() const { return m_label; }
    bv::LineEdit* getLineEdit() const { return m_edit; }

private:
    QLabel* m_label;
    bv::LineEdit* m_edit;
};

} // namespace wsk
