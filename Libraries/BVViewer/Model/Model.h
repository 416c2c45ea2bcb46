#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVGui/Types/SelectionHandlingEvent.h"
#include "BVGui/Views/WidgetViewBase.h"
#include "BVModelEntities/Geometry/Geometry.h"
#include "BVViewer/Api/NodeDescriptions.h"
#include "BVViewer/Api/ViewChangedState.h"
#include "BVViewer/Export.h"
#include "BVViewer/Model/ColorScale.h"
#include "BVViewer/Model/PickedItems.h"

#include <osg/Matrixd>
#include <osg/Switch>

#include <list>
#include <map>
#include <memory>
#include <unordered_map>

namespace osgUtil {
class Intersector;
}

namespace bv {
class Color;
class EntityTreeItem;
class Property;
class SelectionData;
class VisualisationTypes;
} // namespace bv

namespace bv::viewer {

class ManipulatorBase;
class SceneNodeBase;
class SceneNodeContainer;
class SceneNodeGeometry;
class Viewer;
enum class ViewerAction;

/// The scene nodes of one project, what the user has selected of them, and the viewers that show them.
///
/// While it is active, each node has an item in the client's project tree. The model never selects a node by itself: it
/// asks the client, which reports back through setSelectedTreeItems. Unknown IDs and names are skipped. For the GUI
/// thread only.
class BV_VIEWER_EXPORT Model {
public:
    using ViewType = WidgetViewBase::ViewType;
    using Texts = std::list<std::string>;

    /// What a double click selects.
    enum class SelectionMode { Entity, Face, Shape, Edge };

    explicit Model(UID viewerModelID = 0);
    ~Model();

    UID getViewerModelID() const { return m_viewerModelID; }
    UID getDataModelID() const { return m_dataModelID; }
    void setDataModelID(UID id) { m_dataModelID = id; }

    void activate();
    void deactivate();
    void getDebugInformation(JsonValue& object, JsonAllocator& allocator) const;

    // Viewers.

    void attachViewer(Viewer* viewer);
    void detachViewer(Viewer* viewer);
    const std::list<Viewer*>& getViewers() const { return m_viewerList; }
    void freeze3DView(bool freeze);
    void refreshAllViews();
    void resetAllViews3D();

    // Looking nodes up.

    osg::Switch* getOSGRootNode() const { return m_osgRootNode.get(); }
    SceneNodeBase* findSceneNodeByName(const std::string& name) const;
    SceneNodeBase* findSceneNodeByEntityID(UID entityID) const;
    SceneNodeBase* findSceneNodeByTreeItemID(UID treeItemID) const;

    /// The root for a name without a slash.
    SceneNodeBase* findParentNode(const std::string& name) const;

    /// Both give all bits set when there is no such node.
    UID getEntityID(const std::string& name) const;
    UID getModelEntityIDFromTreeID(UID treeItemID) const;
    std::string getEntityName(UID entityID) const;

    /// Throws std::runtime_error when the entity has no item.
    UID getTreeIDFromModelEntityID(UID entityID) const;

    /// Both replace the list's content, in the order of the tree.
    void getSelectedModelEntityIDs(std::list<UID>& ids) const;
    void getSelectedVisibleModelEntityIDs(std::list<UID>& ids) const;
    std::list<UID> getSelectedTreeItems() const;

    /// Nodes that build their drawing after they were added call these, so that picking finds them.
    void registerSceneNode(SceneNodeBase* node);
    void addSceneNodeToNodeMap(osg::Node* drawing, SceneNodeBase* node) { m_sceneNodesByOsgNode[drawing] = node; }
    void removeSceneNodeFromNodeMap(osg::Node* drawing) { m_sceneNodesByOsgNode.erase(drawing); }

    // Adding nodes, as ViewerAPI describes it. A node whose parent is unknown is dropped.

