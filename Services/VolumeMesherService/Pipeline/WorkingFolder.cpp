/*
 * Hands the scratch folder its parent from the environment: an empty variable counts as unset, and
 * an empty path leaves the choice to ScratchFolder.
 */
#include "VolumeMesherService/Pipeline/WorkingFolder.h"

#include "BVSystem/Machine/OperatingSystem.h"

namespace bv::tetMesher {

namespace {

std::filesystem::path temporaryParent()
{
    for (const char* variable : {"TMP", "TMPDIR"}) {
        if (std::string value = OperatingSystem::getEnvironmentVariableString(variable); !value.empty())
            return value;
    }
    return {};
}

} // namespace

WorkingFolder::WorkingFolder() : m_folder("BV_TEMP", temporaryParent())
{}

} // namespace bv::tetMesher
