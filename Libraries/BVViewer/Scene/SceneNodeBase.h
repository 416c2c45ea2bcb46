#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVGui/Navigation/EntityTreeItem.h"
#include "BVGui/Types/SelectionHandlingEvent.h"
#include "BVGui/Views/VisualisationTypes.h"
#include "BVModelEntities/Entity/EntityVersions.h"
#include "BVViewer/Api/ViewChangedState.h"
#include "BVViewer/Export.h"
#include "BVViewer/Visualisers/VisualiserState.h"

#include <osg/Matrixd>
#include <osg/Switch>

#include <list>
#include <memory>
#include <string>

namespace bv::viewer {

class Model;
class Visualiser;

/// One entity in a model's scene: its tree item, its display state, its drawing and the visualisers of its 2D views.
///
/// A node owns its children and its visualisers. Only highlighting is passed on to the children; the model applies the
/// other states to each node of a branch.
class BV_VIEWER_EXPORT SceneNodeBase {
public:
    SceneNodeBase();
    /// Also takes the node out of its parent's children, and its drawing out of the scene.
    virtual ~SceneNodeBase();

    SceneNodeBase(const SceneNodeBase&) = delete;
    SceneNodeBase& operator=(const SceneNodeBase&) = delete;

    virtual void getDebugInformation(JsonValue& object, JsonAllocator& allocator) const;

    virtual void setVisible(bool visible);
    /// Shows, requests or hides the node's 2D views. Visualisers that become busy add themselves to the last list.
    virtual SelectionHandlingResult setSelected(bool selected, const SelectionData& selectionData,
                                                bool singleItemSelected, SelectedNodes selectedNodes,
                                                HandledVisualisers& handledVisualisers);
    virtual void setTransparent(bool transparent) { m_transparent = transparent; }
    /// How much shines through, from 0 to 1, while the node is transparent.
    virtual void setTransparency(double transparency) { m_transparency = static_cast<float>(transparency); }
    virtual void setWireframe(bool wireframe) { m_wireframe = wireframe; }
    virtual void setHighlighted(bool highlighted);

    /// Adds the documents that the node is going to read.
    virtual void getPrefetch(std::string& /*collectionName*/, EntityVersions& /*documents*/) {}

    virtual bool hasVisualisation3D() const = 0;
    virtual bool isTransformable() const { return false; }
    virtual osg::Matrixd getTransformation() const { return {}; }
    virtual bool blocksTransformation() const { return m_blocksTransformation; }
    void setBlocksTransformation(bool blocks) { m_blocksTransformation = blocks; }

    /// Returns the child. Its shape node is not attached to this node's.
    template <class Node>
    Node* addChild(std::unique_ptr<Node> child)
    {
        Node* added = child.get();
        adoptChild(std::move(child));
        return added;
    }
    /// Destroys the child with its whole branch.
    void destroyChild(SceneNodeBase* child);
    const std::list<SceneNodeBase*>& getChildren() const { return m_children; }
    bool hasVisibleChildren() const { return m_visibleChildren > 0; }
    SceneNodeBase* getParent() const { return m_parent; }
    /// Moves a node that has a parent, with its drawing, below another one.
    void setParent(SceneNodeBase& parent);
    bool isDescendantOf(const SceneNodeBase* other) const;
    /// The nearest ancestor of that kind, or null.
    template <class Node>
    Node* findAncestor() const
    {
        for (SceneNodeBase* node = m_parent; node; node = node->m_parent) {
            if (auto* found = dynamic_cast<Node*>(node))
                return found;
        }
        return nullptr;
    }

    void addVisualiser(std::unique_ptr<Visualiser> visualiser);
    void createVisualisers(const VisualisationTypes& types);
    const std::list<Visualiser*>& getVisualisers() const { return m_visualisers; }
    UIDList getVisualisingEntities() const;
    /// Requests the data of all open views again, leaving the current view as it is. True when a request was sent.
    bool requestVisualizationIfNeeded();
    void setViewChange(ViewChangedState state, WidgetViewBase::ViewType viewType);

    /// Null for a node that draws nothing, or nothing yet.
    osg::Switch* getShapeNode() const { return m_shapeNode.get(); }
    void setShapeNode(osg::Switch* shapeNode) { m_shapeNode = shapeNode; }
    Model* getModel() const { return m_model; }
    void setModel(Model* model) { m_model = model; }

    const EntityTreeItem& getTreeItem() const { return m_treeItem; }
    void setTreeItem(const EntityTreeItem& treeItem) { m_treeItem = treeItem; }
    const std::string& getName() const { return m_treeItem.getEntityName(); }
    void setName(const std::string& name) { m_treeItem.setEntityName(name); }
    UID getModelEntityID() const { return m_treeItem.getEntityID(); }
    UID getModelEntityVersion() const { return m_treeItem.getEntityVersion(); }
    /// The entity's item in the client's project tree.
    UID getTreeItemID() const { return m_treeItemID; }
    void setTreeItemID(UID id) { m_treeItemID = id; }

    bool isVisible() const { return m_visible; }
    bool isSelected() const { return m_selected; }
    bool isTransparent() const { return m_transparent; }
    bool isWireframe() const { return m_wireframe; }
    bool isHighlighted() const { return m_highlighted; }
    float getTransparency() const { return m_transparency; }
    /// Of coinciding surfaces, the one with the smallest offset is drawn and picked.
    double getOffset() const { return m_offset; }
    void setOffset(double offset) { m_offset = offset; }
    bool getManageVisibilityOfParent() const { return m_manageVisibilityOfParent; }
    void setManageVisibilityOfParent(bool manage) { m_manageVisibilityOfParent = manage; }
    bool getManageVisibilityOfChildren() const { return m_manageVisibilityOfChildren; }
    void setManageVisibilityOfChildren(bool manage) { m_manageVisibilityOfChildren = manage; }
    bool getSelectionHandled() const { return m_selectionHandled; }
    void setSelectionHandled(bool handled) { m_selectionHandled = handled; }
    const std::string& getErrors() const { return m_errors; }
    void setErrors(std::string errors) { m_errors = std::move(errors); }

protected:
    /// For a destructor whose children still need the derived node.
    void destroyChildren();
    /// Hangs the shape node, which is made if there is none, below the parent's and lets the model pick it.
    void attachShapeNode();
    /// Switches one child of the shape node. Null is ignored.
    void showPart(const osg::Node* part, bool shown);

private:
    void adoptChild(std::unique_ptr<SceneNodeBase> child);
    void leaveParent();
    void detachShapeNode();
    bool requestVisualization(Visualiser& visualiser, bool setAsActiveView);

    osg::ref_ptr<osg::Switch> m_shapeNode;
    Model* m_model = nullptr;
    EntityTreeItem m_treeItem;
    UID m_treeItemID = 0;
    float m_transparency = 0.85f;
    double m_offset = 1.0;
    bool m_visible = true;
    bool m_selected = false;
    bool m_transparent = false;
    bool m_wireframe = false;
    bool m_highlighted = false;
    bool m_manageVisibilityOfParent = true;
    bool m_manageVisibilityOfChildren = true;
    bool m_selectionHandled = false;
    bool m_blocksTransformation = false;
    std::string m_errors;

    SceneNodeBase* m_parent = nullptr;
    std::list<SceneNodeBase*>::iterator m_placeInParent;
    std::list<SceneNodeBase*> m_children;
    size_t m_visibleChildren = 0;
    std::list<Visualiser*> m_visualisers;
};

} // namespace bv::viewer
