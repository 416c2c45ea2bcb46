#pragma once

#include "BVCore/Color/Color.h"
#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QFrame>

namespace bv {

/// A square swatch of one colour.
class BV_WIDGETS_EXPORT ColorPreviewBox : public QFrame, public WidgetBase {
public:
    explicit ColorPreviewBox(QWidget* parent = nullptr) : ColorPreviewBox(QColor(), parent) {}
    explicit ColorPreviewBox(const QColor& color, QWidget* parent = nullptr);
    explicit ColorPreviewBox(const Color& color, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    void setColor(const Color& color);

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

} // namespace bv
