#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Controls/Action.h"
#include "BVWidgets/Export.h"

#include <QToolButton>

namespace bv {

/// A tool button that is driven by an action of its own, and never takes the focus.
class BV_WIDGETS_EXPORT ToolButton : public QToolButton, public WidgetBase {
    Q_OBJECT

public:
    explicit ToolButton(QWidget* parent = nullptr) : ToolButton(QString(), parent) {}
    explicit ToolButton(const QString& text, QWidget* parent = nullptr) : ToolButton(QIcon(), text, parent) {}
    ToolButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    Action* getAction() const { return m_action; }

private:
    Action* m_action;
};

} // namespace bv
