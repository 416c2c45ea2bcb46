/*
 * Keeps the faces that the items of a mesh share, and decides for which item each one is drawn.
 * Items register by signed face number and readFaces supplies the drawings. Both meet in m_faces
 * under the unsigned number, so either may come first. An update picks one user of the face, turns
 * that item's look into a status, and switches the surface and the edges accordingly. A face
 * without a drawing is passed over until loadMeshData has read it and updates all faces.
 */
#include "BVViewer/SceneMeshes/SceneNodeMeshBase.h"

#include "BVModelEntities/Storage/DataBase.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/SceneDrawing/SceneNodeMaterial.h"
#include "BVViewer/SceneDrawing/StoredData.h"
#include "BVViewer/SceneMeshes/SceneNodeMeshItemBase.h"
#include "BVViewer/Settings/ViewerSettings.h"

#include <osg/CullFace>

#include <algorithm>

namespace bv::viewer {
namespace {

// Flags must match exactly, while colours may differ by rounding. The mesh's transparency is not
// part of the status, so a change of it goes unnoticed here.
bool looksAlike(const MeshFaceStatus& a, const MeshFaceStatus& b)
{
    const auto flags = [](const MeshFaceStatus& status) {
        return std::tie(status.visible, status.positive, status.doubleSided, status.transparent, status.wireframe);
    };
    return flags(a) == flags(b) &&
           std::ranges::equal(a.color, b.color, [](double x, double y) { return std::abs(x - y) < 1e-10; });
}

int64_t getFaceID(int64_t signedFace)
{
    // The sign tells the side, so 12 and -12 are the same face. The wider type keeps the lowest
    // int32_t from overflowing.
    return std::abs(signedFace);
}

osg::Vec4 getMeshEdgeColor()
{
    return drawing::toVec4(drawing::toRgb(ViewerSettings::instance().meshEdgeColor));
}

} // namespace

SceneNodeMeshBase::SceneNodeMeshBase()
{
    // The base version is enough, as there are no faces yet to refresh.
    SceneNodeBase::setTransparency(ViewerSettings::instance().selectionTransparency);
    getShapeNode()->addChild(m_faceSwitch);
}

SceneNodeMeshBase::~SceneNodeMeshBase()
{
    // The children go while m_faces still exists, as removeItemFaces works on it. Then the faces
    // still shown leave the model's node map.
    destroyChildren();
    for (auto& [id, face] : m_faces)
        setShownItem(face, nullptr);
}

void SceneNodeMeshBase::loadMeshData()
{
    // The flag falls before the reading starts, so a nested call returns at once, and a reading
    // that throws is not repeated.
    if (!std::exchange(m_needsLoading, false))
        return;
    readMeshData();
    updateShownFaces();
}

void SceneNodeMeshBase::readFaces(const char* listType, UID listID, UID listVersion, const char* faceType,
                                  const std::function<FaceDrawing(bson::View)>& draw)
{
    readStoredData(listType, listID, listVersion, [&](bson::View list) {
        const auto faceIDs = list["MeshFacesIndex"].get<std::vector<int32_t>>();
        const auto ids = list["MeshFacesID"].get<std::vector<UID>>();
        const auto versions = list["MeshFacesVersion"].get<std::vector<UID>>();
        if (ids.size() != faceIDs.size() || versions.size() != faceIDs.size())
            throw std::runtime_error("The arrays of the face list differ in length");

        EntityVersions documents;
        for (size_t index = 0; index < ids.size(); ++index)
            documents.emplace_back(ids[index], versions[index]);
        // Fetches the documents of all faces together, before they are read one by one.
        DataBase::instance().prefetchDocumentsFromStorage(documents);

        for (size_t index = 0; index < ids.size(); ++index) {
            // Finds the entry that addFaceItem may have made already, or makes one without users.
            Face& face = m_faces[faceIDs[index]];
            // A face that cannot be read keeps no drawing and takes no place in the switch, so the
            // positions of the others stay right.
            if (!readStoredData(faceType, ids[index], versions[index],
                                [&](bson::View document) { face.drawing = draw(document); }))
                continue;
            // The surface takes this position and the edges the next, which setFaceStatus relies
            // on. The third face drawn has 4 and 5. Both start switched off until an update.
            face.position = m_faceSwitch->getNumChildren();
            m_faceSwitch->addChild(face.drawing.surface, false);
            m_faceSwitch->addChild(face.drawing.edges, false);
        }
    });
}

SceneNodeMeshBase::FaceDrawing SceneNodeMeshBase::createFaceDrawing(GLenum mode, osg::Vec3Array* vertices,
                                                                    osg::Vec3Array* normals, GLenum edgeMode,
                                                                    osg::Vec3Array* edgeVertices) const
{
    const osg::Vec4 grey(0.5f, 0.5f, 0.5f, 1 - getTransparency());
    FaceDrawing face{drawing::createGeode(drawing::createSurface(mode, vertices, normals, grey, 2)),
                     drawing::createGeode(drawing::createGeometry(edgeMode, edgeVertices, getMeshEdgeColor()))};
    drawing::setLineState(*face.edges->getOrCreateStateSet(), 1, drawing::Lines::Sharp);
    // Polygon offset has no effect on line primitives, so only edges given as polygons get it.
    if (edgeMode != GL_LINES)
        drawing::setPolygonOffset(*face.edges->getStateSet(), 1, 1);
    return face;
}

void SceneNodeMeshBase::addFaceItem(SceneNodeMeshItemBase* item, int32_t signedFace)
{
    m_faces[getFaceID(signedFace)].users.push_back({item, signedFace > 0});
}

void SceneNodeMeshBase::removeItemFaces(SceneNodeMeshItemBase* item, const std::vector<int32_t>& signedFaces)
{
    for (const int32_t signedFace : signedFaces) {
        Face& face = m_faces[getFaceID(signedFace)];
        std::erase_if(face.users, [&](const FaceUser& user) { return user.item == item; });
        // The item must leave the node map here, because the update below passes over faces with
        // more than two users and would leave it there.
        if (face.shownItem == item)
            setShownItem(face, nullptr);
    }
    updateFaces(signedFaces, false);
}

void SceneNodeMeshBase::updateFaces(const std::vector<int32_t>& signedFaces, bool forced)
{
    for (const int32_t signedFace : signedFaces)
        updateFace(m_faces[getFaceID(signedFace)], forced);
}

void SceneNodeMeshBase::updateShownFaces()
{
    for (auto& [id, face] : m_faces)
        updateFace(face, true);
}

// Takes the unsigned number. A face that is unknown or was never updated gives a default status,
// and the lookup adds no entry.
MeshFaceStatus SceneNodeMeshBase::getFaceStatus(int32_t faceID) const
{
    const auto found = m_faces.find(faceID);
    return found != m_faces.end() ? found->second.status.value_or(MeshFaceStatus()) : MeshFaceStatus();
}

void SceneNodeMeshBase::updateFace(Face& face, bool forced)
{
    // A face has two sides, so with more than two users there is no telling whom to choose, and
    // the face stays as it is.
    if (!face.drawing.surface || face.users.size() > 2)
        return;

    const FaceUser* user = chooseUser(face);
    setShownItem(face, user ? user->item : nullptr);
    MeshFaceStatus status;
    if (user) {
        const SceneNodeMeshItemBase& item = *user->item;
        status = {true,           user->positive, item.isDoubleSided(), item.isTransparent(), item.isWireframe(),
                  item.getColor()};
    }
    setFaceStatus(face, status, forced);
}

const SceneNodeMeshBase::FaceUser* SceneNodeMeshBase::chooseUser(const Face& face) const
{
    // The face belongs to the denser of its two sides. Between equally dense ones, there is no boundary to be seen.
    enum Density { Hidden, Transparent, Opaque };
    const auto getDensity = [&](size_t side) {
        // A side without a user counts as hidden, so a face on the outside of the mesh shows
        // whenever its one item does.
        if (side >= face.users.size() || !face.users[side].item->isVisible())
            return Hidden;
        return face.users[side].item->isTransparent() ? Transparent : Opaque;
    };
    const Density first = getDensity(0);
    const Density second = getDensity(1);
    // The denser side is at least transparent, so it has a user and the index is valid. Of an
    // opaque and a transparent item, the opaque one gets the face.
    if (first != second)
        return &face.users[first > second ? 0 : 1];
    // Two opaque neighbours share a face only in wireframe mode, where the first user gets it. Two
    // transparent or two hidden ones show none.
    return first == Opaque && isWireframe() ? &face.users[0] : nullptr;
}

void SceneNodeMeshBase::setFaceStatus(Face& face, const MeshFaceStatus& status, bool forced)
{
    // Avoids building new state for an unchanged look. A face without a status goes on in any
    // case.
    if (!forced && face.status && looksAlike(*face.status, status))
        return;
    face.status = status;
    // An opaque item shows surface and edges, or only the edges in wireframe. A transparent item
    // shows only the surface, whether in wireframe or not.
    m_faceSwitch->setValue(face.position, status.visible && (!status.wireframe || status.transparent));
    m_faceSwitch->setValue(face.position + 1, status.visible && !status.transparent);
    // A hidden face keeps its old state. Showing it changes the status, which brings it here
    // again.
    if (status.visible)
        applyFaceStatus(face.drawing, status);
}

void SceneNodeMeshBase::applyFaceStatus(const FaceDrawing& face, const MeshFaceStatus& status) const
{
    osg::StateSet& state = *drawing::findGeometry(face.surface)->getStateSet();
    state.setAttribute(SceneNodeMaterial::create(SceneNodeMaterial::defaultKind,
                                                 drawing::toVec4(status.color, 1 - getTransparency())));
    status.transparent ? drawing::setTransparentState(state) : drawing::setOpaqueState(state);
    // For a user on the negative side the winding looks reversed, so the front is culled instead
    // of the back. This matters only while culling is on, that is, for items that are not
    // double-sided.
    state.setAttribute(new osg::CullFace(status.positive ? osg::CullFace::BACK : osg::CullFace::FRONT));
    state.setMode(GL_CULL_FACE, osg::StateAttribute::OVERRIDE |
                                    (status.doubleSided ? osg::StateAttribute::OFF : osg::StateAttribute::ON));

    // In opaque wireframe the surface is off, so the edges carry the item's colour.
    drawing::setColor(face.edges, status.wireframe ? drawing::toVec4(status.color) : getMeshEdgeColor());
}

void SceneNodeMeshBase::setShownItem(Face& face, SceneNodeMeshItemBase* item)
{
    // The new item is stored even when there is no model. Only updateFace passes an item, after
    // checking for the drawing, so both parts exist below.
    if (std::exchange(face.shownItem, item) == item || !getModel())
        return;
    for (osg::Node* part : {face.drawing.surface.get(), face.drawing.edges.get()}) {
        if (item)
            getModel()->addSceneNodeToNodeMap(part, item);
        else
            getModel()->removeSceneNodeFromNodeMap(part);
    }
}

void SceneNodeMeshBase::setTransparency(double transparency)
{
    SceneNodeBase::setTransparency(transparency);
    // Goes past the comparison of statuses, which would see no change. Hidden faces pick up the
    // new value when they are next shown.
    for (const auto& [id, face] : m_faces) {
        if (face.status && face.status->visible)
            applyFaceStatus(face.drawing, *face.status);
    }
}

} // namespace bv::viewer
