#pragma once

#include "BVCore/Variable/TupleDescription.h"

namespace bv {

/// A plain value, seen as a tuple of one element without a name or formats.
class BV_CORE_EXPORT TupleDescriptionSingle : public TupleDescription {
public:
    static TupleInstance createInstance(const std::string& unit, const std::string& dataType)
    {
        TupleInstance instance;
        instance.setTupleUnits({unit});
        instance.setTupleElementDataTypes({dataType});
        return instance;
    }
};

} // namespace bv
