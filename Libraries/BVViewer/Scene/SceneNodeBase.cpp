/*
 * Keeps a tree of scene nodes in step with the osg graph that draws it and with the visualisers
 * that show its 2D views. adoptChild and leaveParent link parent and child both ways, maintain the
 * parent's count of visible children and inform its visualisers. The destructor unlinks the node
 * itself, so deleting a child also takes it out of the tree. Selection and view changes go to the
 * visualisers, which request data or show and hide what is open. A drawing hangs below that of the
 * nearest ancestor with a shape node, so setParent has to move it along.
 */
#include "BVViewer/Scene/SceneNodeBase.h"

#include "BVCore/Json/JsonWriter.h"
#include "BVCore/Logging/Log.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Visualisers/Visualiser.h"

#include <algorithm>

namespace bv::viewer {

SceneNodeBase::SceneNodeBase() = default;

SceneNodeBase::~SceneNodeBase()
{
    // Closing a view calls back into the node, which must not find a visualiser that is ending.
    for (Visualiser* visualiser : std::exchange(m_visualisers, {}))
        delete visualiser;
    // The node leaves its parent before its children go. Each child's destructor runs leaveParent
    // in turn, which still needs this node's list and count.
    leaveParent();
    destroyChildren();
    detachShapeNode();
}

void SceneNodeBase::getDebugInformation(JsonValue& object, JsonAllocator& allocator) const
{
    // The call is virtual and a child describes its own children in the same way, so one call
    // covers the whole branch.
    const auto describe = [](json::Writer& writer, const auto* part) {
        part->getDebugInformation(writer.getObject(), writer.getAllocator());
    };
    json::Writer(object, allocator)
        .add("TreeItem", m_treeItem)
        .add("TreeItemID", m_treeItemID)
        .add("Visible", m_visible)
        .add("Selected", m_selected)
        .add("SelectionFromNavigationTree", false)
        .add("Transparent", m_transparent)
        .add("Wireframe", m_wireframe)
        .add("Highlighted", m_highlighted)
        .add("Offset", m_offset)
        .add("ManageVisibilityOfParent", m_manageVisibilityOfParent)
        .add("ManageVisibilityOfChildren", m_manageVisibilityOfChildren)
        .add("SelectionHandled", m_selectionHandled)
        .add("Errors", m_errors)
        .add("ParentName", m_parent ? &m_parent->getName() : nullptr)
        .addObjects("Children", m_children, describe)
        .addObjects("Visualizers", m_visualisers, describe);
}

void SceneNodeBase::setVisible(bool visible)
{
    // Only a real change is counted. Hiding a hidden node twice would lower the parent's count
    // twice, and the count is unsigned: from 0 it would wrap to a huge number.
    if (m_parent && visible != m_visible)
        visible ? ++m_parent->m_visibleChildren : --m_parent->m_visibleChildren;
    m_visible = visible;
}

SelectionHandlingResult SceneNodeBase::setSelected(bool selected, const SelectionData& selectionData,
                                                   bool singleItemSelected, SelectedNodes selectedNodes,
                                                   HandledVisualisers& handledVisualisers)
{
    SelectionHandlingResult result;
    if (selected == m_selected)
        return result;
    m_selected = selected;

    // With Shift or Ctrl held, or when the caller asks for it, the tab in front stays in front.
    // The entity is still added to its open views.
    FrontendAPI& client = FrontendAPI::client();
    const bool keepCurrentView =
        selectionData.getKeyboardModifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier) ||
        selectionData.isViewHandlingFlagSet(ViewHandlingFlag::SkipViewHandling);
    // Asked once before the loop, because the loop may switch tabs and all visualisers should be
    // told the same.
    const bool hasFocus = std::ranges::any_of(m_visualisers, [&](const Visualiser* visualiser) {
        return client.hasViewFocus(visualiser->getViewEntityName(), visualiser->getViewType());
    });
    VisualiserState state{singleItemSelected, true, hasFocus, selectionData, selectedNodes};

