/*
 * Answers the request "Probe.Scene" with what a stored visualisation really contains, so that a
 * test can inspect it from outside the service. The request's name is resolved to an entity, its
 * binary data is loaded and parsed as an OSG scene, and a visitor gathers the vertices for the
 * JSON reply. Failures on the way are thrown as runtime errors; a visualisation with no data yet
 * is an ordinary reply.
 */
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVModelEntities/Visualisations/EntityVis2D3D.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/NodeVisitor>
#include <osg/Transform>
#include <osgDB/Registry>

#include <sstream>

namespace sceneProbe {

using namespace bv;

/// Every vertex of a scene in world coordinates.
class VertexCollector : public osg::NodeVisitor {
public:
    // Traversing all children also reaches nodes that a switch or a level of detail would hide
    // from an ordinary traversal.
    VertexCollector() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}

    void apply(osg::Geode& geode) override
    {
        // The node path runs from the root to this geode, so the product holds every transform
        // above it. A geode with two parents is visited once for each path, with a matrix of its
        // own.
        const osg::Matrix toWorld = osg::computeLocalToWorld(getNodePath());
        for (unsigned i = 0; i < geode.getNumDrawables(); ++i) {
            const osg::Geometry* geometry = geode.getDrawable(i)->asGeometry();
            // Drawables that are no geometry, and vertex arrays of another type than Vec3Array,
            // are left out without an error.
            const auto* vertices = geometry ? dynamic_cast<const osg::Vec3Array*>(geometry->getVertexArray()) : nullptr;
            for (size_t v = 0; vertices && v < vertices->size(); ++v) {
                const osg::Vec3 world = (*vertices)[v] * toWorld;
                points.insert(points.end(), {world.x(), world.y(), world.z()});
            }
        }
    }

    std::vector<double> points;
};

class Application : public ApplicationBase {
public:
    Application() : ApplicationBase("SceneProbe") { connectAction("Probe.Scene", this, &Application::readScene); }

private:
    /// The scene of the visualisation "Name" as it is stored now: "Children" of its root, "Points" (x, y, z of every
    /// vertex) and the "ColorRamp" beside it. A visualisation without a scene has "Children" -1.
    std::string readScene(JsonDocument& request)
    {
        EntityInformation information;
        if (!ModelServiceAPI::getEntityInformation(json::getString(request, "Name"), information))
            throw std::runtime_error("No such visualisation");
        const auto visualisation = EntityAPI::require<EntityVis2D3D>(information);
        JsonDocument reply;
        // A data ID of 0 marks a visualisation without a scene; the reply then has neither
        // "Points" nor "Bytes".
        if (visualisation->getDataID() == 0)
            return reply.add("Children", -1).toJson();

        const auto data =
            EntityAPI::require<EntityBinaryData>(visualisation->getDataID(), visualisation->getDataVersion());
        std::string bytes(data->getData().begin(), data->getData().end());
        if (bytes.empty() || bytes.back() != '\0')
            throw std::runtime_error("The scene does not end with a zero byte");
        // The zero byte is not part of the OSG format, so it goes before parsing. "Bytes" is
        // therefore one less than the stored size.
        bytes.pop_back();
        std::istringstream stream(bytes);
        // The reference takes hold of the node before the temporary read result, which owns it
        // until then, is destroyed at the end of the statement.
        const osg::ref_ptr<osg::Node> root =
            osgDB::Registry::instance()->getReaderWriterForExtension("osgb")->readNode(stream).getNode();
        if (!root || !root->asGroup())
            throw std::runtime_error("The scene cannot be read");
        VertexCollector collector;
        root->accept(collector);
        return reply.add("Children", int(root->asGroup()->getNumChildren()))
            .add("Points", collector.points)
            .add("Bytes", uint64_t(bytes.size()))
            .toJson();
    }
};

} // namespace sceneProbe

BV_DEFINE_FOUNDATION_EXPORTS(sceneProbe::Application)
