/*
 * Gives the int form of the number input the meta-object that Qt cannot give a template.
 */
#pragma once

#include "BVGui/Properties/PropertyInt.h"
#include "BVWidgets/Inputs/SpinBox.h"
#include "BVWidgets/PropertyInputs/PropertyInputNumber.h"

namespace bv {

// Instantiated in PropertyInputNumber.cpp.
extern template class PropertyInputNumber<PropertyInt, int, SpinBox>;

class BV_WIDGETS_EXPORT PropertyInputInt : public PropertyInputNumber<PropertyInt, int, SpinBox> {
    Q_OBJECT

public:
    using PropertyInputNumber::PropertyInputNumber;
};

} // namespace bv
