/*
 * Joins QSlider with WidgetBase; without an orientation the slider is horizontal. It has no
 * Q_OBJECT, so its meta-object is that of QSlider.
 */
#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QSlider>
#include <Qt>

namespace bv {

class BV_WIDGETS_EXPORT Slider : public QSlider, public WidgetBase {
public:
    explicit Slider(QWidget* parent = nullptr) : QSlider(Qt::Horizontal, parent) {}
    explicit Slider(Qt::Orientation orientation, QWidget* parent = nullptr) : QSlider(orientation, parent) {}

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }
};

} // namespace bv