    void addVisualizationContainerNode(const EntityTreeItem& item, const VisualisationTypes& types,
                                       bool blocksTransformation);
    void addVisualizationNode(const EntityTreeItem& item, const VisualisationTypes& types);
    void addCoordinateSystemNode(const EntityTreeItem& item, const VisualisationTypes& types,
                                 const std::vector<double>& position, bool active);
    void addNodeFromFacetData(const EntityTreeItem& item, const GeometryLook& look, const GeometryOptions& options,
                              const std::vector<Geometry::Node>& nodes, const std::list<Geometry::Triangle>& triangles,
                              const std::list<Geometry::Edge>& edges, const Geometry::FaceNames& faceNames,
                              const std::string& errors);
    void addNodeFromFacetDataBase(const EntityTreeItem& item, const GeometryLook& look, const GeometryOptions& options,
                                  StoredDocument facets, const std::vector<double>& transformation,
                                  const GeometryLabel& label);
    void addVTKNode(const EntityTreeItem& item, bool isHidden, const std::string& collectionName, StoredDocument data,
                    const std::string& colorScale);
    void addVisualizationAnnotationNode(const EntityTreeItem& item, bool isHidden, const Rgb& edgeColor,
                                        const AnnotationShapes& shapes);
    void addVisualizationAnnotationNodeDataBase(const EntityTreeItem& item, bool isHidden, StoredDocument data);
    void addVisualizationCartesianMeshNode(const EntityTreeItem& item, bool isHidden,
                                           const CartesianMeshDescription& mesh);
    void addVisualizationCartesianMeshItemNode(const EntityTreeItem& item, bool isHidden, const std::vector<int>& faces,
                                               const Rgb& color);
    void addVisualizationMeshNodeFromFacetDataBase(const EntityTreeItem& item, const Rgb& edgeColor,
                                                   bool displayTetEdges, const std::string& collectionName,
                                                   StoredDocument mesh);
    void addVisualizationMeshItemNodeFromFacetDataBase(const EntityTreeItem& item, bool isHidden,
                                                       const std::string& collectionName, StoredDocument tetEdges);

    // Changing nodes. The updates do not redraw.

    void updateCoordinateSystemNode(const EntityTreeItem& item, const std::vector<double>& position, bool active);
    void updateObjectColor(UID entityID, const GeometryLook& look);
    void updateMeshColor(UID entityID, const Rgb& color);
    void updateObjectFacetsFromDataBase(UID entityID, StoredDocument facets);
    void updateVTKNode(UID entityID, const std::string& collectionName, StoredDocument data,
                       const std::string& colorScale);
    void removeShapes(const std::list<UID>& entityIDs);

    /// Also renames what lies below the path.
    void renameEntityPath(const std::string& oldPath, const std::string& newPath);
    void setEntityName(UID entityID, const std::string& name);

    /// Nodes that are removed while it is on, and added again by name, get their selection and expansion back when it
    /// is switched off.
    void setTreeStateRecording(bool on);

    // Visibility.

    /// Also sets the tree icon, and has the parents follow as far as the nodes manage them.
    void setItemVisibleState(SceneNodeBase* node, bool visible);
    void hideEntities(const std::list<UID>& entityIDs);
    void hideBranch(const std::string& name);
    void showBranch(const std::string& name);

    /// An entity in both lists ends hidden.
    void setShapeVisibility(const std::list<UID>& shown, const std::list<UID>& hidden);
    void showSelectedShapes();
    void hideSelectedNodes(SceneNodeBase* branch);
    void hideUnselectedNodes(SceneNodeBase* branch);
    void showGeometryOnly();
    void showMeshOnly();
    void setCartesianMeshNodeShowLines(UID entityID, bool show);
    void setTetMeshNodeTetEdges(UID entityID, bool show);

    // The selection in the tree, and hovering.

    SelectionHandlingResult setSelectedTreeItems(const SelectionData& selection, std::list<UID>& selectedIDs,
                                                 std::list<UID>& selectedVisibleIDs);
    void selectObject(UID entityID);
    void selectObjectByName(const std::string& name);
    void selectObjects(const std::list<UID>& entityIDs);
    void clearSelection();
    void refreshSelection();
    void setHoverTreeItem(UID treeItemID);
    void setHoverNode(SceneNodeBase* node);
    void clearHoverView();

