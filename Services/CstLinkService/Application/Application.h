#pragma once

#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVToolLink/Application/LinkApplication.h"
#include "CstLinkService/Shapes/InfoFileManager.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Geometry {
struct Node;
struct Triangle;
} // namespace Geometry

namespace bv::cstLink {

/// The CST Studio Suite link service of a session. Besides the project's files, a commit carries what the connector
/// exported from the tool: units, materials, parameters and history; shapes and their triangles; the cable harness;
/// and the 1D results of every run. Each import stores its entities and collects them, and the commit's end makes
/// them one version with the files.
class Application : public toolLink::LinkApplication {
public:
    static Application& instance();

    /// The triangles of an ASCII STL text, each with three nodes of its own and the normal of its plane. A degenerate
    /// triangle gets a zero normal. A coordinate that is no finite number, or a text that ends within a triangle,
    /// throws std::runtime_error naming the line.
    static void readFacets(const std::string& text, std::vector<Geometry::Node>& nodes,
                           std::list<Geometry::Triangle>& triangles);
    /// The (shape, material) pairs of a shape information text, in its order; a pair with an empty line is left out.
    static std::vector<std::pair<std::string, std::string>> readShapeMaterials(const std::string& text);

private:
    Application();

    std::optional<std::string> processToolAction(const std::string& action, JsonDocument& document) override;
    void completeUpload(JsonDocument& upload) override;
    void prepareCommit(std::list<std::string>& deletions) override;
    void propertyChanged(JsonDocument& event) override;

    // Project settings
    void importUnits(const std::string& text);
    void importMaterials(const std::string& text);
    void importParameters(const std::string& text);
    void importHistory(const std::string& text);
    /// The entities of the class below the folder, by name; their documents are fetched in one query.
    std::map<std::string, EntityInformation> existingOfType(const std::string& folder, const std::string& type) const;
    /// Deletes those of the existing entities whose names were not seen.
    void deleteUnseen(const std::map<std::string, EntityInformation>& existing,
                      const std::set<std::string>& seen) const;

    // Shapes
    void importShapesInformation(const std::string& text);
    void importShapesTriangles(const JsonDocument& request);
    void importHarnessData(const std::string& text, const std::string& hash);
    struct Facets {
        std::vector<Geometry::Node> nodes;
        std::list<Geometry::Triangle> triangles;
    };
    void createGeometryEntity(const std::string& shape, Facets triangles, UID geometryFolder, UID materialsFolder);
    /// The IDs of "Geometry" and "Materials". Throws when the project lacks either.
    std::pair<UID, UID> requireShapeFolders() const;

    // 1D results
    void importResult1D(const JsonDocument& request);

    std::map<std::string, std::array<double, 3>> m_materialColours;
    std::map<std::string, std::string> m_shapeMaterials;
    InfoFileManager m_information;
};

} // namespace bv::cstLink
