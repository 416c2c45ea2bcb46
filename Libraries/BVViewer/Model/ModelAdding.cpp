/*
 * Builds nodes from what a service sends, hangs them below their parents and passes new data to
 * those that exist. An added node takes its name from the tree item, and insertNode() uses that
 * name to find the parent, hand over ownership, link the drawing, fill the maps and create the
 * client's item. Parents therefore have to be added before their children. The updates find their
 * node through the same maps and check its kind with a cast, so an unknown ID or a node of another
 * kind is passed over.
 */
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Model/NodeWalk.h"
#include "BVViewer/Scene/SceneNodeAnnotation.h"
#include "BVViewer/Scene/SceneNodeContainer.h"
#include "BVViewer/Scene/SceneNodeCoordinateSystem.h"
#include "BVViewer/Scene/SceneNodeMultiVisualisation.h"
#include "BVViewer/Scene/SceneNodeVTK.h"
#include "BVViewer/SceneGeometry/SceneNodeGeometry.h"
#include "BVViewer/SceneMeshes/SceneNodeCartesianMesh.h"
#include "BVViewer/SceneMeshes/SceneNodeCartesianMeshItem.h"
#include "BVViewer/SceneMeshes/SceneNodeMesh.h"
#include "BVViewer/SceneMeshes/SceneNodeMeshItem.h"

// How each kind of node gets into the model and into the client's tree, and how it gets new data.