    for (Visualiser* visualiser : m_visualisers) {
        // A closed view is requested only on selection; on deselection there is nothing to hide.
        if (!visualiser->getViewIsOpen()) {
            if (selected && visualiser->getMayVisualise() &&
                visualiser->requestVisualization(state, handledVisualisers))
                result |= SelectionHandlingEvent::NewViewRequested;
        } else if (!selected) {
            visualiser->hideVisualisation(state, handledVisualisers);
        } else {
            const std::string viewName = visualiser->getViewEntityName();
            // Only the first open view is brought to the front. With three open views, the first
            // finds viewHandled false and becomes current, the other two find it true and are
            // merely shown. The event is reported even if the current view was kept.
            if (!std::exchange(state.viewHandled, true)) {
                if (!keepCurrentView)
                    client.setCurrentVisualizationTabFromEntityName(viewName, visualiser->getViewType());
                result |= SelectionHandlingEvent::ActiveViewChanged;
            }
            client.addVisualizingEntityToView(m_treeItemID, viewName, visualiser->getViewType());
            visualiser->showVisualisation(state, handledVisualisers);
        }
    }
    return result;
}

void SceneNodeBase::setHighlighted(bool highlighted)
{
    // The exchange stores the new state before comparing, so the flag is set even where the tree
    // item does not pass selection on to its children. An unchanged state ends the descent at this
    // node.
    if (std::exchange(m_highlighted, highlighted) == highlighted || !m_treeItem.getSelectChilds())
        return;
    for (SceneNodeBase* child : m_children)
        child->setHighlighted(highlighted);
}

void SceneNodeBase::adoptChild(std::unique_ptr<SceneNodeBase> child)
{
    // The pointer is inserted before it is released: if the insertion throws, the unique_ptr still
    // owns the child. The stored iterator lets leaveParent erase the child without a search, and
    // stays valid while siblings come and go because the container is a std::list.
    child->m_placeInParent = m_children.insert(m_children.end(), child.get());
    SceneNodeBase* added = child.release();
    added->m_parent = this;
    m_visibleChildren += added->m_visible;
    // Informed last, so that a visualiser finds the child linked and counted.
    for (Visualiser* visualiser : m_visualisers)
        visualiser->childAdded(added);
}

void SceneNodeBase::leaveParent()
{
    if (!m_parent)
        return;
    // Undoes adoptChild. m_parent is cleared last because the steps before it go through that
    // pointer; a node without a parent has no valid m_placeInParent.
    m_parent->m_children.erase(m_placeInParent);
    m_parent->m_visibleChildren -= m_visible;
    for (Visualiser* visualiser : m_parent->m_visualisers)
        visualiser->childRemoved(this);
    m_parent = nullptr;
}

void SceneNodeBase::destroyChild(SceneNodeBase* child)
{
    // Null and nodes that are not direct children are ignored. The child's destructor takes it out
    // of m_children.
    if (child && child->m_parent == this)
        delete child;
}

void SceneNodeBase::destroyChildren()
{
    // Each deleted child erases itself from m_children, so the front is a new node every time. A
    // range-based loop would advance from an erased element.
    while (!m_children.empty())
        delete m_children.front();
}

void SceneNodeBase::setParent(SceneNodeBase& parent)
{
    // A root cannot be moved this way. Moving a node below itself or its own descendant would
    // close a cycle, in which the walks up through m_parent would not end.
    if (!m_parent || &parent == m_parent || &parent == this || parent.isDescendantOf(this))
        return;
    // Leaving comes first, since adoptChild overwrites m_parent and m_placeInParent. The temporary
    // unique_ptr only hands the node over.
    leaveParent();
    parent.adoptChild(std::unique_ptr<SceneNodeBase>(this));
    // A drawing that was not in the scene stays out. One that was must be detached first, because
    // attachShapeNode leaves a shape node with a parent where it is.
    if (m_shapeNode && m_shapeNode->getNumParents() > 0) {
        detachShapeNode();
        attachShapeNode();
    }
}

bool SceneNodeBase::isDescendantOf(const SceneNodeBase* other) const
{
    // Climbs to the root. A node does not count as its own descendant, and null gives false.
    return m_parent && (m_parent == other || m_parent->isDescendantOf(other));
}

