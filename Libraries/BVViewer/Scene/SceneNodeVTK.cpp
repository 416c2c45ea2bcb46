/*
 * Draws a scene that is stored as binary data, reading it only once the node is visible.
 * setDataFromStorage records where the data lies and drops the old scene; load then reads it at
 * once for a visible node, or later from setVisible. A failed read leaves m_scene null, which is
 * what makes the next showing try again. The colour scale is kept in the model under the node's
 * name and follows the scene's loading, visibility and transparency.
 */
#include "BVViewer/Scene/SceneNodeVTK.h"

#include "BVCore/Json/JsonWriter.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/SceneDrawing/StoredData.h"

#include <osg/BlendColor>
#include <osg/BlendFunc>
#include <osgDB/Registry>

#include <sstream>

namespace bv::viewer {
namespace {

osgDB::ReaderWriter* findSceneReader()
{
    // The registry owns the reader. Null means that no plugin for this format could be found.
    return osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
}

} // namespace

SceneNodeVTK::~SceneNodeVTK()
{
    // Has to happen here, while the name and the model pointer of the base class still exist.
    if (getModel())
        getModel()->removeColorScale(getName());
}

void SceneNodeVTK::setDataFromStorage(const std::string&, UID dataID, UID dataVersion, const std::string& colorScale)
{
    m_dataID = dataID;
    m_dataVersion = dataVersion;
    m_colorScale = colorScale;

    if (getShapeNode()) {
        getShapeNode()->removeChild(m_scene);
        m_scene = nullptr;
        if (getModel())
            getModel()->removeColorScale(getName());
    } else {
        // The shape node must exist before load, which adds the scene to it.
        attachShapeNode();
    }

    if (isVisible()) {
        load();
        // The new scene brings its colour scale anew, so the switching off done by setTransparent
        // is repeated.
        if (isTransparent())
            setColorScaleActive(false);
    }
}

void SceneNodeVTK::load()
{
    // The shape node is used only if a scene was read. That takes a data ID, and
    // setDataFromStorage attaches the shape node when it sets one.
    m_scene = createNodeFromStorage();
    if (m_scene)
        getShapeNode()->addChild(m_scene, true);
    else if (findSceneReader()) // Without one, a new scene would be as unreadable, and be asked for again.
        FrontendAPI::client().updateVTKEntity(getModelEntityID());
}

osg::ref_ptr<osg::Node> SceneNodeVTK::createNodeFromStorage()
{
    std::string bytes = readBinaryData();
    if (bytes.empty())
        return nullptr;
    if (getModel())
        getModel()->setColorScale(getName(), m_colorScale);

    const osgDB::ReaderWriter* reader = findSceneReader();
    if (!reader)
        return nullptr;
    std::istringstream stream(std::move(bytes));
    // The read result is a temporary that holds the node. The returned ref_ptr takes its own
    // reference before that temporary ends; a failed read gives null.
    return reader->readNode(stream).getNode();
}

std::string SceneNodeVTK::readBinaryData() const
{
    std::string bytes;
    // An ID of 0 means that no data has been assigned. The text also stays empty if the callback
    // is not run, and the caller takes empty as nothing to read.
    if (m_dataID == 0)
        return bytes;
    readStoredData("EntityBinaryData", m_dataID, m_dataVersion, [&](bson::View document) {
        const std::vector<char> data = EntityBinaryData::readData(document, DataBase::instance().getCollectionName());
        bytes.assign(data.data(), data.size());
    });
    return bytes;
}

void SceneNodeVTK::getDebugInformation(JsonValue& object, JsonAllocator& allocator) const
{
    SceneNodeBase::getDebugInformation(object, allocator);
    json::Writer(object, allocator)
        .add("DataID", m_dataID)
        .add("DataVersion", m_dataVersion)
        .add("SceneLoaded", m_scene != nullptr)
        .add("SceneAttached", m_scene && getShapeNode() && getShapeNode()->containsNode(m_scene.get()));
}

void SceneNodeVTK::setColorScaleActive(bool active)
{
    if (getModel())
        getModel()->setColorScaleActive(getName(), active);
}

void SceneNodeVTK::setVisible(bool visible)
{
    if (visible == isVisible())
        return;
    // Read on the first showing. Hiding keeps the scene in memory, so showing it again costs no
    // second read.
    if (visible && !m_scene)
        load();
    SceneNodeBase::setVisible(visible);
    showPart(m_scene, visible);
    setColorScaleActive(visible);
}

void SceneNodeVTK::setTransparent(bool transparent)
{
    // Before there is a shape node the request is dropped, and the flag stays as it was.
    if (!getShapeNode() || transparent == isTransparent())
        return;
    SceneNodeBase::setTransparent(transparent);

    osg::StateSet& state = *getShapeNode()->getOrCreateStateSet();
    // Empties the whole state set of the shape node, which also undoes an earlier dimming. It must
    // precede the new attributes.
    state.clear();
    if (transparent) {
        // The drawn colour is multiplied by the constant and what lies behind by zero: 0.8 becomes
        // 0.8 * 0.25 = 0.2. As nothing shines through, the opaque bin is right and no depth
        // sorting is needed.
        state.setAttributeAndModes(new osg::BlendFunc(osg::BlendFunc::CONSTANT_COLOR, osg::BlendFunc::ZERO));
        state.setAttributeAndModes(new osg::BlendColor({0.25f, 0.25f, 0.25f, 1.0f}));
        state.setRenderingHint(osg::StateSet::OPAQUE_BIN);
    }
    // A hidden node that stops being transparent keeps its colour scale off.
    setColorScaleActive(!transparent && isVisible());
}

void SceneNodeVTK::setWireframe(bool wireframe)
{
    if (getShapeNode())
        SceneNodeBase::setWireframe(wireframe);
}

void SceneNodeVTK::setHighlighted(bool highlighted)
{
    // Without a shape node the highlighting is neither stored nor passed on to the children.
    if (getShapeNode())
        SceneNodeBase::setHighlighted(highlighted);
}

} // namespace bv::viewer
