#include "BVWidgets/Inputs/DoubleSpinBox.h"

#include "BVWidgets/Inputs/NumberLocale.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace bv {

DoubleSpinBox::DoubleSpinBox(double minimum, double maximum, double value, int decimals, QWidget* parent)
    : QDoubleSpinBox(parent)
{
    setLocale(getNumberLocale());
    setRange(minimum, maximum);
    setDecimals(decimals);
    setValue(value);
    connect(this, &DoubleSpinBox::valueChanged, this, [this] { m_change.note(); });
}

void DoubleSpinBox::keyPressEvent(QKeyEvent* event)
{
    m_change.handleKey(*event, [&] {
        const double before = value();
        QDoubleSpinBox::keyPressEvent(event);
        return value() != before;
    });
}

void DoubleSpinBox::focusOutEvent(QFocusEvent* event)
{
    QDoubleSpinBox::focusOutEvent(event);
    m_change.complete();
}

} // namespace bv
