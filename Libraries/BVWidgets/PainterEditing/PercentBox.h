#pragma once

#include "BVWidgets/Inputs/DoubleSpinBox.h"

namespace bv {

/// Shows a fraction in percent. The limits are in percent, too.
class PercentBox : public DoubleSpinBox {
public:
    PercentBox(double minimum, double maximum, double fraction, QWidget* parent)
        : DoubleSpinBox(minimum, maximum, fraction * 100.0, 2, parent)
    {
        setSuffix("%");
    }

    double getFraction() const { return value() / 100.0; }
};

} // namespace bv
