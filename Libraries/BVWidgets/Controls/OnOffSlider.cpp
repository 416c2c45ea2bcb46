/*
 * Draws an on/off switch and animates its knob. setChecked changes the state at once and starts
 * the animation, which writes knobPos through the property system; each write asks for a repaint.
 */
#include "BVWidgets/Controls/OnOffSlider.h"

#include "BVGui/Style/ColorStyleValueEntry.h"
#include "BVWidgets/Style/CurrentBrush.h"

#include <QEasingCurve>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPropertyAnimation>
#include <Qt>
#include <algorithm>
#include <utility>

namespace bv {

OnOffSlider::OnOffSlider(QWidget* parent) : QWidget(parent), m_animation(new QPropertyAnimation(this, "knobPos", this))
{
    m_animation->setDuration(150);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

void OnOffSlider::setChecked(bool checked)
{
    // Setting the current state again neither restarts the slide nor emits toggled.
    if (std::exchange(m_checked, checked) == checked)
        return;
    m_animation->stop();
    // Starts from where the knob is now, so a switch reversed at 0.4 slides back from 0.4 without
    // a jump.
    m_animation->setStartValue(m_knobPos);
    m_animation->setEndValue(checked ? 1.0 : 0.0);
    m_animation->start();
    Q_EMIT toggled(checked);
}

void OnOffSlider::setShowLabels(bool show)
{
    m_showLabels = show;
    update();
}

void OnOffSlider::setKnobPos(double position)
{
    m_knobPos = position;
    update();
}

void OnOffSlider::paintEvent(QPaintEvent* /*event*/)
{
    using enum ColorStyleValueEntry;
    const double w = width();
    // At the hinted 40x18 the margin is 1.44 and the diameter 15.12, so the knob's left edge
    // travels from 1.44 to 23.44.
    const double h = height();
    const double margin = 0.08 * h;
    const double diameter = h - 2 * margin;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(currentBrush(BorderColor), 1));
    painter.setBrush(currentBrush(m_checked ? SuccessForeground : ErrorForeground));
    painter.drawRoundedRect(QRectF(0, 0, w, h), h / 2, h / 2);

    if (m_showLabels) {
        QFont labelFont = font();
        labelFont.setWeight(QFont::Bold);
        // Qt needs a pixel size above zero, hence the lower limit for a very flat widget.
        labelFont.setPixelSize(std::max(static_cast<int>(0.45 * h), 1));
        painter.setFont(labelFont);
        painter.drawText(QRectF(0, 0, w / 2, h), Qt::AlignCenter, "O");
        painter.drawText(QRectF(w / 2, 0, w / 2, h), Qt::AlignCenter, "I");
    }

    // Painted after the labels, so the knob covers whatever lies beneath it. WA_Hover brings the
    // repaint when the mouse enters or leaves.
    painter.setBrush(currentBrush(underMouse() ? WidgetHoverBackground : InputBackground));
    painter.drawEllipse(QRectF((w - h) * m_knobPos + margin, margin, diameter, diameter));
}

} // namespace bv
