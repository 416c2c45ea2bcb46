#include "BVSystem/Processes/DynamicLibrary.h"

#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Machine/OperatingSystem.h"

#include <dlfcn.h>

namespace bv {
namespace {

void* load(const std::filesystem::path& file)
{
    // The loader would take the empty name for the running program.
    if (file.empty())
        throw RuntimeException("The name of the library is empty");

    const std::filesystem::path deployed = OperatingSystem::getCurrentExecutableDirectory() / file;
    std::error_code error;
    const bool isDeployed = !file.has_parent_path() && std::filesystem::exists(deployed, error);
    void* handle = dlopen((isDeployed ? deployed : file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw RuntimeException(dlerror());
    return handle;
}

} // namespace

DynamicLibrary::DynamicLibrary(const std::filesystem::path& file) : m_handle(load(file))
{}

void* DynamicLibrary::findSymbol(const char* name) const
{
    return dlsym(m_handle, name);
}

} // namespace bv

namespace bv {

std::filesystem::path DynamicLibrary::getFileContaining(const void* address)
{
    Dl_info information{};
    if (dladdr(address, &information) == 0 || !information.dli_fname)
        return {};
    return information.dli_fname;
}

} // namespace bv
