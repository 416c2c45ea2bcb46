/*
 * Draws a wheel of equal segments and turns it so that a requested item stops under the fixed
 * pointer at the top. spinToIndex computes the final angle, and an animation approaches it step by
 * step through setRotationAngle, which repaints and reports a change of the item under the
 * pointer. Angles are clockwise degrees, and segment 0 starts at the top when the angle is 0. The
 * current item is derived from the angle, not stored as the result of a spin.
 */
#include "BVWidgets/Displays/RandomizerWheel.h"

#include <QEasingCurve>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QPropertyAnimation>
#include <Qt>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <utility>

namespace bv {

namespace {

constexpr QColor c_wheelOutline(25, 29, 35);
constexpr QColor c_wheelRim(210, 215, 225);
constexpr QColor c_wheelPointer(245, 190, 65);
constexpr QColor c_wheelSegments[] = {{38, 75, 115}, {48, 91, 137}, {43, 82, 125}, {57, 103, 150}};

double normalizedDegrees(double angle)
{
    // fmod keeps the sign of its input, so -45 becomes 315 only through the added turn.
    const double remainder = std::fmod(angle, 360.0);
    return remainder < 0.0 ? remainder + 360.0 : remainder;
}

} // namespace

// The animation finds setRotationAngle by the property name, so the string must match the
// Q_PROPERTY.
RandomizerWheel::RandomizerWheel(QWidget* parent)
    : QWidget(parent), m_animation(new QPropertyAnimation(this, "rotationAngle", this))
{
    setMinimumSize(300, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_animation->setDuration(4500);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QPropertyAnimation::finished, this, &RandomizerWheel::slotSpinFinished);
}

void RandomizerWheel::addItem(const QString& text, const QVariant& data)
{
    addItem(std::make_unique<RandomizerWheelItem>(text, data));
}

void RandomizerWheel::addItem(std::unique_ptr<RandomizerWheelItem> item)
{
    m_items.push_back(std::move(item));
    update();
}

void RandomizerWheel::addItems(std::vector<std::unique_ptr<RandomizerWheelItem>> items)
{
    for (auto& item : items)
        addItem(std::move(item));
}

void RandomizerWheel::addItems(const std::vector<std::pair<QString, QVariant>>& items)
{
    for (const auto& [text, value] : items)
        addItem(text, value);
}

int RandomizerWheel::getCurrentIndex() const
{
    if (m_items.empty())
        return -1;
    // Turning the wheel forward moves the pointer back over its segments: with 4 items at 100
    // degrees, 260 / 90 gives item 2. The modulo covers a tiny negative angle that rounds up to a
    // full 360.
    return static_cast<int>(normalizedDegrees(-m_rotationAngle) / getSegmentAngle()) % getItemCount();
}

void RandomizerWheel::setRotationAngle(double angle)
{
    m_rotationAngle = angle;
    update();
    if (const int index = getCurrentIndex(); index >= 0 && std::exchange(m_lastIndex, index) != index)
        Q_EMIT currentIndexChanged(index);
}

void RandomizerWheel::spinToIndex(int index)
{
    if (index < 0 || index >= getItemCount())
        return;
    constexpr int fullTurns = 5;
    // The half segment aims at the middle of the item. With 4 items, index 1 and the wheel at 0,
    // -135 becomes 225, so the wheel ends at 5 * 360 + 225 = 2025.
    const double rest = normalizedDegrees(-(index + 0.5) * getSegmentAngle() - m_rotationAngle);
    m_animation->stop();
    m_animation->setStartValue(m_rotationAngle);
    m_animation->setEndValue(m_rotationAngle + fullTurns * 360.0 + rest);
    m_animation->start();
}

void RandomizerWheel::slotSpinFinished()
{
    if (const int index = getCurrentIndex(); index >= 0)
        Q_EMIT spinFinished(m_items[index].get());
}

void RandomizerWheel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(rect(), palette().window());
    if (m_items.empty()) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(rect(), Qt::AlignCenter, "No options");
        return;
    }

    const double size = std::min(width(), height());
    const double radius = 0.43 * size;
    QFont labelFont = font();
    labelFont.setWeight(QFont::Bold);
    labelFont.setPixelSize(std::clamp(static_cast<int>(0.027 * size), 9, 14));
    painter.setFont(labelFont);
    painter.translate(QRectF(rect()).center());

    for (int index = 0; index < getItemCount(); ++index)
        paintSegment(painter, index, radius);
    // paintSegment restores the painter, so no brush is set here and the circle leaves the
    // segments visible.
    painter.setPen(QPen(c_wheelRim, 2));
    painter.drawEllipse(QPointF(), radius, radius);

    const double pointer = 0.045 * size;
    // The base lies 0.43 + 0.0675 = 0.4975 of the size above the centre, just inside the widget.
    const double base = -radius - 1.5 * pointer;
    painter.setPen(QPen(c_wheelOutline, 1.5));
    painter.setBrush(c_wheelPointer);
    painter.drawPolygon(QPolygonF({{0.0, -radius + 0.15 * pointer}, {-pointer, base}, {pointer, base}}));
}

void RandomizerWheel::paintSegment(QPainter& painter, int index, double radius) const
{
    constexpr int arcSteps = 12;
    const double span = getSegmentAngle();
    // An angle of 0 points to the right, so the -90 puts the start of segment 0 at the top.
    const double start = index * span - 90.0;
    QPolygonF outline({QPointF()});
    for (int step = 0; step <= arcSteps; ++step) {
        const double angle = qDegreesToRadians(start + step * span / arcSteps);
        outline << radius * QPointF(qCos(angle), qSin(angle));
    }

    painter.save();
    painter.rotate(m_rotationAngle);
    painter.setPen(QPen(c_wheelOutline, 1.5));
    painter.setBrush(c_wheelSegments[index % std::ssize(c_wheelSegments)]);
    painter.drawPolygon(outline);

    const double middle = normalizedDegrees(start + span / 2);
    painter.rotate(middle);
    // With its width of 0.58 the label covers 0.27 to 0.85 of the radius.
    painter.translate(0.56 * radius, 0.0);
    // Whether a label would stand on its head depends on where it is on the screen, which the wheel's own
    // turn decides as much as the segment's place on the wheel.
    if (const double shown = normalizedDegrees(m_rotationAngle + middle); shown > 90.0 && shown < 270.0)
        painter.rotate(180.0);
    QRectF label(0.0, 0.0, 0.58 * radius, std::max(0.35 * radius, 18.0));
    label.moveCenter({});
    painter.setPen(Qt::white);
    painter.drawText(label, Qt::AlignCenter | Qt::TextWordWrap, m_items[index]->getText());
    painter.restore();
}

} // namespace bv
