#include "BVModelEntities/Properties/EntityPropertiesGuiPainter.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Painters/Painter2DFactory.h"
#include "BVGui/Properties/PropertyPainter2D.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

EntityPropertiesGuiPainter* EntityPropertiesGuiPainter::createProperty(const std::string& group,
                                                                       const std::string& name,
                                                                       std::unique_ptr<bv::Painter2D> painter,
                                                                       const std::string& defaultCategory,
                                                                       EntityProperties& properties)
{
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getLoaded(defaultCategory);
    if (const bv::Painter2D* templatePainter = defaults.getDefaultGuiPainter(defaultCategory, name))
        painter = templatePainter->createCopy();
    return properties.add(std::make_unique<EntityPropertiesGuiPainter>(name, std::move(painter)), group);
}

EntityPropertiesGuiPainter::EntityPropertiesGuiPainter(std::string name, std::unique_ptr<bv::Painter2D> painter)
    : EntityPropertiesKind(std::move(name))
{
    if (painter)
        m_painter.setPainter(std::move(painter));
}

EntityPropertiesGuiPainter& EntityPropertiesGuiPainter::operator=(const EntityPropertiesGuiPainter& other)
{
    EntityPropertiesBase::operator=(other);
    setFilter(other.m_filter).setValue(other.getValue());
    return *this;
}

void EntityPropertiesGuiPainter::setValue(const bv::Painter2D* painter)
{
    if (!painter || painter == getValue() || getValue()->isEqualTo(painter))
        return;
    m_painter.setPainter(painter->createCopy());
    setNeedsUpdate();
}

EntityPropertiesGuiPainter& EntityPropertiesGuiPainter::setFilter(const bv::Painter2DDialogFilter& filter)
{
    m_filter = filter;
    return *this;
}

bool EntityPropertiesGuiPainter::hasSameValue(const EntityPropertiesBase* other) const
{
    const auto* painter = dynamic_cast<const EntityPropertiesGuiPainter*>(other);
    return painter && painter->getValue()->isEqualTo(getValue());
}

void EntityPropertiesGuiPainter::addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex&)
{
    auto property = std::make_unique<bv::PropertyPainter2D>(getName(), getValue());
    property->setFilter(m_filter);
    setupPropertyData(grid, std::move(property));
}

void EntityPropertiesGuiPainter::setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root)
{
    EntityPropertiesBase::setFromConfiguration(property, root);
    if (const auto* painter = castGridProperty<bv::PropertyPainter2D>(property, "EntityPropertiesGuiPainter"))
        setFilter(painter->getFilter()).setValue(painter->getPainter());
}

void EntityPropertiesGuiPainter::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator,
                                                 const EntityTreeIndex& root)
{
    EntityPropertiesBase::addToJsonObject(object, allocator, root);
    bv::json::Writer(object, allocator).add("Value", m_painter).add("Filter", m_filter);
}

void EntityPropertiesGuiPainter::readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root)
{
    EntityPropertiesBase::readFromJsonObject(object, root);
    if (const auto painter = bv::Painter2DFactory::create(bv::json::getObject(object, "Value"))) {
        bv::json::Reader(object).readIfPresent("Filter", m_filter);
        setValue(painter.get());
    }
}

void EntityPropertiesGuiPainter::copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root)
{
    EntityPropertiesBase::copySettings(other, root);
    if (const auto* painter = dynamic_cast<const EntityPropertiesGuiPainter*>(other))
        setFilter(painter->m_filter).setValue(painter->getValue());
}
