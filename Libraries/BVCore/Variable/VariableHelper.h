#pragma once

#include "BVCore/Variable/Variable.h"

namespace bv {

/// Mathematical functions of variables. A value that is no number throws std::runtime_error.
class BV_CORE_EXPORT VariableHelper {
public:
    VariableHelper() = delete;

    /// Floats and complex numbers keep their kind; all others give a double.
    static Variable ln(const Variable& value);
    static Variable log10(const Variable& value);
    static Variable sqrt(const Variable& value);

    /// Complex numbers keep their kind; all others give a double.
    static Variable pow(const Variable& value, double exponent);
};

} // namespace bv