    // Selections that a service asks for.

    /// The types are "FACE", "EDGE", "SHAPE" and "TRANSFORM"; for the last, the option values name the entities.
    void enterEntitySelectionMode(uint16_t replyTo, const std::string& type, bool allowMultiple,
                                  const std::string& filter, const std::string& action, const std::string& message,
                                  const Texts& optionNames, const Texts& optionValues);
    SelectionMode getCurrentSelectionMode() const { return m_currentSelectionMode; }
    bool isFaceSelected(const SceneNodeGeometry* geometry, const std::string& faceName) const;

    /// Completes the running manipulator or, without one, the selection.
    void endCurrentManipulator();
    void escapeKeyPressed();
    bool propertyGridValuesChanged(const std::list<const Property*>& properties);

    // Picking. Hits that lie within a millionth of the scene's radius count as one place.

    unsigned getPickingTraversalMask() const;
    void processPickClick(osgUtil::Intersector* intersector, double sceneRadius, bool addToSelection);
    void processPickHover(osgUtil::Intersector* intersector, double sceneRadius);
    void centerMouseCursor();

    // How the scene is drawn.

    bool isWireFrameMode() const { return m_wireFrameState; }
    void setWireframe(SceneNodeBase* branch, bool on);
    void setHighlightColor(const Color& color);
    void setHighlightLineWidth(double width);
    void setTransparency(double transparency);
    void updateEdgeColors();
    void updateMeshShownFaces();
    void updateCutCaps(const osg::Vec3d& normal, const osg::Vec3d& point, double length);
    void removeAllCutCaps();

    /// It follows the selected entities where they agree, and otherwise the active coordinate system.
    const osg::Matrixd& getWorkingPlaneTransform() const { return m_workingPlaneTransform; }
    const osg::Matrixd& getWorkingPlaneTransformInverse() const { return m_workingPlaneTransformInverse; }

    /// The same matrix as services take it: for column vectors, row by row.
    std::vector<double> getWorkingPlaneValues() const;

    /// The viewers show a scale while all active ones are equal. An empty text registers nothing.
    void setColorScale(const std::string& entityName, const std::string& json);
    void removeColorScale(const std::string& entityName);
    void setColorScaleActive(const std::string& entityName, bool active);

    // The 2D views and the tool bar.

    void viewerTabChanged(const WidgetViewBase& view);
    void notifySceneNodeAboutViewChange(const std::string& name, ViewChangedState state, ViewType type);
    void loadNextDataChunk(const std::string& name, ViewType type, uint64_t startIndex);
    void loadRemainingData(const std::string& name, ViewType type, uint64_t startIndex);
    void executeAction(UID buttonID);

    /// These act on the client's current view.
    static void addTableRowBefore();
    static void addTableRowAfter();
    static void addTableColumnBefore();
    static void addTableColumnAfter();
    static void removeTableRow();
    static void removeTableColumn();
    static void exportPlotAsImage();
    static void exportPlotAsPlotly();
    static void exportTextEditor();

private:
    /// What lies under the pointer. The faces are one for a surface and two for an edge.
    struct Pick {
        SceneNodeBase* node = nullptr;
        osg::Vec3d point;
        std::vector<UID> faceIds;
    };

    struct TreeState {
        bool selected = false;
        bool expanded = false;
    };

    /// Null when the parent is unknown. The node's drawing, if it has one, goes below its parent's.
    template <typename Node>
    Node* insertNode(std::unique_ptr<Node> node);
    void addSceneNodeToMaps(SceneNodeBase* node);
    void addSceneNodesToTree(SceneNodeBase* branch);
    SceneNodeGeometry* createNewGeometryNode(const EntityTreeItem& item, const GeometryLook& look,
                                             const GeometryOptions& options);

    void removeSceneNode(SceneNodeBase* node, std::list<UID>& removedTreeItems);
    void removeSceneNodeFromMaps(SceneNodeBase* node);

    /// For a node that is about to end, or to get other facets.
    void forgetPickedItems(const SceneNodeBase* node);
    void renameNode(SceneNodeBase* node, const std::string& name);

