/*
 * Checks that module names keep entity versions apart and that the registry finds only what was
 * added to it.
 */
#include "ScriptHost/Scripts/PythonLoadedModules.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

using namespace bv;
using namespace bv::scripthost;

namespace {

TEST(ScriptModules, EveryEntityVersionHasAModuleOfItsOwn)
{
    // The same digits, split differently between the entity ID and the version.
    const std::pair<UID, UID> versions[] = {{12, 3}, {1, 23}, {123, 45}, {1234, 5}, {12345, 0}, {0, 12345}};
    // A set drops duplicates, so its size equals the number of pairs only if all names differ.
    // Joined without a separator, 12 with 3 and 1 with 23 would both give "123".
    std::set<std::string> names;
    for (const auto& [entity, version] : versions)
        names.insert(PythonLoadedModules::makeModuleName(entity, version));
    EXPECT_EQ(names.size(), std::size(versions));

    // The registry is shared by the whole process, so the look-ups for entity 1 in version 23 hold
    // only while no other test adds it.
    PythonLoadedModules& modules = PythonLoadedModules::instance();
    const std::string name = modules.addModuleForEntity("Scripts/Twelve", 12, 3);
    EXPECT_EQ(modules.getModuleName(12, 3), name);
    EXPECT_FALSE(modules.getModuleName(1, 23));
    EXPECT_EQ(modules.getEntityName(name), "Scripts/Twelve");
    EXPECT_EQ(modules.getEntityName(PythonLoadedModules::makeModuleName(1, 23)), "");
}

} // namespace
