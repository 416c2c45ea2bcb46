#pragma once

#include "BVSystem/Export.h"

#include <filesystem>
#include <string_view>

namespace bv {

/// A shared library loaded at run time. It is never unloaded, since its threads and registrars outlive any owner.
class BV_SYSTEM_EXPORT DynamicLibrary {
public:
    /// Resolves all symbols at once. A name without a folder is looked for beside the program, then where the
    /// system looks. Throws RuntimeException with the loader's reason.
    explicit DynamicLibrary(const std::filesystem::path& file);

    /// A C function of the library, as in `findFunction<int(const char*)>("init")`; null when there is none.
    template <typename Signature>
    Signature* findFunction(const char* name) const
    {
        return reinterpret_cast<Signature*>(findSymbol(name));
    }

    /// The file of the loaded library or program that holds the code or data at the address, as it was loaded (links
    /// are not resolved); empty when none does.
    static std::filesystem::path getFileContaining(const void* address);

    /// Keeps each library loaded now whose file name contains the text in memory until the process ends, even when
    /// its owner unloads it; returns how many there are.
    static int keepLoaded(std::string_view fileNamePart);

private:
    void* findSymbol(const char* name) const;

    void* m_handle;
};

} // namespace bv