    static void updateTreeIcon(const SceneNodeBase& node);
    void updateParentVisibility(SceneNodeBase* node);
    void setBranchVisible(SceneNodeBase* node, bool visible);

    std::vector<SceneNodeBase*> getSelectedNodes() const;
    SelectionHandlingResult selectNodes(const SelectionData& selection, std::list<UID>& selectedIDs,
                                        std::list<UID>& selectedVisibleIDs);
    void deselectAll(SceneNodeBase* branch);
    void setTransparencyOfUnselected(SceneNodeBase* branch);
    static bool activate3DView();

    void startTransformation(uint16_t replyTo, const std::string& action, const Texts& optionNames,
                             const Texts& optionValues);
    void cancelCurrentManipulator();
    void endCurrentSelectionMode(bool cancel);
    std::string createSelectionReply() const;
    void toggleFaceSelection(UID entityID, SceneNodeGeometry* geometry, UID faceId, const osg::Vec3d& point);
    void toggleEdgeSelection(UID entityID, SceneNodeGeometry* geometry, UID firstFaceId, UID secondFaceId,
                             const osg::Vec3d& point);
    void clearFaceSelection();
    void clearEdgeSelection();
    void reapplySelectedFaces();

    SceneNodeBase* findSceneNodeByPath(const osg::NodePath& path) const;
    Pick getPickedSceneNode(osgUtil::Intersector* intersector, double sceneRadius) const;
    Pick getPickedEdge(osgUtil::Intersector* intersector, double sceneRadius) const;
    Pick evaluatePick(osgUtil::Intersector* intersector, double sceneRadius) const;
    void setCursorText(const std::string& text);

    void setActiveCoordinateSystem(const std::string& name, bool active);
    osg::Matrixd getActiveCoordinateSystemTransformation() const;
    osg::Matrixd getSelectionTransformation() const;
    void updateWorkingPlaneTransform();
    void updateColorScaleOverlay();

    void runAction(ViewerAction action);
    void currentCentralViewChanged(const WidgetViewBase& view);
    static void exportTextWorker(const std::string& path, const std::string& entityName);

    osg::ref_ptr<osg::Switch> m_osgRootNode;
    std::list<Viewer*> m_viewerList;
    std::unique_ptr<SceneNodeContainer> m_sceneNodesRoot;
    std::map<std::string, SceneNodeBase*> m_sceneNodesByName;
    std::unordered_map<UID, SceneNodeBase*> m_sceneNodesByTreeItem;
    std::unordered_map<UID, SceneNodeBase*> m_sceneNodesByEntityID;
    std::unordered_map<const osg::Node*, SceneNodeBase*> m_sceneNodesByOsgNode;
    UID m_viewerModelID;
    UID m_dataModelID = 0;
    bool m_isActive = false;
    bool m_wireFrameState = false;

    SceneNodeBase* m_currentHoverItem = nullptr;
    bool m_singleItemSelected = false;
    bool m_treeStateRecording = false;
    std::map<std::string, TreeState> m_treeStateRecord;

    SelectionMode m_currentSelectionMode = SelectionMode::Entity;
    uint16_t m_currentSelectionReplyTo = 0;
    std::string m_currentSelectionAction;
    Texts m_currentSelectionOptionNames;
    Texts m_currentSelectionOptionValues;
    bool m_currentSelectionMultiple = false;
    std::list<FaceSelection> m_currentFaceSelection;
    std::list<EdgeSelection> m_currentEdgeSelection;
    std::unique_ptr<ManipulatorBase> m_currentManipulator;

    osg::Matrixd m_workingPlaneTransform;
    osg::Matrixd m_workingPlaneTransformInverse;
    std::string m_activeCoordinateSystemName;
    std::map<std::string, ColorScale> m_colorScales;

    /// Whether the tool bar shows the page of a plot, table or text, and which page it showed before.
    bool m_hasModalMenu = false;
    std::string m_currentMenu;
    std::string m_previousMenu;
    WidgetViewBase m_currentCentralView{ViewType::Custom};
};

} // namespace bv::viewer
