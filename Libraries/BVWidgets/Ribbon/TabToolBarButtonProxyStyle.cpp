/*
 * Paints the ribbon's tool buttons on top of a base style. Of the plain controls only the label is
 * replaced, and of the complex ones only a button with a menu but no separate menu area; the rest
 * goes to QProxyStyle unchanged. Such a menu button is first drawn as if it had no menu, then gets
 * a small arrow over its bottom edge. Metrics and primitives are asked for through proxy(), so a
 * style wrapped around this one can still override them.
 */
#include "BVWidgets/Ribbon/TabToolBarButtonProxyStyle.h"

#include <QPainter>
#include <QStyleOptionToolButton>

namespace bv {

namespace {

QPixmap pixmapOfButton(const QStyleOptionToolButton& button)
{
    QIcon::Mode mode = QIcon::Normal;
    // testFlags needs both bits, so an enabled button shows its active icon only when it is
    // auto-raised and under the mouse.
    if (!button.state.testFlag(QStyle::State_Enabled))
        mode = QIcon::Disabled;
    else if (button.state.testFlags(QStyle::State_MouseOver | QStyle::State_AutoRaise))
        mode = QIcon::Active;
    // boundedTo takes the smaller of each dimension: a 60x20 button with a 32x32 icon size asks
    // for 32x20.
    return button.icon.pixmap(button.rect.size().boundedTo(button.iconSize), mode,
                              button.state.testFlag(QStyle::State_On) ? QIcon::On : QIcon::Off);
}

} // namespace

void TabToolBarButtonProxyStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                             const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (element == CE_ToolButtonLabel && button)
        drawLabel(*button, painter, widget);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}

void TabToolBarButtonProxyStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                    QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (control != CC_ToolButton || !button || !button->features.testFlag(QStyleOptionToolButton::HasMenu) ||
        button->subControls.testFlag(SC_ToolButtonMenu)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }

    // The option is const, so the menu flag is cleared on a copy, which later carries the arrow's
    // rectangle too.
    QStyleOptionToolButton part = *button;
    part.features.setFlag(QStyleOptionToolButton::HasMenu, false);
    QProxyStyle::drawComplexControl(control, &part, painter, widget);

    const int indicator = proxy()->pixelMetric(PM_MenuButtonIndicator, button, widget);
    // An indicator of 12 gives a 6x6 arrow. In a button 40 high with its top at 0, it starts at 40
    // - 12 + 4 = 32 and leaves 2 pixels below.
    const int side = indicator - 6;
    part.rect = QRect(button->rect.center().x() - side / 2 + 1,
                      button->rect.top() + button->rect.height() - indicator + 4, side, side);
    proxy()->drawPrimitive(PE_IndicatorArrowDown, &part, painter, widget);
}

void TabToolBarButtonProxyStyle::drawLabel(const QStyleOptionToolButton& button, QPainter* painter,
                                           const QWidget* widget) const
{
    constexpr int topCentre = Qt::AlignHCenter | Qt::AlignTop;
    QPoint shift;
    if (button.state & (State_Sunken | State_On)) {
        shift = {proxy()->pixelMetric(PM_ButtonShiftHorizontal, &button, widget),
                 proxy()->pixelMetric(PM_ButtonShiftVertical, &button, widget)};
    }
    const auto place = [&](const QRect& area) {
        // Mirrors the area within the button for right-to-left layouts.
        return visualRect(button.direction, button.rect, area.translated(shift));
    };

    const bool hasArrow = button.features.testFlag(QStyleOptionToolButton::Arrow);
    const bool isTextOnly = button.toolButtonStyle == Qt::ToolButtonTextOnly ||
                            (!hasArrow && button.icon.isNull() && !button.text.isEmpty());
    QRect textArea = button.rect;
    if (!isTextOnly) {
        const QPixmap pixmap = pixmapOfButton(button);
        // Device-independent size keeps the layout the same on dense screens: 64 pixels at ratio 2
        // count as 32.
        const QSize iconSize = pixmap.isNull() ? button.iconSize : pixmap.deviceIndependentSize().toSize();
        QRect iconArea = button.rect;
        if (button.toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
            iconArea.setHeight(iconSize.height() + 6);
            // An icon 32 high gets a band of 38; the text starts 37 below the top and ends 2 above
            // the bottom.
            textArea.adjust(0, iconArea.height() - 1, 0, -2);
        } else if (button.toolButtonStyle != Qt::ToolButtonIconOnly) {
            iconArea.setWidth(iconSize.width() + 8);
            textArea.adjust(iconArea.width(), 0, 0, 0);
        }
        if (!hasArrow)
            proxy()->drawItemPixmap(painter, place(iconArea), topCentre, pixmap);
        if (button.toolButtonStyle == Qt::ToolButtonIconOnly)
            return;
    }

    const int mnemonics =
        Qt::TextShowMnemonic | (proxy()->styleHint(SH_UnderlineShortcut, &button, widget) ? 0 : Qt::TextHideMnemonic);
    painter->setFont(button.font);
    proxy()->drawItemText(painter, place(textArea), topCentre | mnemonics, button.palette,
                          button.state.testFlag(State_Enabled), button.text, QPalette::ButtonText);
}

} // namespace bv
