#pragma once

#include <string>

namespace bv::modelService {

class EntityTree;

/// Names in the tree of a project.
namespace folders {
inline constexpr char Geometry[] = "Geometry";
inline constexpr char CoordinateSystems[] = "Coordinate Systems";
inline constexpr char Materials[] = "Materials";
inline constexpr char Parameters[] = "Parameters";
inline constexpr char Dataset[] = "Dataset";
inline constexpr char TextFiles[] = "Text Files";
inline constexpr char Comparisons[] = "Comparisons";
} // namespace folders

/// What the projects of one type work with. That decides their first entities, their views and their buttons.
class ProjectType {
public:
    enum Feature : unsigned {
        Shapes = 0x1,
        /// Making shapes, meshing them and solving on them.
        Modelling = 0x2,
        Parameters = 0x4,
        Results = 0x8,
        Pipelines = 0x10,
        TableImport = 0x20,
        Circuits = 0x40,
        ProjectDiagram = 0x80,
    };

    /// A type that an administrator has added has all that a "Development" project has.
    static ProjectType named(const std::string& name);

    /// Whether it has any of them.
    bool has(unsigned features) const { return (m_features & features) != 0; }

    /// Fills the empty tree of a new project.
    void furnish(EntityTree& tree) const;

private:
    explicit ProjectType(unsigned features) : m_features(features) {}

    void addFolders(EntityTree& tree) const;
    void addMaterials(EntityTree& tree) const;

    unsigned m_features;
};

} // namespace bv::modelService
