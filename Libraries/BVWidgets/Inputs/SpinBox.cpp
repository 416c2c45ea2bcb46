#include "BVWidgets/Inputs/SpinBox.h"

#include "BVWidgets/Inputs/NumberLocale.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace bv {

SpinBox::SpinBox(QWidget* parent) : QSpinBox(parent)
{
    setLocale(getNumberLocale());
    connect(this, &SpinBox::valueChanged, this, [this] { m_change.note(); });
}

SpinBox::SpinBox(int minimum, int maximum, int value, QWidget* parent) : SpinBox(parent)
{
    setRange(minimum, maximum);
    setValue(value);
}

void SpinBox::keyPressEvent(QKeyEvent* event)
{
    m_change.handleKey(*event, [&] {
        const int before = value();
        QSpinBox::keyPressEvent(event);
        return value() != before;
    });
}

void SpinBox::focusOutEvent(QFocusEvent* event)
{
    QSpinBox::focusOutEvent(event);
    m_change.complete();
}

} // namespace bv
