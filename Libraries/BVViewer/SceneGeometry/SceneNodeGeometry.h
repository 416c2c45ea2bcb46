#pragma once

#include "BVCore/Color/Color.h"
#include "BVModelEntities/Geometry/Geometry.h"
#include "BVViewer/Api/NodeDescriptions.h"
#include "BVViewer/Scene/SceneNodeBase.h"

#include <osg/Geometry>
#include <osg/MatrixTransform>

#include <map>
#include <unordered_map>
#include <vector>

namespace bv::viewer {

/// A solid or sheet body, drawn from its facets as shaded triangles and the outlines of its faces.
///
/// Triangles and segments share no vertices, so the primitive index of a pick leads straight to a face. The node has no
/// shape node until it gets facets; it then attaches that itself.
class BV_VIEWER_EXPORT SceneNodeGeometry : public SceneNodeBase {
public:
    static constexpr UID noFace = ~UID{0};
    static constexpr char noTexture[] = "None";

    SceneNodeGeometry();

    // The look. It shows with the next facets, and colours, material and texture also with `updateObjectColor`.

    const Rgb& getSurfaceColor() const { return m_look.color; }
    void setSurfaceColor(const Rgb& color) { m_look.color = color; }
    void setEdgeColor(const Rgb& color) { m_edgeColor = color; }
    void setMaterialType(std::string type) { m_look.materialType = std::move(type); }
    void setTextureType(std::string type) { m_look.textureType = std::move(type); }
    void setReflective(bool reflective) { m_look.reflective = reflective; }
    void setBackFaceCulling(bool culling) { m_look.backFaceCulling = culling; }
    void setOffsetFactor(double factor) { m_look.offsetFactor = factor; }
    /// While it is selected, such a node is visible, opaque and solid, whatever its flags.
    void setShowWhenSelected(bool show) { m_showWhenSelected = show; }
    /// A label that lies on the body. Each vector has three values.
    void setText(std::string text, const std::vector<double>& position, const std::vector<double>& normal,
                 const std::vector<double>& direction);
    void updateObjectColor();
    /// Follows a change of the settings for edge colours.
    void applyEdgeColorSettings();

    // Facets

    /// Replaces the drawing; caps and face highlights go with the old one. A triangle whose nodes do not exist is left
    /// out, with a log line.
    void setFacets(const std::vector<Geometry::Node>& nodes, const std::list<Geometry::Triangle>& triangles,
                   const std::list<Geometry::Edge>& edges, const Geometry::FaceNames& faceNames);
    /// Names the document that `loadFacets` reads.
    void setStorage(UID dataID, UID dataVersion);
    /// Changes nothing when the document is missing, of another kind or damaged. Damage is logged.
    void loadFacets();
    /// Loads now, or when a hidden node is next shown.
    void updateFacetsFromDataBase(UID dataID, UID dataVersion);

    // State

    void setVisible(bool visible) override;
    SelectionHandlingResult setSelected(bool selected, const SelectionData& selectionData, bool singleItemSelected,
                                        SelectedNodes selectedNodes, HandledVisualisers& handledVisualisers) override;
    void setTransparent(bool transparent) override;
    void setTransparency(double transparency) override;
    void setWireframe(bool wireframe) override;
    void setHighlighted(bool highlighted) override;
    bool hasVisualisation3D() const override { return true; }

    // Placement. The facets already include the node's own transformation, so only the parent's is drawn.

    /// Sixteen values, row by row, with the translation in the last column. Any other number is ignored.
    void setStoredTransformation(const std::vector<double>& values);
    bool isTransformable() const override { return true; }
    osg::Matrixd getTransformation() const override { return m_transformation * getParentTransformation(); }
    /// The identity unless the parent is a body too.
    osg::Matrixd getParentTransformation() const;
    /// Moves the drawing only, as while the user drags.
    void setTransformation(const osg::Matrixd& matrix);
    const osg::Matrixd& getDrawnTransformation() const { return m_drawnTransformation; }

    // Faces and edges. An edge is given by the two faces that meet in it.

    /// The drawables whose primitive indices lead to faces. Null before there are facets.
    osg::Geometry* getTriangleDrawable() const;
    osg::Geometry* getEdgeDrawable() const;
    /// The same lines, drawn in their place while the body is hovered or selected.
    osg::Geometry* getOutlineDrawable() const;
    const std::vector<UID>& getTriangleFaceIds() const { return m_triangleFaceIds; }
    UID getFaceIdFromEdgePrimitive(uint64_t segment) const;
    /// Empty for a face without a name.
    std::string getFaceNameFromId(UID faceId) const;
    std::list<UID> getFaceIdsFromName(const std::string& name) const;
    /// Both names in ascending order, joined by ";". Empty unless there are two different ones.
    std::string getEdgeNameFromFaceIds(UID first, UID second) const;

