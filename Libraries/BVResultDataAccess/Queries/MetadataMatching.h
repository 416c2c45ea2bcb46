#pragma once

#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVCore/Json/JsonTypes.h"
#include "BVResultDataAccess/Export.h"

/// Whether a value of a series' free metadata meets a condition, whose text is read in the value's type. Fractions are
/// compared in single precision where that can hold them. Throws std::invalid_argument for a value that is no number,
/// Boolean or text, and for a condition that makes no sense.
BV_RESULT_DATA_ACCESS_EXPORT bool metadataValueMatches(const bv::ValueComparisonDescription& condition,
                                                       const bv::JsonValue& value);
