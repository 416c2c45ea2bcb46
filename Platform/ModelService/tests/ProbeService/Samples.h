/*
 * Answers a handful of test actions inside one handler: some build an entity from the request and
 * put it into the model, one reads facets back, and the rest stand in for the shelf. The
 * constructor ties each action name to its method. The methods that make entities end in
 * addToModel, which names, stores and announces what they built. The shelf methods share only the
 * last request text, which a later action can ask for.
 */
#pragma once

#include "BVCADEntities/Ports/EntityLumpedFDTDPort.h"
#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCore/Json/Json.h"
#include "BVGuiAPI/Graphics/GraphicsActionHandler.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/General/EntityGraphicsScene.h"
#include "BVModelEntities/Library/LibraryElement.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVModelEntities/Storage/EntityAPI.h"

#include <BRepPrimAPI_MakeBox.hxx>

namespace probe {

/// Stands for the services that make scenes, bodies and ports, and for the shelf. It ignores the events of editors.
class Samples : public bv::GraphicsActionHandler {
public:
    Samples()
    {
        m_actions.connectAction("Probe.AddScene", this, &Samples::addScene, bv::SecureMessageTypes);
        m_actions.connectAction("Probe.AddBox", this, &Samples::addBox, bv::SecureMessageTypes);
        m_actions.connectAction("Probe.AddLumpedPort", this, &Samples::addLumpedPort, bv::SecureMessageTypes);
        m_actions.connectAction("Probe.DescribeFacets", this, &Samples::describeFacets, bv::SecureMessageTypes);
        m_actions.connectAction("Probe.LastShelfRequest", this, &Samples::getLastShelfRequest, bv::SecureMessageTypes);
        m_actions.connectAction("SFS.Config.Create", this, &Samples::noteShelfRequest, bv::SecureMessageTypes);
        m_actions.connectAction("SFS.Element.Request", this, &Samples::provideElement, bv::SecureMessageTypes);
    }

private:
    // Gives the entity the request's "Name", stores it and announces it to the model. With a body,
    // its shape and facets are listed as data entities whose parent is the entity; both are
    // dereferenced, so they must exist by then. A scene passes no body and is listed alone.
    static void addToModel(EntityBase& entity, const bv::JsonDocument& request, EntityGeometry* body = nullptr)
    {
        entity.setName(bv::json::getString(request, "Name"));
        entity.setTreeItemEditable(true);
        entity.storeToDataBase();

        // The entity is stored before it is listed, so the model hears only of something that is
        // already in the database.
        bv::NewModelStateInfo stored;
        stored.addTopologyEntity(entity);
        if (body) {
            stored.addDataEntity(entity, *body->getBrepEntity());
            stored.addDataEntity(entity, *body->getFacets());
        }
        bv::ModelServiceAPI::addEntitiesToModel(stored, "Added");
    }

    void addScene(bv::JsonDocument& request)
    {
        EntityGraphicsScene scene(EntityBase::createEntityUID());
        scene.setGraphicsPickerKey("ProbeService");
        // Without the flag the scene keeps the flags it was constructed with.
        if (bv::json::getBool(request, "IsCircuit"))
            scene.setSceneFlags(EntityGraphicsScene::Circuit);
        addToModel(scene, request);
    }

    /// A cube from the origin with the edge "Size" and the faces "top" and "left". It replaces a body of its name.
    void addBox(bv::JsonDocument& request)
    {
        const double size = bv::json::getDouble(request, "Size");
        BRepPrimAPI_MakeBox cube(size, size, size);
        EntityGeometry body(EntityBase::createEntityUID());
        body.createProperties(0, 0, 0, "Geometry", 0, "Materials", 0);
        body.setBrep(cube.Shape());
        // The names go to faces of the cube's own shape, so the shape has to be set on the body
        // first.
        body.getBrepEntity()->setFaceName(cube.TopFace(), "top");
        body.getBrepEntity()->setFaceName(cube.LeftFace(), "left");
        // Has to come before addToModel, which takes the facets from the body.
        body.facetEntity();
        addToModel(body, request, &body);
    }

    void addLumpedPort(bv::JsonDocument& request)
    {
        EntityLumpedFDTDPort port(EntityBase::createEntityUID());
        // The port is passed as its own body, so its shape and facets are listed under it just as
        // for the box.
        addToModel(port, request, &port);
    }

    /// Each node is its coordinates followed by its normal.
    std::string describeFacets(bv::JsonDocument& request)
    {
        bv::EntityInformation information;
        bv::ModelServiceAPI::getEntityInformation(bv::json::getUInt64(request, "ID"), information);
        // "ID" has to be that of the facet entity itself, not of the body it belongs to.
        const auto facets = bv::EntityAPI::require<EntityFacetData>(information);

        std::vector<std::vector<double>> nodes;
        for (const Geometry::Node& node : facets->getNodeVector()) {
            nodes.push_back({node.getCoord(0), node.getCoord(1), node.getCoord(2), node.getNormal(0), node.getNormal(1),
                             node.getNormal(2)});
        }
        // The nodes are given in full, six numbers each, but of the triangles only the count.
        return bv::JsonDocument().add("Nodes", nodes).add("Triangles", facets->getTriangleList().size()).toJson();
    }

    // Keeps the whole request as text and replaces the one before, so only the latest can be asked
    // for.
    void noteShelfRequest(bv::JsonDocument& request) { m_lastShelfRequest = request.toJson(); }
    std::string getLastShelfRequest() { return m_lastShelfRequest; }

    bv::ReturnMessage provideElement(bv::JsonDocument& request)
    {
        const bv::ConstJsonObject wish = bv::json::getObject(request, "Config");
        bv::LibraryElement element;
        element.setFromJsonObject(wish);
        // Set after the JSON was read, so this name wins over one in the request: the "Value" 3.11
        // gives "Environment 3.11".
        element.setName("Environment " + bv::json::getString(wish, "Value"));
        element.setData("numpy\n");
        return bv::ReturnMessage::ok(bv::JsonDocument().add("Config", element).toJson());
    }

    bv::ActionHandler m_actions;
    std::string m_lastShelfRequest;
};

} // namespace probe
