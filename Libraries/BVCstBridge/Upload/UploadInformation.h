#pragma once

#include "BVCstBridge/Export.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace bv::cstBridge {

/// What the CST link service already holds of a project's model, by hashes: a shape's facets, a result run's list of
/// files and each file, and the cable harness. What it does not hold counts as changed.
class BV_CST_BRIDGE_EXPORT UploadInformation {
public:
    /// Reads the service's text as far as it is well formed; the rest is left out.
    static UploadInformation parse(std::string_view text);
    /// From the data entity that the service names; empty for 0 or an entity of another class.
    static UploadInformation read(uint64_t id, uint64_t version);

    std::string getShapeHash(const std::string& name) const;
    std::string getRunMetaHash(int32_t run) const;
    size_t getRunFileCount(int32_t run) const;
    std::string getRunFileHash(int32_t run, const std::string& fileName) const;
    const std::string& getHarnessHash() const { return m_harnessHash; }

private:
    void parseFields(std::string_view text);

    std::map<std::string, std::string> m_shapeHashes;
    std::map<int32_t, std::string> m_runMetaHashes;
    std::map<int32_t, std::map<std::string, std::string>> m_runFileHashes;
    std::string m_harnessHash;
};

} // namespace bv::cstBridge