    void setFaceSelected(int faceId, bool selected);
    /// Returns the highlight for `removeSelectedEdge`, or null when the faces do not meet.
    osg::Node* addSelectedEdge(UID firstFace, UID secondFace);
    void removeSelectedEdge(osg::Node* highlight);
    void setHoverEdge(UID firstFace, UID secondFace);
    /// Null ends the hover.
    void setHoverEdgeNode(osg::Node* highlight);
    /// Outlines all faces of that name.
    void setFaceEdgesHighlighted(const std::string& faceName, bool highlighted, double lineWidth);
    void clearFaceEdgesHighlights();
    void setHighlightColor(const Color& color);
    void setHighlightLineWidth(double width);

    // The caps of a cut, in the coordinates of the facets

    void setCutCapFaces(osg::Geometry* faces) { replaceCap(m_capFaces, faces); }
    void setCutCapOutline(osg::Geometry* outline) { replaceCap(m_capOutline, outline); }
    void removeCutCapFaces() { setCutCapFaces(nullptr); }
    void removeCutCapOutline() { setCutCapOutline(nullptr); }
    osg::Geometry* getCutCapFaces() const { return m_capFaces.get(); }
    osg::Geometry* getCutCapOutline() const { return m_capOutline.get(); }

private:
    struct Look {
        Rgb color{};
        std::string materialType = "Rough";
        std::string textureType = noTexture;
        bool reflective = false;
        bool backFaceCulling = false;
        double offsetFactor = 1.0;
    };
    struct Label {
        std::string text;
        osg::Vec3d position;
        osg::Vec3d normal;
        osg::Vec3d direction;
    };
    /// Consecutive triangles or segments: the first, and the one after the last.
    using Runs = std::vector<std::pair<size_t, size_t>>;
    using Part = osg::ref_ptr<osg::MatrixTransform>;

    static void applyTexture(osg::Drawable& drawable, const Look& look);
    Part createPart(osg::Geometry* geometry) const;
    Part createTriangleNode(const Look& look, osg::Vec3Array* vertices, osg::Vec3Array* normals) const;
    Part createLineNode(osg::Vec3Array* vertices, const osg::Vec4& color, bool depthTested, double width) const;
    void createFaces(const std::vector<Geometry::Node>& nodes, const std::list<Geometry::Triangle>& triangles);
    void createEdgeNodes(const std::list<Geometry::Edge>& edges);
    void addText(const std::vector<Geometry::Node>& nodes);
    void setFaceNames(const Geometry::FaceNames& names);
    void applyParentTransformation() { setTransformation(getParentTransformation()); }
    void replaceCap(osg::ref_ptr<osg::Geometry>& cap, osg::Geometry* replacement);

    bool isForcedSolid() const { return m_showWhenSelected && isSelected(); }
    void updateSwitchForVisibility();
    void applyTransparency();
    void applyWireframe();
    void applyState();

    osg::ref_ptr<osg::Vec3Array> getFaceSegments(UID faceId) const;
    Part createFaceHighlightNode(UID faceId) const;
    Part createCommonEdgeNode(UID firstFace, UID secondFace) const;

    Look m_look;
    Rgb m_edgeColor{};
    Label m_label;
    bool m_showWhenSelected = false;
    UID m_dataID = 0;
    UID m_dataVersion = 0;
    bool m_needsLoading = false;
    osg::Matrixd m_transformation;
    osg::Matrixd m_drawnTransformation;

    Part m_faces;
    Part m_edges;
    Part m_highlightedEdges;
    osg::ref_ptr<osg::Switch> m_faceEdges;
    osg::ref_ptr<osg::Switch> m_selectedFaces;
    osg::ref_ptr<osg::Node> m_hoverEdge;
    osg::ref_ptr<osg::Geometry> m_capFaces;
    osg::ref_ptr<osg::Geometry> m_capOutline;
    /// The children of the two switches. An outline is built at its face's first hover.
    std::map<UID, Part> m_faceOutlines;
    std::map<UID, Part> m_faceHighlights;

    std::vector<UID> m_triangleFaceIds;
    std::vector<uint64_t> m_edgeStarts;
    std::vector<UID> m_edgeFaceIds;
    std::unordered_map<UID, Runs> m_trianglesByFace;
    std::unordered_map<UID, Runs> m_segmentsByFace;
    Geometry::FaceNames m_faceNames;
    std::map<std::string, std::list<UID>> m_faceIdsByName;
};

} // namespace bv::viewer
