#pragma once

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace bv::scripthost {

/// What the interpreter can import, what a script needs of it, and pip. Every call needs the interpreter lock.
class PackageInstaller {
public:
    /// The first dotted part, lower case, with "-" as "_": Foo_Bar.sub gives foo_bar.
    static std::string normaliseModuleName(const std::string& name);

    /// Requirement texts that the script imports and that the interpreter cannot find.
    std::vector<std::string> extractMissingImports(const std::string& scriptText) const;

    /// Refills what is installed: every distribution that the interpreter sees, and separately those in the
    /// environment folder. False when the metadata functions are missing; throws PythonException when the modules
    /// cannot be imported.
    bool loadInstalledDistributions(const std::string& environmentFolder);

    bool isRequirementSatisfied(const std::string& line) const;

    /// "name==version" lines of the distributions in the environment folder, sorted by name. The system's own
    /// distributions are visible too, but pinning them would tie the manifest to this machine.
    std::string buildManifestText() const;
    size_t getEnvironmentDistributionCount() const { return m_environmentDistributions.size(); }

    /// Runs pip for one requirement into the folder. Throws std::runtime_error when it fails or raises, and for a
    /// line that pip would take for an option.
    void installPackage(const std::string& requirement, const std::string& environmentFolder) const;

private:
    std::unordered_map<std::string, std::string> m_installedDistributions;
    std::unordered_map<std::string, std::string> m_environmentDistributions;
    std::unordered_map<std::string, std::list<std::string>> m_importProviders;
};

} // namespace bv::scripthost
