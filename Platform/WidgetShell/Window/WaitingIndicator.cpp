/*
 * Covers its parent with a half-transparent veil and a rotating arc. A timer that runs between
 * start and stop advances the angle and asks for a repaint.
 */
#include "WidgetShell/Window/WaitingIndicator.h"

#include <QPainter>

namespace wsk {

namespace {

// 12 degrees every 40 ms makes 30 steps, so one turn takes 1.2 seconds.
constexpr int stepDegrees = 12;
constexpr int stepMs = 40;
constexpr int radius = 22;

} // namespace

WaitingIndicator::WaitingIndicator(QWidget* parent) : QWidget(parent)
{
    // The veil is blended over what lies below, so Qt is told not to fill a background first.
    setAttribute(Qt::WA_NoSystemBackground);
    m_timer.setInterval(stepMs);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + stepDegrees) % 360;
        update();
    });
    hide();
}

void WaitingIndicator::start()
{
    m_timer.start();
    show();
    raise();
}

void WaitingIndicator::stop()
{
    m_timer.stop();
    hide();
}

void WaitingIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor veil = palette().color(QPalette::Window);
    veil.setAlpha(110);
    painter.fillRect(rect(), veil);

    const QRectF circle(width() / 2.0 - radius, height() / 2.0 - radius, 2.0 * radius, 2.0 * radius);
    QPen track(palette().color(QPalette::Mid), 4);
    painter.setPen(track);
    painter.drawEllipse(circle);
    QPen arc(palette().color(QPalette::Highlight), 4, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(arc);
    // Qt counts sixteenths of a degree, anticlockwise.
    painter.drawArc(circle, -m_angle * 16, 100 * 16);
}

} // namespace wsk
