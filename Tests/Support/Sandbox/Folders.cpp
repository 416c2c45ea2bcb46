/*
 * Makes each folder path from a macro fixed at compile time; bin and tests share BV_BUILD_FOLDER
 * as parent.
 */
#include "Support/Sandbox/Folders.h"

namespace bv::test {

std::filesystem::path sourceFolder()
{
    return BV_SOURCE_FOLDER;
}

std::filesystem::path binFolder()
{
    return std::filesystem::path(BV_BUILD_FOLDER) / "bin";
}

std::filesystem::path testsFolder()
{
    return std::filesystem::path(BV_BUILD_FOLDER) / "tests";
}

} // namespace bv::test
