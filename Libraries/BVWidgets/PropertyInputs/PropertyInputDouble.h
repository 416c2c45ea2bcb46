/*
 * Gives the double form of the number input the meta-object that Qt cannot give a template.
 */
#pragma once

#include "BVGui/Properties/PropertyDouble.h"
#include "BVWidgets/Inputs/DoubleSpinBox.h"
#include "BVWidgets/PropertyInputs/PropertyInputNumber.h"

namespace bv {

// Instantiated once, in PropertyInputNumber.cpp.
extern template class PropertyInputNumber<PropertyDouble, double, DoubleSpinBox>;

class BV_WIDGETS_EXPORT PropertyInputDouble : public PropertyInputNumber<PropertyDouble, double, DoubleSpinBox> {
    Q_OBJECT

public:
    using PropertyInputNumber::PropertyInputNumber;
};

} // namespace bv
