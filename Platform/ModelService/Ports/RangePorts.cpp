#include "ModelService/Ports/RangePorts.h"

#include "BVCADEntities/Ports/EntityRangePort.h"
#include "BVCore/Guards/CatchAll.h"

#include <TopoDS_Shape.hxx>

namespace bv::modelService {

namespace {

/// In model units. Ten times the distance within which Open CASCADE takes two points for one.
constexpr double flatnessTolerance = 1e-6;

} // namespace

RangePorts::Settings RangePorts::readSettings(EntityRangePort& port)
{
    Settings settings;
    for (const EntityPropertiesBase* property : port.getProperties().getListOfAllProperties()) {
        if (const auto* number = dynamic_cast<const EntityPropertiesDouble*>(property))
            settings.first.push_back(number->getValue());
        else if (const auto* selection = dynamic_cast<const EntityPropertiesSelection*>(property))
            settings.second.push_back(selection->getValue());
    }
    return settings;
}

void RangePorts::treeLoaded()
{
    m_settings.clear();
    for (EntityBase* entity : EntityTree::getChildren(&m_model.tree().getRoot(), true)) {
        if (auto* port = dynamic_cast<EntityRangePort*>(entity))
            m_settings[port->getEntityID()] = readSettings(*port);
    }
}

void RangePorts::entityPlaced(EntityBase& entity)
{
    if (dynamic_cast<EntityRangePort*>(&entity))
        m_settings.try_emplace(entity.getEntityID());
}

void RangePorts::requestFinishing()
{
    for (auto& [id, former] : m_settings) {
        auto* const port = dynamic_cast<EntityRangePort*>(m_model.tree().find(id));
        if (!port || readSettings(*port) == former)
            continue;
        former = readSettings(*port);
        reshape(*port);
    }
}

void RangePorts::reshape(EntityRangePort& port)
{
    // A port that cannot be built is better left without a shape than with one of other numbers. Without a radius, a
    // wire chooses one that can be seen.
    TopoDS_Shape shape;
    catchAll("RangePorts::reshape", [&] { shape = port.createShape(0.0, flatnessTolerance); });

    port.setBrep(shape);
    port.facetEntity();
    port.releaseBrep();
    m_model.client().redraw(port.getEntityID());
}

} // namespace bv::modelService
