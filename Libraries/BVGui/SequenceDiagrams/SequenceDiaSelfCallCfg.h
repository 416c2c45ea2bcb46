#pragma once

#include "BVGui/SequenceDiagrams/SequenceDiaAbstractCallCfg.h"

namespace bv {

/// A step that a function takes on its own lifeline, told by its text.
class BV_GUI_EXPORT SequenceDiaSelfCallCfg : public SequenceDiaAbstractCallCfg {
public:
    static std::string className() { return "SequenceDiaSelfCallCfg"; }
    std::string getClassName() const override { return className(); }
    bool isValid() const override { return !getText().empty(); }
};

} // namespace bv
