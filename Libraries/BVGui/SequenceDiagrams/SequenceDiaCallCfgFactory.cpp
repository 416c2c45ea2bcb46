/*
 * Registers the direct call and the self call under their class names and creates calls from JSON
 * by the name stored in them.
 */
#include "BVGui/SequenceDiagrams/SequenceDiaCallCfgFactory.h"

#include "BVGui/SequenceDiagrams/SequenceDiaDirectCallCfg.h"
#include "BVGui/SequenceDiagrams/SequenceDiaSelfCallCfg.h"

namespace bv {

namespace {

const SequenceDiaCallCfgFactoryRegistrar<SequenceDiaDirectCallCfg>
    directCallRegistrar(SequenceDiaDirectCallCfg::className());
const SequenceDiaCallCfgFactoryRegistrar<SequenceDiaSelfCallCfg> selfCallRegistrar(SequenceDiaSelfCallCfg::className());

} // namespace

SequenceDiaCallCfgFactory& SequenceDiaCallCfgFactory::instance()
{
    // Built on first use, so it is ready even for code that runs during static initialization.
    static SequenceDiaCallCfgFactory factory;
    return factory;
}

std::unique_ptr<SequenceDiaAbstractCallCfg> SequenceDiaCallCfgFactory::create(const ConstJsonObject& object)
{
    return instance().createFromJSON(object, SequenceDiaAbstractCallCfg::callClassNameJsonKey());
}

} // namespace bv
