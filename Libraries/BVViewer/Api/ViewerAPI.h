#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVGui/Navigation/EntityTreeItem.h"
#include "BVGui/Types/SelectionHandlingEvent.h"
#include "BVGui/Views/VisualisationTypes.h"
#include "BVModelEntities/Geometry/Geometry.h"
#include "BVViewer/Api/NodeDescriptions.h"
#include "BVViewer/Api/ViewChangedState.h"
#include "BVViewer/Export.h"

#include <limits>
#include <optional>
#include <utility>

class QWidget;

namespace bv {
class Property;
class SelectionData;
class WidgetView;
} // namespace bv

namespace bv::viewer {
class FrontendAPI;
}

/// How the client drives the viewer, from its GUI thread.
///
/// Models and viewers are numbered apart, from 1. Unless said otherwise, an unknown model throws a standard exception
/// with a text for the user, while an unknown viewer or entity is ignored. Functions that take neither ID act on the
/// active model; without one they do nothing, and answer zero or empty.
namespace ViewerAPI {

using bv::UID;
using bv::viewer::AnnotationShapes;
using bv::viewer::CartesianMeshDescription;
using bv::viewer::GeometryLabel;
using bv::viewer::GeometryLook;
using bv::viewer::GeometryOptions;
using bv::viewer::Rgb;
using bv::viewer::StoredDocument;
using ViewType = bv::WidgetViewBase::ViewType;

/// Stands for the active model in notifySceneNodeAboutViewChange.
inline constexpr UID activeModelID = std::numeric_limits<UID>::max();

// Setting up.

/// Borrows the client's callbacks; null unregisters them.
BV_VIEWER_EXPORT void setFrontendAPI(bv::viewer::FrontendAPI* frontend);

/// The font file of the viewers that are created afterwards.
BV_VIEWER_EXPORT void setFontPath(const std::string& path);
BV_VIEWER_EXPORT void setDataBaseConnection(const std::string& url, const std::string& userName,
                                            const std::string& password);

/// Pairs of entity ID and version, always from the open project's collection.
BV_VIEWER_EXPORT void prefetchDocumentsFromStorage(const std::string& collectionName,
                                                   const std::list<std::pair<UID, UID>>& documents);
BV_VIEWER_EXPORT void getDebugInformation(bv::JsonValue& object, bv::JsonAllocator& allocator);

// Models.

BV_VIEWER_EXPORT UID createModel();

/// Also deletes the widgets of its viewers. Their views stay, empty, for the client to delete.
BV_VIEWER_EXPORT void deleteModel(UID modelID);

/// Refills the client's tree from the model. An unknown model is ignored.
BV_VIEWER_EXPORT void activateModel(UID modelID);
BV_VIEWER_EXPORT void deactivateCurrentlyActiveModel();
BV_VIEWER_EXPORT void setDataModel(UID modelID, UID dataModelID);
BV_VIEWER_EXPORT UID getActiveDataModel();
BV_VIEWER_EXPORT UID getActiveViewerModel();

// Viewers.

/// The caller comes to own the view that getViewerWidget gives. The scale factors hold until the widget is on a screen
/// and follows its pixel ratio. Colours run from 0 to 255.
BV_VIEWER_EXPORT UID createViewer(UID modelID, double scaleWidth, double scaleHeight, int backgroundRed,
                                  int backgroundGreen, int backgroundBlue, int foregroundRed, int foregroundGreen,
                                  int foregroundBlue, QWidget* parent);

/// Throws for an unknown viewer.
BV_VIEWER_EXPORT bv::WidgetView* getViewerWidget(UID viewerID);
/// Where a point of the model is drawn on the screen, in the screen's coordinates; nothing for an unknown viewer or one
/// that is not drawn yet.
BV_VIEWER_EXPORT std::optional<std::pair<int, int>> getScreenPoint(UID viewerID, double x, double y, double z);

/// A viewer calls this as it ends.
BV_VIEWER_EXPORT void viewerDestroyed(UID viewerID);
BV_VIEWER_EXPORT void setClearColor(UID viewerID, int backgroundRed, int backgroundGreen, int backgroundBlue,
                                    int foregroundRed, int foregroundGreen, int foregroundBlue);
BV_VIEWER_EXPORT void setTabNames(UID viewerID, const std::string& tabName, const std::string& versionGraphTabName);
BV_VIEWER_EXPORT void settingsItemChanged(UID viewerID, const bv::Property* item);

/// Returns whether a running transformation took the values.
BV_VIEWER_EXPORT bool propertyGridValuesChanged(UID viewerID, const std::list<const bv::Property*>& properties);

/// Asks again for the data of the entity's open views, and returns whether it has any.
BV_VIEWER_EXPORT bool requestVisualizationIfNeeded(UID viewerID, UID entityID);
BV_VIEWER_EXPORT void createRubberband(UID viewerID, uint16_t senderID, const std::string& note,
                                       const std::string& configurationJson);

/// An unknown model is ignored.
BV_VIEWER_EXPORT void cancelAllRubberbands(UID modelID);
BV_VIEWER_EXPORT void freeze3DView(UID modelID, bool freeze);
BV_VIEWER_EXPORT void refreshAllViews(UID modelID);
BV_VIEWER_EXPORT void resetAllViews3D(UID modelID);

// Adding nodes. The item's name is its path, and a node whose parent has not been added is dropped.

BV_VIEWER_EXPORT void addVisualizationContainerNode(UID modelID, const bv::EntityTreeItem& item,
                                                    const bv::VisualisationTypes& types, bool blocksTransformation);

/// A node that has 2D views only.
BV_VIEWER_EXPORT void addVisualizationNode(UID modelID, const bv::EntityTreeItem& item,
                                           const bv::VisualisationTypes& types);

/// The position is nine numbers: the origin, the z direction and the x direction.
BV_VIEWER_EXPORT void addCoordinateSystemNode(UID modelID, const bv::EntityTreeItem& item,
                                              const bv::VisualisationTypes& types, const std::vector<double>& position,
                                              bool active);

/// Both refill the entity's node if it has one, and cancel the model's rubberbands.
BV_VIEWER_EXPORT void addNodeFromFacetData(UID modelID, const bv::EntityTreeItem& item, const GeometryLook& look,
                                           const GeometryOptions& options, const std::vector<Geometry::Node>& nodes,
                                           const std::list<Geometry::Triangle>& triangles,
                                           const std::list<Geometry::Edge>& edges, const Geometry::FaceNames& faceNames,
                                           const std::string& errors);
BV_VIEWER_EXPORT void addNodeFromFacetDataBase(UID modelID, const bv::EntityTreeItem& item, const GeometryLook& look,
                                               const GeometryOptions& options, StoredDocument facets,
                                               const std::vector<double>& transformation, const GeometryLabel& label);

/// The colour scale is JSON, or empty.
BV_VIEWER_EXPORT void addVTKNode(UID modelID, const bv::EntityTreeItem& item, bool isHidden,
                                 const std::string& collectionName, StoredDocument data, const std::string& colorScale);
BV_VIEWER_EXPORT void addVisualizationAnnotationNode(UID modelID, const bv::EntityTreeItem& item, bool isHidden,
                                                     const Rgb& edgeColor, const AnnotationShapes& shapes);
BV_VIEWER_EXPORT void addVisualizationAnnotationNodeDataBase(UID modelID, const bv::EntityTreeItem& item, bool isHidden,
                                                             StoredDocument data);
BV_VIEWER_EXPORT void addVisualizationCartesianMeshNode(UID modelID, const bv::EntityTreeItem& item, bool isHidden,
                                                        const CartesianMeshDescription& mesh);
BV_VIEWER_EXPORT void addVisualizationCartesianMeshItemNode(UID modelID, const bv::EntityTreeItem& item, bool isHidden,
                                                            const std::vector<int>& faces, const Rgb& color);
BV_VIEWER_EXPORT void addVisualizationMeshNodeFromFacetDataBase(UID modelID, const bv::EntityTreeItem& item,
                                                                const Rgb& edgeColor, bool displayTetEdges,
                                                                const std::string& collectionName, StoredDocument mesh);
BV_VIEWER_EXPORT void addVisualizationMeshItemNodeFromFacetDataBase(UID modelID, const bv::EntityTreeItem& item,
                                                                    bool isHidden, const std::string& collectionName,
                                                                    StoredDocument tetEdges);

// Changing nodes.

BV_VIEWER_EXPORT void updateCoordinateSystemNode(UID modelID, const bv::EntityTreeItem& item,
                                                 const std::vector<double>& position, bool active);
BV_VIEWER_EXPORT void updateObjectColor(UID modelID, UID entityID, const GeometryLook& look);
BV_VIEWER_EXPORT void updateMeshColor(UID modelID, UID entityID, const Rgb& color);
BV_VIEWER_EXPORT void updateObjectFacetsFromDataBase(UID modelID, UID entityID, StoredDocument facets);
BV_VIEWER_EXPORT void updateVTKNode(UID modelID, UID entityID, const std::string& collectionName, StoredDocument data,
                                    const std::string& colorScale);
BV_VIEWER_EXPORT void visualizationCartesianMeshNodeShowLines(UID modelID, UID entityID, bool show);
BV_VIEWER_EXPORT void visualizationTetMeshNodeTetEdges(UID modelID, UID entityID, bool show);
BV_VIEWER_EXPORT void hideEntities(UID modelID, const std::list<UID>& entityIDs);
BV_VIEWER_EXPORT void setShapeVisibility(UID modelID, const std::list<UID>& shown, const std::list<UID>& hidden);
BV_VIEWER_EXPORT void hideBranch(UID modelID, const std::string& name);
BV_VIEWER_EXPORT void showBranch(UID modelID, const std::string& name);
BV_VIEWER_EXPORT void removeShapes(UID modelID, const std::list<UID>& entityIDs);
BV_VIEWER_EXPORT void setEntityName(UID entityID, const std::string& name);
BV_VIEWER_EXPORT void renameEntityPath(const std::string& oldPath, const std::string& newPath);

/// Switch it on, replace nodes, and switch it off: their items get their selection and expansion back.
BV_VIEWER_EXPORT void setTreeStateRecording(UID modelID, bool on);

// Selecting.

/// The client reports its tree's selection, and learns the entities in it.
BV_VIEWER_EXPORT bv::SelectionHandlingResult setSelectedTreeItems(const bv::SelectionData& selection,
                                                                  std::list<UID>& selectedIDs,
                                                                  std::list<UID>& selectedVisibleIDs);

/// 0 for none.
BV_VIEWER_EXPORT void setHoverTreeItem(UID treeItemID);
BV_VIEWER_EXPORT void selectObject(UID modelID, UID entityID);
BV_VIEWER_EXPORT void selectObject(UID modelID, const std::string& name);
BV_VIEWER_EXPORT void selectObjects(UID modelID, const std::list<UID>& entityIDs);
BV_VIEWER_EXPORT void clearSelection(UID modelID);
BV_VIEWER_EXPORT void refreshSelection(UID modelID);

/// Has the user pick ("FACE", "EDGE", "SHAPE") or move ("TRANSFORM") something. FrontendAPI::entitiesSelected gets the
/// result.
BV_VIEWER_EXPORT void enterEntitySelectionMode(UID modelID, uint16_t replyTo, const std::string& type,
                                               bool allowMultiple, const std::string& filter, const std::string& action,
                                               const std::string& message, const std::list<std::string>& optionNames,
                                               const std::list<std::string>& optionValues);

// Queries.

/// All bits are set when there is no such entity, or no active model.
BV_VIEWER_EXPORT UID getEntityID(const std::string& name);
BV_VIEWER_EXPORT std::string getEntityName(UID entityID);
BV_VIEWER_EXPORT bv::EntityTreeItem getEntityTreeItem(UID entityID);

/// All bits are set when there is no such item.
BV_VIEWER_EXPORT UID getModelEntityIDFromTreeID(UID treeItemID);

/// Throws when the entity has no item.
BV_VIEWER_EXPORT UID getTreeIDFromModelEntityID(UID entityID);
BV_VIEWER_EXPORT void getSelectedModelEntityIDs(std::list<UID>& ids);
BV_VIEWER_EXPORT void getSelectedVisibleModelEntityIDs(std::list<UID>& ids);

// The tool bar and the 2D views.

BV_VIEWER_EXPORT void executeAction(UID buttonID);

/// The viewer has no shortcuts but those of its buttons, so this does nothing.
BV_VIEWER_EXPORT void shortcutActivated(const std::string& keySequence);
BV_VIEWER_EXPORT void viewerTabChanged(const bv::WidgetViewBase& view);
BV_VIEWER_EXPORT void viewDataModifiedChanged(const std::string& entityName, ViewType type, bool isModified);
BV_VIEWER_EXPORT void notifySceneNodeAboutViewChange(UID modelID, const std::string& entityName,
                                                     bv::ViewChangedState state, ViewType type);
BV_VIEWER_EXPORT void loadNextDataChunk(const std::string& entityName, ViewType type, uint64_t startIndex);
BV_VIEWER_EXPORT void loadRemainingData(const std::string& entityName, ViewType type, uint64_t startIndex);

} // namespace ViewerAPI
