#pragma once

#include "BVCstBridge/Export.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bv::toolBridge {
class ProjectManager;
}

namespace bv::cstBridge {

class UploadInformation;

/// Hands the CST link service what the tool's export wrote about the model, in the order that the service expects:
/// units, materials, parameters, history, shapes with the facets that changed, and the cable harness.
class BV_CST_BRIDGE_EXPORT ModelInformation {
public:
    /// Changed shapes go in messages of about this many characters at most.
    static constexpr size_t batchSize = 10'000'000;

    ModelInformation(toolBridge::ProjectManager& manager, const UploadInformation& stored);

    /// Throws std::runtime_error "Unable to read file: <path>" when a file that must be there is missing.
    void send();

    /// The whole text of a file, each CR LF read as LF. Throws std::runtime_error "Unable to read file: <path>".
    static std::string readTextFile(const std::string& path);
    /// The number of each shape's STL file, from pairs of lines "name", "material"; pairs with an empty line do not
    /// count.
    static std::map<std::string, int32_t> readShapeIndex(const std::string& text);
    /// MD5 of the vertex lines of an ASCII STL text, facet by facet, whatever the order of the facets.
    static std::string computeStlHash(const std::string& text);
    static std::string md5(const std::string& bytes);

private:
    void sendText(const char* action, const std::string& content);
    void sendShapes();
    void sendTriangles(const std::map<std::string, int32_t>& index);
    void sendHarness();

    toolBridge::ProjectManager& m_manager;
    const UploadInformation& m_stored;
    std::string m_base;
};

} // namespace bv::cstBridge
