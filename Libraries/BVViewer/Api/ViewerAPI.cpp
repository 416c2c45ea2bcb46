/*
 * Turns the client's free function calls into calls on the model or viewer that an ID names in the
 * process-wide Registry, and hands out those IDs. Calls with a model ID mostly use a lookup that
 * throws, while calls with a viewer ID mostly use one that gives null and then do nothing. Most
 * calls without an ID go to the registry's active model. Creating a model does not make it active,
 * so activateModel must come before those calls have any effect. News flows the other way through
 * FrontendAPI::client(), which is told when a tree is needed and when a viewer has ended.
 */
#include "BVViewer/Api/ViewerAPI.h"

#include "BVCore/Json/JsonWriter.h"
#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Api/Registry.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Scene/SceneNodeBase.h"
#include "BVViewer/ToolBar/ViewerToolBar.h"
#include "BVViewer/Widget/Viewer.h"
#include "BVViewer/Widget/ViewerView.h"

#include <osg/Camera>
#include <osg/Viewport>

namespace ViewerAPI {

using bv::viewer::FrontendAPI;
using bv::viewer::Model;
using bv::viewer::Registry;
using bv::viewer::SceneNodeBase;
using bv::viewer::Viewer;
using bv::viewer::ViewerToolBar;

namespace {

Registry& registry()
{
    return Registry::instance();
}

// Does the same lookup as Registry::getModel, but throws std::runtime_error with a readable text
// where that one throws std::out_of_range. Code that handles both has to catch std::exception,
// their common base.
Model& getExistingModel(UID modelID)
{
    if (Model* const model = registry().findModel(modelID))
        return *model;
    throw std::runtime_error("The specified model does not exist");
}

} // namespace

void setFrontendAPI(bv::viewer::FrontendAPI* frontend)
{
    FrontendAPI::setInstance(frontend);
}

void setFontPath(const std::string& path)
{
    // The path is only stored here, so setting it does not touch viewers that already exist.
    registry().fontPath = path;
}

void setDataBaseConnection(const std::string& url, const std::string& userName, const std::string& password)
{
    DataBase::instance().setDataBaseServerURL(url);
    DataBase::instance().setUserCredentials(userName, password);
}

// The collection name is left unnamed because it has no influence: only the ID and version pairs
// are passed on.
void prefetchDocumentsFromStorage(const std::string&, const std::list<std::pair<UID, UID>>& documents)
{
    DataBase::instance().prefetchDocumentsFromStorage(documents);
}

void getDebugInformation(bv::JsonValue& object, bv::JsonAllocator& allocator)
{
    // Both registries are ordered maps, so they are walked by ascending ID. The lambdas get a
    // writer for the object of one entry, and the model or viewer fills that object in itself.
    bv::json::Writer(object, allocator)
        .addObjects("Models", registry().modelRegistry,
                    [&](bv::json::Writer& writer, const auto& entry) {
                        entry.second->getDebugInformation(writer.getObject(), allocator);
                    })
        .addObjects("Viewers", registry().viewerRegistry, [&](bv::json::Writer& writer, const auto& entry) {
            entry.second->getViewer()->getDebugInformation(writer.getObject(), allocator);
        });
}

UID createModel()
{
    // The counter is raised before use, so the first model gets 1 and 0 stays free to mean none.
    // It never goes down: after model 2 is deleted, the next one is still 3.
    const UID id = ++registry().lastModelID;
    registry().modelRegistry[id] = std::make_unique<Model>(id);
    // The model is in the registry by now, so it can already be looked up while the client builds
    // its tree. It is not active yet.
    FrontendAPI::client().createTree();
    return id;
}

void deleteModel(UID modelID)
{
    // An unknown ID throws here, before anything has been changed.
    Model& model = getExistingModel(modelID);
    // Extracting takes the model out of the map but keeps it alive in the local handle until the
    // function returns. Lookups by this ID fail from here on, while the reference above stays
    // valid for the viewers that are deleted below.
    const auto entry = registry().modelRegistry.extract(modelID);
    // The active model is a plain pointer that does not own anything. It has to be cleared before
    // the model goes, or later calls without an ID would follow a dangling pointer.
    if (registry().activeModel == &model)
        registry().activeModel = nullptr;
    // Deleting a viewer must take it off the model's list, which is what ends this loop. The front
    // is read anew each round because an iterator would not survive that removal.
    while (!model.getViewers().empty())
        delete model.getViewers().front();
}

void activateModel(UID modelID)
{
    Model* const model = registry().findModel(modelID);
    // Activating the model that is already active does nothing, so its tree is not filled a second
    // time. To force a refill, deactivate it first.
    if (!model || model == registry().activeModel)
        return;
    // The old model is shut down completely before the new one starts. Between the two steps and
    // during activate() there is no active model, so calls that depend on one do nothing if they
    // arrive in that time.
    deactivateCurrentlyActiveModel();
    model->activate();
    registry().activeModel = model;
}

// Works without an active model too. The pointer is cleared only after deactivate() has returned,
// so the model still counts as the active one while it shuts down.
void deactivateCurrentlyActiveModel()
{
    if (Model* const model = registry().activeModel)
        model->deactivate();
    registry().activeModel = nullptr;
}

void setDataModel(UID modelID, UID dataModelID)
{
    registry().getModel(modelID).setDataModelID(dataModelID);
}

UID getActiveDataModel()
{
    Model* const model = registry().activeModel;
    // 0 stands for no active model.
    return model ? model->getDataModelID() : 0;
}

UID getActiveViewerModel()
{
    Model* const model = registry().activeModel;
    return model ? model->getViewerModelID() : 0;
}

UID createViewer(UID modelID, double scaleWidth, double scaleHeight, int backgroundRed, int backgroundGreen,
                 int backgroundBlue, int foregroundRed, int foregroundGreen, int foregroundBlue, QWidget* parent)
{
    // Viewers have a counter of their own, so model 1 and viewer 1 can exist side by side. The
    // number is used up even if building the view throws.
    const UID id = ++registry().lastViewerID;
    // The model ID is not checked here but handed to the view. The view is registered only once it
    // is built, so findViewer gives null for this ID while the constructor runs.
    auto* const view =
        new bv::ViewerView(modelID, id, scaleWidth, scaleHeight, {backgroundRed, backgroundGreen, backgroundBlue},
                           {foregroundRed, foregroundGreen, foregroundBlue}, parent);
    registry().viewerRegistry[id] = view;
    return id;
}

bv::WidgetView* getViewerWidget(UID viewerID)
{
    // The check asks for the viewer inside the view, not just for the map entry. Once it has
    // passed, the entry is known to exist and at() below cannot throw.
    if (!registry().findViewer(viewerID))
        throw std::runtime_error("The specified viewer does not exist");
    return registry().viewerRegistry.at(viewerID);
}

// Projects a point of the model to device pixels of the viewer, then converts these to logical
// widget coordinates and finally to the screen's. The result is not clipped, so a point outside
// the visible area still gives coordinates.
std::optional<std::pair<int, int>> getScreenPoint(UID viewerID, double x, double y, double z)
{
    Viewer* const viewer = registry().findViewer(viewerID);
    // The viewport is tested because the window matrix below is computed from it. Qt also counts a
    // widget as not visible when one of its parents is hidden, so a viewer in a hidden tab or
    // window gives nothing.
    if (!viewer || !viewer->isVisible() || !viewer->getCamera().getViewport())
        return std::nullopt;
    const osg::Camera& camera = viewer->getCamera();
    // OSG multiplies row vectors from the left, so the matrices apply in reading order: world to
    // eye, eye to clip space, clip space to pixels. Each product with a Vec3d also divides by w,
    // which gives the perspective. Changing the order would give wrong positions.
    const osg::Vec3d pixel = osg::Vec3d(x, y, z) * camera.getViewMatrix() * camera.getProjectionMatrix() *
                             camera.getViewport()->computeWindowMatrix();
    // The camera counts device pixels upwards from the bottom, the widget logical ones downwards from the top.
    const double ratio = viewer->devicePixelRatioF();
    // With a pixel ratio of 2 and a widget 600 high, the pixel (400, 300) becomes x = 200 and y =
    // 600 - 150 = 450. The casts drop fractions after the division, so the result is within one
    // logical pixel.
    const QPoint shown = viewer->mapToGlobal(
        QPoint(static_cast<int>(pixel.x() / ratio), viewer->height() - static_cast<int>(pixel.y() / ratio)));
    return std::pair(shown.x(), shown.y());
}

void viewerDestroyed(UID viewerID)
{
    // The entry goes before the client is told, so a client that looks the viewer up during the
    // callback finds none. Erasing an ID that is not in the map is harmless, but the client is
    // called even then.
    registry().viewerRegistry.erase(viewerID);
    FrontendAPI::client().viewerDestroyed(viewerID);
}

// The foreground colour is accepted but has no effect here; only the background reaches the
// viewer.
void setClearColor(UID viewerID, int backgroundRed, int backgroundGreen, int backgroundBlue, int, int, int)
{
    if (Viewer* const viewer = registry().findViewer(viewerID))
        viewer->setClearColor({backgroundRed, backgroundGreen, backgroundBlue});
}

void setTabNames(UID viewerID, const std::string& tabName, const std::string& versionGraphTabName)
{
    if (Viewer* const viewer = registry().findViewer(viewerID))
        viewer->setTabNames(tabName, versionGraphTabName);
}

void settingsItemChanged(UID viewerID, const bv::Property* item)
{
    if (Viewer* const viewer = registry().findViewer(viewerID))
        viewer->settingsItemChanged(item);
}

bool propertyGridValuesChanged(UID viewerID, const std::list<const bv::Property*>& properties)
{
    Viewer* const viewer = registry().findViewer(viewerID);
    // False means either that the viewer is unknown or that it did not take the values.
    return viewer && viewer->propertyGridValuesChanged(properties);
}

bool requestVisualizationIfNeeded(UID viewerID, UID entityID)
{
    Viewer* const viewer = registry().findViewer(viewerID);
    return viewer && viewer->requestVisualizationIfNeeded(entityID);
}

void createRubberband(UID viewerID, uint16_t senderID, const std::string& note, const std::string& configurationJson)
{
    if (Viewer* const viewer = registry().findViewer(viewerID)) {
        // An earlier rubberband of this viewer is cancelled before the new one is created, so the
        // two do not overlap.
        viewer->cancelRubberband();
        viewer->createRubberband(senderID, note, configurationJson);
    }
}

// Uses findModel rather than a throwing lookup, so it can be called for a model that may be gone.
// The functions that add facet geometry also end with it.
void cancelAllRubberbands(UID modelID)
{
    if (const Model* const model = registry().findModel(modelID)) {
        for (Viewer* viewer : model->getViewers())
            viewer->cancelRubberband();
    }
}

void freeze3DView(UID modelID, bool freeze)
{
    registry().getModel(modelID).freeze3DView(freeze);
}

void refreshAllViews(UID modelID)
{
    registry().getModel(modelID).refreshAllViews();
}

void resetAllViews3D(UID modelID)
{
    registry().getModel(modelID).resetAllViews3D();
}

void addVisualizationContainerNode(UID modelID, const bv::EntityTreeItem& item, const bv::VisualisationTypes& types,
                                   bool blocksTransformation)
{
    getExistingModel(modelID).addVisualizationContainerNode(item, types, blocksTransformation);
}

void addVisualizationNode(UID modelID, const bv::EntityTreeItem& item, const bv::VisualisationTypes& types)
{
    registry().getModel(modelID).addVisualizationNode(item, types);
}

void addCoordinateSystemNode(UID modelID, const bv::EntityTreeItem& item, const bv::VisualisationTypes& types,
                             const std::vector<double>& position, bool active)
{
    getExistingModel(modelID).addCoordinateSystemNode(item, types, position, active);
}

void addNodeFromFacetData(UID modelID, const bv::EntityTreeItem& item, const GeometryLook& look,
                          const GeometryOptions& options, const std::vector<Geometry::Node>& nodes,
                          const std::list<Geometry::Triangle>& triangles, const std::list<Geometry::Edge>& edges,
                          const Geometry::FaceNames& faceNames, const std::string& errors)
{
    getExistingModel(modelID).addNodeFromFacetData(item, look, options, nodes, triangles, edges, faceNames, errors);
    // This runs only if the node was added without an exception. It cancels in all viewers of the
    // model, because each of them may have a rubberband of its own.
    cancelAllRubberbands(modelID);
}

void addNodeFromFacetDataBase(UID modelID, const bv::EntityTreeItem& item, const GeometryLook& look,
                              const GeometryOptions& options, StoredDocument facets,
                              const std::vector<double>& transformation, const GeometryLabel& label)
{
    getExistingModel(modelID).addNodeFromFacetDataBase(item, look, options, facets, transformation, label);
    cancelAllRubberbands(modelID);
}

void addVTKNode(UID modelID, const bv::EntityTreeItem& item, bool isHidden, const std::string& collectionName,
                StoredDocument data, const std::string& colorScale)
{
    getExistingModel(modelID).addVTKNode(item, isHidden, collectionName, data, colorScale);
}

void addVisualizationAnnotationNode(UID modelID, const bv::EntityTreeItem& item, bool isHidden, const Rgb& edgeColor,
                                    const AnnotationShapes& shapes)
{
    getExistingModel(modelID).addVisualizationAnnotationNode(item, isHidden, edgeColor, shapes);
}

void addVisualizationAnnotationNodeDataBase(UID modelID, const bv::EntityTreeItem& item, bool isHidden,
                                            StoredDocument data)
{
    registry().getModel(modelID).addVisualizationAnnotationNodeDataBase(item, isHidden, data);
}

void addVisualizationCartesianMeshNode(UID modelID, const bv::EntityTreeItem& item, bool isHidden,
                                       const CartesianMeshDescription& mesh)
{
    getExistingModel(modelID).addVisualizationCartesianMeshNode(item, isHidden, mesh);
}

void addVisualizationCartesianMeshItemNode(UID modelID, const bv::EntityTreeItem& item, bool isHidden,
                                           const std::vector<int>& faces, const Rgb& color)
{
    registry().getModel(modelID).addVisualizationCartesianMeshItemNode(item, isHidden, faces, color);
}

void addVisualizationMeshNodeFromFacetDataBase(UID modelID, const bv::EntityTreeItem& item, const Rgb& edgeColor,
                                               bool displayTetEdges, const std::string& collectionName,
                                               StoredDocument mesh)
{
    registry().getModel(modelID).addVisualizationMeshNodeFromFacetDataBase(item, edgeColor, displayTetEdges,
                                                                           collectionName, mesh);
}

void addVisualizationMeshItemNodeFromFacetDataBase(UID modelID, const bv::EntityTreeItem& item, bool isHidden,
                                                   const std::string& collectionName, StoredDocument tetEdges)
{
    registry().getModel(modelID).addVisualizationMeshItemNodeFromFacetDataBase(item, isHidden, collectionName,
                                                                               tetEdges);
}

void updateCoordinateSystemNode(UID modelID, const bv::EntityTreeItem& item, const std::vector<double>& position,
                                bool active)
{
    registry().getModel(modelID).updateCoordinateSystemNode(item, position, active);
}

void updateObjectColor(UID modelID, UID entityID, const GeometryLook& look)
{
    registry().getModel(modelID).updateObjectColor(entityID, look);
}

void updateMeshColor(UID modelID, UID entityID, const Rgb& color)
{
    registry().getModel(modelID).updateMeshColor(entityID, color);
}

void updateObjectFacetsFromDataBase(UID modelID, UID entityID, StoredDocument facets)
{
    registry().getModel(modelID).updateObjectFacetsFromDataBase(entityID, facets);
}

void updateVTKNode(UID modelID, UID entityID, const std::string& collectionName, StoredDocument data,
                   const std::string& colorScale)
{
    registry().getModel(modelID).updateVTKNode(entityID, collectionName, data, colorScale);
}

void visualizationCartesianMeshNodeShowLines(UID modelID, UID entityID, bool show)
{
    registry().getModel(modelID).setCartesianMeshNodeShowLines(entityID, show);
}

void visualizationTetMeshNodeTetEdges(UID modelID, UID entityID, bool show)
{
    registry().getModel(modelID).setTetMeshNodeTetEdges(entityID, show);
}

void hideEntities(UID modelID, const std::list<UID>& entityIDs)
{
    getExistingModel(modelID).hideEntities(entityIDs);
}

void setShapeVisibility(UID modelID, const std::list<UID>& shown, const std::list<UID>& hidden)
{
    getExistingModel(modelID).setShapeVisibility(shown, hidden);
}

void hideBranch(UID modelID, const std::string& name)
{
    registry().getModel(modelID).hideBranch(name);
}

void showBranch(UID modelID, const std::string& name)
{
    registry().getModel(modelID).showBranch(name);
}

void removeShapes(UID modelID, const std::list<UID>& entityIDs)
{
    registry().getModel(modelID).removeShapes(entityIDs);
}

void setEntityName(UID entityID, const std::string& name)
{
    // Without an active model the new name is dropped, not kept for a model that is activated
    // later.
    if (Model* const model = registry().activeModel)
        model->setEntityName(entityID, name);
}

void renameEntityPath(const std::string& oldPath, const std::string& newPath)
{
    if (Model* const model = registry().activeModel)
        model->renameEntityPath(oldPath, newPath);
}

void setTreeStateRecording(UID modelID, bool on)
{
    registry().getModel(modelID).setTreeStateRecording(on);
}

bv::SelectionHandlingResult setSelectedTreeItems(const bv::SelectionData& selection, std::list<UID>& selectedIDs,
                                                 std::list<UID>& selectedVisibleIDs)
{
    // Without an active model both lists stay as the caller passed them and a default result is
    // returned. Callers should therefore pass empty lists if they want to read them afterwards.
    Model* const model = registry().activeModel;
    return model ? model->setSelectedTreeItems(selection, selectedIDs, selectedVisibleIDs)
                 : bv::SelectionHandlingResult();
}

void setHoverTreeItem(UID treeItemID)
{
    if (Model* const model = registry().activeModel)
        model->setHoverTreeItem(treeItemID);
}

void selectObject(UID modelID, UID entityID)
{
    registry().getModel(modelID).selectObject(entityID);
}

// This overload takes a name instead of an ID. A literal 0 as second argument deserves care, since
// it could also be read as a null string pointer; a variable of type UID picks the other one.
void selectObject(UID modelID, const std::string& name)
{
    registry().getModel(modelID).selectObjectByName(name);
}

void selectObjects(UID modelID, const std::list<UID>& entityIDs)
{
    registry().getModel(modelID).selectObjects(entityIDs);
}

void clearSelection(UID modelID)
{
    registry().getModel(modelID).clearSelection();
}

void refreshSelection(UID modelID)
{
    registry().getModel(modelID).refreshSelection();
}

void enterEntitySelectionMode(UID modelID, uint16_t replyTo, const std::string& type, bool allowMultiple,
                              const std::string& filter, const std::string& action, const std::string& message,
                              const std::list<std::string>& optionNames, const std::list<std::string>& optionValues)
{
    registry().getModel(modelID).enterEntitySelectionMode(replyTo, type, allowMultiple, filter, action, message,
                                                          optionNames, optionValues);
}

UID getEntityID(const std::string& name)
{
    const Model* const model = registry().activeModel;
    // The answer for a missing model is the largest UID rather than 0, so callers must not test
    // the result against 0 alone.
    return model ? model->getEntityID(name) : std::numeric_limits<UID>::max();
}

std::string getEntityName(UID entityID)
{
    Model* const model = registry().activeModel;
    return model ? model->getEntityName(entityID) : std::string();
}

// Only a node that is found returns from inside the chain. The two failures are logged, as an
// error without an active model and as a warning without a node, and then share the default item
// at the end.
bv::EntityTreeItem getEntityTreeItem(UID entityID)
{
    const Model* const model = registry().activeModel;
    if (!model)
        BV_LOG_ERROR("Modl not created yet");
    else if (const SceneNodeBase* const node = model->findSceneNodeByEntityID(entityID))
        return node->getTreeItem();
    else
        BV_LOG_WARNING("Scene node not found { \"EntityID\": " << entityID << " }");
    return {};
}

UID getModelEntityIDFromTreeID(UID treeItemID)
{
    Model* const model = registry().activeModel;
    // There are two different failure values: 0 when no model is active, and all bits set when the
    // active model has no such item.
    return model ? model->getModelEntityIDFromTreeID(treeItemID) : 0;
}

UID getTreeIDFromModelEntityID(UID entityID)
{
    Model* const model = registry().activeModel;
    // 0 only covers the missing model. An entity without an item makes the model throw, so callers
    // need to be ready for both.
    return model ? model->getTreeIDFromModelEntityID(entityID) : 0;
}

void getSelectedModelEntityIDs(std::list<UID>& ids)
{
    // The list is not touched without an active model, so what it held before the call remains in
    // it.
    if (Model* const model = registry().activeModel)
        model->getSelectedModelEntityIDs(ids);
}

void getSelectedVisibleModelEntityIDs(std::list<UID>& ids)
{
    if (Model* const model = registry().activeModel)
        model->getSelectedVisibleModelEntityIDs(ids);
}

void executeAction(UID buttonID)
{
    if (Model* const model = registry().activeModel)
        model->executeAction(buttonID);
}

void shortcutActivated(const std::string&)
{}

void viewerTabChanged(const bv::WidgetViewBase& view)
{
    if (Model* const model = registry().activeModel)
        model->viewerTabChanged(view);
}

// Goes to the shared tool bar instead of the active model, so it works without one. Only the kind
// of view is passed on; the entity's name and the modified flag are not used.
void viewDataModifiedChanged(const std::string&, ViewType type, bool)
{
    ViewerToolBar::instance().viewDataModifiedChanged(type);
}

void notifySceneNodeAboutViewChange(UID modelID, const std::string& entityName, bv::ViewChangedState state,
                                    ViewType type)
{
    // The reserved ID is the largest UID, which the counter from 1 does not reach in practice.
    // With it, a missing active model is ignored; any other ID must be known, or getModel throws.
    if (Model* const model = modelID == activeModelID ? registry().activeModel : &registry().getModel(modelID))
        model->notifySceneNodeAboutViewChange(entityName, state, type);
}

void loadNextDataChunk(const std::string& entityName, ViewType type, uint64_t startIndex)
{
    // The model finds the data by entity name and view type, and the start index is passed through
    // unchanged. A request that arrives without an active model is dropped.
    if (Model* const model = registry().activeModel)
        model->loadNextDataChunk(entityName, type, startIndex);
}

void loadRemainingData(const std::string& entityName, ViewType type, uint64_t startIndex)
{
    if (Model* const model = registry().activeModel)
        model->loadRemainingData(entityName, type, startIndex);
}

} // namespace ViewerAPI
