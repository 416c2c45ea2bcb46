/*
 * Wraps the dynamic loader. Construction opens a library through load, and the handle it leaves in
 * m_handle is the one that findSymbol searches. The two static functions need no object: they ask
 * the loader about libraries that are already mapped, one by address, the other by file name.
 */
#include "BVSystem/Processes/DynamicLibrary.h"

#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Machine/OperatingSystem.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace bv {
namespace {

void* load(const std::filesystem::path& file)
{
    // The loader would take the empty name for the running program.
    if (file.empty())
        throw RuntimeException("The name of the library is empty");

    const std::filesystem::path deployed = OperatingSystem::getCurrentExecutableDirectory() / file;
    std::error_code error;
    // Only a bare name is tried beside the program; "sub/libx.so" goes to dlopen as given. With
    // the error code, a failed check counts as absent instead of throwing.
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

namespace bv {

int DynamicLibrary::keepLoaded(std::string_view fileNamePart)
{
    std::vector<std::string> files;
    const auto collect = [](dl_phdr_info* library, size_t, void* found) {
        // The main program is listed with an empty name and is skipped.
        if (library->dlpi_name && *library->dlpi_name)
            static_cast<std::vector<std::string>*>(found)->emplace_back(library->dlpi_name);
        // Any other result would stop the walk at this library.
        return 0;
    };
    dl_iterate_phdr(collect, &files);

    // Opened again without loading, a library that may not be unloaded stays for good; the handle is never closed.
    int kept = 0;
    for (const std::string& file : files) {
        // RTLD_NOLOAD yields null for a library that was unloaded since the walk, so it is not
        // counted. An empty text matches every collected name.
        if (std::filesystem::path(file).filename().string().find(fileNamePart) != std::string::npos &&
            dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
            ++kept;
    }
    return kept;
}

} // namespace bv