void SceneNodeBase::addVisualiser(std::unique_ptr<Visualiser> visualiser)
{
    // From here on the list holds the owning pointer, which the destructor deletes.
    m_visualisers.push_back(visualiser.release());
}

void SceneNodeBase::createVisualisers(const VisualisationTypes& types)
{
    for (std::unique_ptr<Visualiser>& visualiser : Visualiser::createAll(*this, types))
        addVisualiser(std::move(visualiser));
}

UIDList SceneNodeBase::getVisualisingEntities() const
{
    UIDList entities;
    for (const Visualiser* visualiser : m_visualisers)
        entities.push_back(visualiser->getEntityID());
    entities.unique();
    return entities;
}

bool SceneNodeBase::requestVisualization(Visualiser& visualiser, bool setAsActiveView)
{
    if (!visualiser.getViewIsOpen())
        return false;
    // Treated like a user's selection of this single node. The list of handled visualisers is
    // dropped, as no caller needs it.
    SelectionData selectionData;
    selectionData.setSelectionOrigin(SelectionOrigin::User);
    HandledVisualisers handled;
    return visualiser.requestVisualization({true, setAsActiveView, false, selectionData, {}}, handled);
}

bool SceneNodeBase::requestVisualizationIfNeeded()
{
    // The views are refreshed where they stand. Were each made current as its data arrived, the last one to answer
    // would end in front, rather than the one the user was looking at.
    bool requested = false;
    // The compound assignment evaluates its right side every time. With || the loop would stop
    // requesting after the first success.
    for (Visualiser* visualiser : m_visualisers)
        requested |= requestVisualization(*visualiser, false);
    return requested;
}

void SceneNodeBase::setViewChange(ViewChangedState state, WidgetViewBase::ViewType viewType)
{
    // The range check relies on ViewClosed being the first and ViewDataLoaded the last enumerator.
    if (state < ViewChangedState::ViewClosed || state > ViewChangedState::ViewDataLoaded) {
        BV_LOG_AS("SceneNodeBase::setViewChange", ERROR_LOG, "Unknown view state change");
        return;
    }
    for (Visualiser* visualiser : m_visualisers) {
        if (visualiser->getViewType() != viewType) {
            // The entity's other views show the content from before it was saved.
            if (state == ViewChangedState::ViewContentSaved)
                requestVisualization(*visualiser, false);
        } else if (state == ViewChangedState::ViewDataLoaded) {
            visualiser->setBusy(false);
        } else if (state != ViewChangedState::ViewContentSaved) {
            // Views of the saved type need nothing, as they hold the content just saved. Of the
            // states left, ViewOpened marks the view as open and the others as closed.
            visualiser->setViewIsOpen(state == ViewChangedState::ViewOpened);
        }
    }
}

void SceneNodeBase::attachShapeNode()
{
    if (!m_shapeNode)
        m_shapeNode = new osg::Switch;
    // Ancestors without a shape node are skipped: if the parent has none but the grandparent does,
    // the drawing hangs below the grandparent's. If no ancestor has one it stays unattached, yet
    // the node is still registered with the model.
    const SceneNodeBase* holder = m_parent;
    while (holder && !holder->m_shapeNode)
        holder = holder->m_parent;
    if (holder && m_shapeNode->getNumParents() == 0)
        holder->m_shapeNode->addChild(m_shapeNode);
    if (m_model)
        m_model->registerSceneNode(this);
}

void SceneNodeBase::detachShapeNode()
{
    // An osg node can have several parents. Each removal shortens the list, so index 0 is the next
    // one, and m_shapeNode keeps the drawing alive meanwhile.
    while (m_shapeNode && m_shapeNode->getNumParents() > 0)
        m_shapeNode->getParent(0)->removeChild(m_shapeNode);
}

void SceneNodeBase::showPart(const osg::Node* part, bool shown)
{
    if (m_shapeNode && part)
        m_shapeNode->setChildValue(part, shown);
}

} // namespace bv::viewer
