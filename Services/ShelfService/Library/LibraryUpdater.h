#pragma once

#include "ShelfService/Storage/MongoWrapper.h"

#include <filesystem>
#include <list>
#include <memory>

namespace bv::shelf {

/// The MD5 digest (RFC 1321) as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

/// How a local element compares with the stored one of its name.
enum class ElementCheckStatus { NotFound, Identical, DependencyChanged, ContentChanged, CheckFailed };

/// Brings the stored library in line with the element files that ship with the system: "LibraryData/<kind>/" holds
/// one "*.bvmeta.json" for each element and the content file that it names.
class LibraryUpdater {
public:
    /// In the order in which they are stored, so that an element's dependency is there before it.
    static constexpr const char* Kinds[] = {"PythonEnvironments", "PythonScripts", "CircuitData"};

    LibraryUpdater(const MongoWrapper& storage, std::filesystem::path libraryFolder)
        : m_storage(storage), m_libraryFolder(std::move(libraryFolder))
    {}

    /// True when every element of every kind is stored as it should be. An element that fails is logged and the run
    /// goes on, but the result tells, so that the next start tries again.
    bool run() const;

    /// The elements of one kind folder, in the order of their file names, with their hashes but without content.
    static std::list<LibraryElement> getLocalModels(const std::filesystem::path& kindFolder, const std::string& kind);

    /// Compares an element with the stored one of its name, and with its dependency.
    ElementCheckStatus check(const LibraryElement& element, bool checkDependency) const;
    /// Stores the element as version 1 or as the next version of the stored one, keeping its element ID. Throws
    /// mongo::Exception; a failed look-up of the stored version stores nothing.
    void store(LibraryElement& element, bool updateInPlace, const std::string& owner = {}) const;

private:
    bool updateKind(const std::string& kind) const;

    const MongoWrapper& m_storage;
    std::filesystem::path m_libraryFolder;
};

} // namespace bv::shelf