namespace bv::viewer {

namespace {

// The tree item has to be set here, since insertNode() reads the node's name to find its parent.
// Geometry and mesh nodes are given the model's wireframe state, so that they match those already
// shown.
template <typename Node>
std::unique_ptr<Node> createNode(const EntityTreeItem& item, bool wireframe = false)
{
    auto node = std::make_unique<Node>();
    node->setTreeItem(item);
    node->setWireframe(wireframe);
    return node;
}

void setLook(SceneNodeGeometry& geometry, const GeometryLook& look)
{
    geometry.setSurfaceColor(look.surfaceColor);
    geometry.setEdgeColor(look.edgeColor);
    geometry.setMaterialType(look.materialType);
    geometry.setTextureType(look.textureType);
    geometry.setReflective(look.reflective);
}

} // namespace

// Returns the node as a plain pointer, because its parent owns it from addChild() on and `created`
// is empty after the move. With an unknown parent, the new node ends here, before it has got into
// any map.
template <typename Node>
Node* Model::insertNode(std::unique_ptr<Node> created)
{
    SceneNodeBase* const parent = findParentNode(created->getName());
    if (!parent)
        return nullptr;

    created->setModel(this);
    Node* const node = parent->addChild(std::move(created));
    if (node->getShapeNode()) {
        // Some nodes, such as texts, draw nothing.
        SceneNodeBase* holder = parent;
        // A child whose parent draws nothing hangs its drawing below the nearest ancestor that has
        // one. The climb ends at the root at the latest, whose drawing is the scene's own root.
        while (!holder->getShapeNode())
            holder = holder->getParent();
        holder->getShapeNode()->addChild(node->getShapeNode());
    }
    // The maps come first, because creating the item may select it, and the client's answer has to
    // find a registered node.
    addSceneNodeToMaps(node);
    addSceneNodesToTree(node);
    return node;
}

// An entry under the same name or ID is overwritten, so the node added last is the one found. The
// tree item's ID is missing here, as it is known only once the client has created the item.
void Model::addSceneNodeToMaps(SceneNodeBase* node)
{
    m_sceneNodesByName[node->getName()] = node;
    m_sceneNodesByEntityID[node->getModelEntityID()] = node;
    registerSceneNode(node);
}

void Model::registerSceneNode(SceneNodeBase* node)
{
    // Without this check, all nodes that draw nothing would share the null key.
    if (node->getShapeNode())
        addSceneNodeToNodeMap(node->getShapeNode(), node);
}

void Model::addSceneNodesToTree(SceneNodeBase* branch)
{
    FrontendAPI* const client = FrontendAPI::instance();
    // Nothing is lost for an inactive model: activate() walks the whole tree later and creates the
    // items then.
    if (!m_isActive || !client)
        return;

    forEachNode(branch, [&](SceneNodeBase* node) {
        // The root has no parent and gets no item of its own.
        if (!node->getParent())
            return;
        node->setTreeItemID(client->addTreeItem(node->getTreeItem()));
        // An ID of 0 stands for no item, so it must not become a key under which nodes replace
        // each other.
        if (node->getTreeItemID() != 0)
            m_sceneNodesByTreeItem[node->getTreeItemID()] = node;
        updateTreeIcon(*node);
        updateParentVisibility(node);
        // What is added below a selected node becomes selected too. Only the client is asked; the
        // node's own state follows when the selection is reported back, and by then the entry made
        // above must exist.
        if (node->getParent()->isSelected())
            client->selectTreeItem(node->getTreeItemID());
    });
}

void Model::addVisualizationContainerNode(const EntityTreeItem& item, const VisualisationTypes& types,
                                          bool blocksTransformation)
{
    // A container that is already there stays as it is, children included; the types and the flag
    // of the new call are ignored.
    if (dynamic_cast<SceneNodeContainer*>(findSceneNodeByName(item.getEntityName())))
        return;
    auto container = createNode<SceneNodeContainer>(item);
    container->setBlocksTransformation(blocksTransformation);
    container->createVisualisers(types);
    insertNode(std::move(container));
}

void Model::addVisualizationNode(const EntityTreeItem& item, const VisualisationTypes& types)
{
    if (dynamic_cast<SceneNodeMultiVisualisation*>(findSceneNodeByName(item.getEntityName())))
        return;
    auto node = createNode<SceneNodeMultiVisualisation>(item);
    node->createVisualisers(types);
    insertNode(std::move(node));
}

void Model::addCoordinateSystemNode(const EntityTreeItem& item, const VisualisationTypes& types,
                                    const std::vector<double>& position, bool active)
{
    auto system = createNode<SceneNodeCoordinateSystem>(item);
    system->createVisualisers(types);
    // The update finds the system by name, so it works only after the insertion has registered it.
    // If the parent was unknown, there is nothing to update.
    if (insertNode(std::move(system)))
        updateCoordinateSystemNode(item, position, active);
}

void Model::updateCoordinateSystemNode(const EntityTreeItem& item, const std::vector<double>& position, bool active)
{
    auto* const system = dynamic_cast<SceneNodeCoordinateSystem*>(findSceneNodeByName(item.getEntityName()));
    if (!system)
        return;
    system->setPosition(position);
    setActiveCoordinateSystem(item.getEntityName(), active);
    // Has to come last: the working plane may follow the active coordinate system, so both its
    // position and which one is active must be settled.
    updateWorkingPlaneTransform();
}

// Finds the geometry by its entity ID or creates it, and then gives either one the look and the
// options. Null comes back when the parent is unknown or the ID belongs to a node of another kind.
// Whether a node manages the visibility of its parent or children is set at creation only.
SceneNodeGeometry* Model::createNewGeometryNode(const EntityTreeItem& item, const GeometryLook& look,
                                                const GeometryOptions& options)
{
    SceneNodeBase* node = findSceneNodeByEntityID(item.getEntityID());
    if (!node) {
        auto created = createNode<SceneNodeGeometry>(item, m_wireFrameState);
        // Set before the insertion, which updates the tree icon and the parents' visibility and so
        // has to see the right state.
        created->setVisible(!options.isHidden);
        created->setManageVisibilityOfParent(options.manageParentVisibility);
        created->setManageVisibilityOfChildren(options.manageChildVisibility);
        node = insertNode(std::move(created));
    }

    auto* const geometry = dynamic_cast<SceneNodeGeometry*>(node);
    if (!geometry)
        return nullptr;
    // The callers go on to give the node its facets, and picks made on the former ones would no
    // longer match them.
    forgetPickedItems(geometry);
    setLook(*geometry, look);
    geometry->setBackFaceCulling(options.backFaceCulling);
    geometry->setOffsetFactor(options.offsetFactor);
    geometry->setShowWhenSelected(options.showWhenSelected);
    // This also hides a geometry that existed before. The reverse does not hold: one that the user
    // has hidden stays hidden when it is sent again with isHidden false.
    if (options.isHidden)
        setItemVisibleState(geometry, false);
    return geometry;
}

void Model::addNodeFromFacetData(const EntityTreeItem& item, const GeometryLook& look, const GeometryOptions& options,
                                 const std::vector<Geometry::Node>& nodes,
                                 const std::list<Geometry::Triangle>& triangles, const std::list<Geometry::Edge>& edges,
                                 const Geometry::FaceNames& faceNames, const std::string& errors)
{
    if (SceneNodeGeometry* const geometry = createNewGeometryNode(item, look, options)) {
        geometry->setErrors(errors);
        geometry->setFacets(nodes, triangles, edges, faceNames);
    }
}

void Model::addNodeFromFacetDataBase(const EntityTreeItem& item, const GeometryLook& look,
                                     const GeometryOptions& options, StoredDocument facets,
                                     const std::vector<double>& transformation, const GeometryLabel& label)
{
    if (SceneNodeGeometry* const geometry = createNewGeometryNode(item, look, options)) {
        geometry->setStorage(facets.entityID, facets.version);
        geometry->setStoredTransformation(transformation);
        geometry->setText(label.text, label.position, label.normal, label.directionU);
        // Loading takes no arguments, so the storage, the transformation and the label have to be
        // in place before it.
        geometry->loadFacets();
    }
}

void Model::updateObjectColor(UID entityID, const GeometryLook& look)
{
    if (auto* const geometry = dynamic_cast<SceneNodeGeometry*>(findSceneNodeByEntityID(entityID))) {
        setLook(*geometry, look);
        geometry->updateObjectColor();
        refreshAllViews();
    }
}

void Model::updateObjectFacetsFromDataBase(UID entityID, StoredDocument facets)
{
    if (auto* const geometry = dynamic_cast<SceneNodeGeometry*>(findSceneNodeByEntityID(entityID))) {
        // Picks refer to faces of the old facets, so they are dropped before those are replaced.
        forgetPickedItems(geometry);
        geometry->updateFacetsFromDataBase(facets.entityID, facets.version);
        // Updates come alone, without the request to draw the views again that follows added nodes.
        refreshAllViews();
    }
}

void Model::addVTKNode(const EntityTreeItem& item, bool isHidden, const std::string& collectionName,
                       StoredDocument data, const std::string& colorScale)
{
    // An entity that is already there keeps its data and its visibility; new data for it goes
    // through updateVTKNode().
    if (findSceneNodeByEntityID(item.getEntityID()))
        return;
    if (SceneNodeVTK* const result = insertNode(createNode<SceneNodeVTK>(item))) {
        setItemVisibleState(result, !isHidden);
        result->setDataFromStorage(collectionName, data.entityID, data.version, colorScale);
    }
}

void Model::updateVTKNode(UID entityID, const std::string& collectionName, StoredDocument data,
                          const std::string& colorScale)
{
    if (auto* const result = dynamic_cast<SceneNodeVTK*>(findSceneNodeByEntityID(entityID))) {
        result->setDataFromStorage(collectionName, data.entityID, data.version, colorScale);
        refreshAllViews();
    }
}

// An annotation of that name is filled anew, a free name gets a new node, and a name held by
// another kind of node leaves everything unchanged. With isHidden false, an existing annotation
// keeps the visibility it has.
void Model::addVisualizationAnnotationNode(const EntityTreeItem& item, bool isHidden, const Rgb& edgeColor,
                                           const AnnotationShapes& shapes)
{
    SceneNodeBase* const existing = findSceneNodeByName(item.getEntityName());
    auto* annotation = dynamic_cast<SceneNodeAnnotation*>(existing);
    // If the annotation was entity 5 and returns as 9, the entry for 5 is erased while the node
    // still knows its old ID. It is registered again only after it has its new item and shapes, so
    // that the maps take the new ID and the present drawing.
    if (annotation) {
        // It may come back as another entity.
        m_sceneNodesByEntityID.erase(annotation->getModelEntityID());
        annotation->setTreeItem(item);
        annotation->initializeFromData(edgeColor, shapes);
        addSceneNodeToMaps(annotation);
    } else if (!existing) {
        auto created = createNode<SceneNodeAnnotation>(item);
        created->initializeFromData(edgeColor, shapes);
        annotation = insertNode(std::move(created));
    }
    if (annotation && isHidden)
        setItemVisibleState(annotation, false);
}

void Model::addVisualizationAnnotationNodeDataBase(const EntityTreeItem& item, bool isHidden, StoredDocument data)
{
    // When nothing can be read from the storage, no node is added, and an existing one stays as it
    // was.
    if (const auto stored = SceneNodeAnnotation::readStored(data.entityID, data.version))
        addVisualizationAnnotationNode(item, isHidden, stored->edgeColor, stored->shapes);
}

void Model::addVisualizationCartesianMeshNode(const EntityTreeItem& item, bool isHidden,
                                              const CartesianMeshDescription& description)
{
    SceneNodeCartesianMesh* const mesh = insertNode(createNode<SceneNodeCartesianMesh>(item, m_wireFrameState));
    if (!mesh)
        return;
    const auto& [x, y, z] = description.meshLines;
    mesh->setMeshLineColor(description.meshLineColor);
    mesh->setMeshLines(x, y, z);
    mesh->setStorage(description.faceList.entityID, description.faceList.version, description.nodeList.entityID,
                     description.nodeList.version);
    // A hidden mesh only remembers where its data is stored; loading it is left for later. For a
    // visible one, the storage must be set before the load.
    if (isHidden)
        setItemVisibleState(mesh, false);
    else
        mesh->loadMeshData();
    mesh->setShowMeshLines(description.showMeshLines);
}

void Model::addVisualizationCartesianMeshItemNode(const EntityTreeItem& item, bool isHidden,
                                                  const std::vector<int>& faces, const Rgb& color)
{
    // Visibility and colour are settled before the faces are handed over. As with every insertion,
    // the parent must already be in the model, or the item is dropped.
    if (auto* const body = insertNode(createNode<SceneNodeCartesianMeshItem>(item, m_wireFrameState))) {
        setItemVisibleState(body, !isHidden);
        body->setColor(color);
        body->setFaces(faces);
    }
}

void Model::addVisualizationMeshNodeFromFacetDataBase(const EntityTreeItem& item, const Rgb& /*edgeColor*/,
                                                      bool displayTetEdges, const std::string& collectionName,
                                                      StoredDocument data)
{
    // The edges of all meshes have the colour that the user has set.
    auto mesh = createNode<SceneNodeMesh>(item, m_wireFrameState);
    // The mesh is fully set up before it goes in, so nothing is left to do with the result of the
    // insertion, which may be null. Nothing is loaded from here either.
    mesh->setDisplayTetEdges(displayTetEdges);
    mesh->setStorage(collectionName, data.entityID, data.version);
    insertNode(std::move(mesh));
}

void Model::addVisualizationMeshItemNodeFromFacetDataBase(const EntityTreeItem& item, bool isHidden,
                                                          const std::string& collectionName, StoredDocument tetEdges)
{
    SceneNodeMeshItem* const body = insertNode(createNode<SceneNodeMeshItem>(item, m_wireFrameState));
    if (!body)
        return;
    // The storage is noted in both cases, but only a visible body loads its data at once.
    body->setStorage(collectionName, tetEdges.entityID, tetEdges.version);
    if (isHidden)
        setItemVisibleState(body, false);
    else
        body->loadMeshItem();
}

void Model::updateMeshColor(UID entityID, const Rgb& color)
{
    if (auto* const body = dynamic_cast<SceneNodeMeshItem*>(findSceneNodeByEntityID(entityID))) {
        body->setColor(color);
        refreshAllViews();
    }
}

} // namespace bv::viewer
