#pragma once

#include "BVGui/Factories/FactoryTemplate.h"
#include "BVGui/SequenceDiagrams/SequenceDiaAbstractCallCfg.h"

namespace bv {

/// Rebuilds the calls of sequence diagrams from their JSON.
class BV_GUI_EXPORT SequenceDiaCallCfgFactory : public FactoryTemplate<SequenceDiaAbstractCallCfg> {
public:
    static SequenceDiaCallCfgFactory& instance();

    /// Null when the object names no known kind.
    static std::unique_ptr<SequenceDiaAbstractCallCfg> create(const ConstJsonObject& object);

private:
    SequenceDiaCallCfgFactory() : FactoryTemplate("SequenceDiaAbstractCallCfg") {}
};

template <typename T>
using SequenceDiaCallCfgFactoryRegistrar = FactoryRegistrarTemplate<SequenceDiaCallCfgFactory, T>;

} // namespace bv
