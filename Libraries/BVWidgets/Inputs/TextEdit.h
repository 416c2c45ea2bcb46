/*
 * A QTextEdit whose tab stops are four spaces wide, measured in the font it has when constructed.
 */
#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QTextEdit>

namespace bv {

class BV_WIDGETS_EXPORT TextEdit : public QTextEdit, public WidgetBase {
    Q_OBJECT

public:
    explicit TextEdit(QWidget* parent = nullptr) : QTextEdit(parent)
    {
        setTabStopDistance(4 * fontMetrics().horizontalAdvance(' '));
    }

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }
};

} // namespace bv
