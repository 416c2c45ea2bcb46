#pragma once

#include "BVCore/Processing/ValueProcessing.h"

/// Builds the chains that convert values between unit expressions. An empty expression is a plain number. A decibel
/// unit is relative to the rest of its expression: "dB*mV" is 20 log10(U / 1 mV). Every problem throws
/// std::runtime_error with a text for the user.
class BV_CORE_EXPORT ValueProcessingChainBuilder {
public:
    /// A temperature scale with an offset (degC, degF) that stands alone converts only into another such scale.
    bv::ValueProcessing build(std::string_view from, std::string_view to) const;

    bv::ValueProcessing buildToSIChain(std::string_view expression) const;
};
