#pragma once

#include "BVWidgets/Export.h"

#include <QProxyStyle>

class QStyleOptionToolButton;

namespace bv {

/// Draws a ribbon's tool buttons: icon and text at the top, and the arrow of a menu in the middle of the bottom edge.
class BV_WIDGETS_EXPORT TabToolBarButtonProxyStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    void drawLabel(const QStyleOptionToolButton& button, QPainter* painter, const QWidget* widget) const;
};

} // namespace bv
