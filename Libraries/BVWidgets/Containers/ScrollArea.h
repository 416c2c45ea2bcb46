#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QScrollArea>
#include <Qt>

namespace bv {

/// Resizes its content with itself, and at first scrolls horizontally only.
class BV_WIDGETS_EXPORT ScrollArea : public QScrollArea, public WidgetBase {
    Q_OBJECT

public:
    explicit ScrollArea(QWidget* parent = nullptr) : QScrollArea(parent)
    {
        setWidgetResizable(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }
};

} // namespace bv
