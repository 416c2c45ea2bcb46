#pragma once

#include "BVCore/Types/UID.h"
#include "BVDataStorage/Bson/Document.h"
#include "BVModelEntities/Export.h"

#include <vector>

/// A triangle or tetrahedron of any order, as positions in the mesh's node table.
class BV_MODEL_ENTITIES_EXPORT TetMeshElement {
public:
    TetMeshElement() = default;
    explicit TetMeshElement(std::vector<bv::UID> nodes) : m_nodes(std::move(nodes)) {}

    int getNumberOfNodes() const { return static_cast<int>(m_nodes.size()); }
    void setNumberOfNodes(int count) { m_nodes.resize(count); }
    bv::UID getNode(int index) const { return m_nodes.at(index); }
    void setNode(int index, bv::UID node) { m_nodes.at(index) = node; }
    const std::vector<bv::UID>& getNodes() const { return m_nodes; }

    bool operator==(const TetMeshElement&) const = default;

private:
    std::vector<bv::UID> m_nodes;
};

using EntityMeshTetTriangle = TetMeshElement;
using EntityMeshTetItemTet = TetMeshElement;

/// The stored layouts of elements. The readers throw bv::bson::Exception where counts and arrays disagree.
namespace tetMeshLayout {

/// The element count and then, for each element, its node count and its nodes.
bv::bson::Array writeElements(const std::vector<TetMeshElement>& elements);
BV_MODEL_ENTITIES_EXPORT std::vector<TetMeshElement> readElements(bv::bson::ArrayView numbers);

/// One list for each corner, with that node of every element.
using Columns = std::vector<std::vector<bv::UID>>;

/// From the arrays "Node1", "Node2" and so on.
BV_MODEL_ENTITIES_EXPORT Columns readColumns(bv::bson::View document, size_t corners);
/// The same, or from the large-data file that old documents name in "FileId", with the element count under the key.
BV_MODEL_ENTITIES_EXPORT Columns readColumnsOrFile(bv::bson::View document, size_t corners, std::string_view countKey);

BV_MODEL_ENTITIES_EXPORT std::vector<TetMeshElement> toElements(const Columns& columns);

} // namespace tetMeshLayout
