/*
 * Keeps a painter as a property value and moves it between property set, grid and JSON. Changes
 * after construction pass through setValue, which copies the painter and marks the property when
 * the new one differs. The dialog filter travels along with the painter but neither marks the
 * property nor counts in comparisons.
 */
#include "BVModelEntities/Properties/EntityPropertiesGuiPainter.h"

#include "BVCore/Json/JsonFields.h"
#include "BVGui/Painters/Painter2DFactory.h"
#include "BVGui/Properties/PropertyPainter2D.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

template <>
struct bv::json::FieldTable<EntityPropertiesGuiPainter> {
    using Painter = EntityPropertiesGuiPainter;
    // The painter made from JSON is handed over by pointer: setValue keeps a copy, and the
    // temporary one is destroyed on return.
    static constexpr auto take = [](Painter& property, std::unique_ptr<bv::Painter2D> painter) {
        property.setValue(painter.get());
    };
    // A painter that the factory cannot make leaves the property as it was, filter and all.
    static constexpr std::tuple fields{MadeField{"Value", &Painter::m_painter, &bv::Painter2DFactory::create, take},
                                       FieldIfPresent{"Filter", &Painter::m_filter}};
};

EntityPropertiesGuiPainter* EntityPropertiesGuiPainter::createProperty(const std::string& group,
                                                                       const std::string& name,
                                                                       std::unique_ptr<bv::Painter2D> painter,
                                                                       const std::string& defaultCategory,
                                                                       EntityProperties& properties)
{
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getLoaded(defaultCategory);
    // The template keeps its own painter, so the property gets a copy, and the painter passed by
    // the caller is discarded.
    if (const bv::Painter2D* templatePainter = defaults.getDefaultGuiPainter(defaultCategory, name))
        painter = templatePainter->createCopy();
    return properties.add(std::make_unique<EntityPropertiesGuiPainter>(name, std::move(painter)), group);
}

EntityPropertiesGuiPainter::EntityPropertiesGuiPainter(std::string name, std::unique_ptr<bv::Painter2D> painter)
    : EntityPropertiesKind(std::move(name))
{
    // For null, the container keeps the painter it was constructed with, so getValue still has one
    // to return.
    if (painter)
        m_painter.setPainter(std::move(painter));
}

EntityPropertiesGuiPainter& EntityPropertiesGuiPainter::operator=(const EntityPropertiesGuiPainter& other)
{
    // The base part is assigned first, so that it cannot overwrite the mark that setValue may set
    // afterwards.
    EntityPropertiesBase::operator=(other);
    setFilter(other.m_filter).setValue(other.getValue());
    return *this;
}

void EntityPropertiesGuiPainter::setValue(const bv::Painter2D* painter)
{
    // Null is ruled out before the comparison needs it. Passing the property's own painter also
    // ends here, before it could be replaced by a copy of itself.
    if (!painter || painter == getValue() || getValue()->isEqualTo(painter))
        return;
    m_painter.setPainter(painter->createCopy());
    setNeedsUpdate();
}

// Returns the property so that setValue can be chained. Unlike setValue, it does not mark the
// property.
EntityPropertiesGuiPainter& EntityPropertiesGuiPainter::setFilter(const bv::Painter2DDialogFilter& filter)
{
    m_filter = filter;
    return *this;
}

bool EntityPropertiesGuiPainter::hasSameValue(const EntityPropertiesBase* other) const
{
    const auto* painter = dynamic_cast<const EntityPropertiesGuiPainter*>(other);
    // Compares painters by content, not by address, and ignores the filter.
    return painter && painter->getValue()->isEqualTo(getValue());
}

// The tree goes unused, since a painter is written without resolving any entity.
void EntityPropertiesGuiPainter::addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex&)
{
    auto property = std::make_unique<bv::PropertyPainter2D>(getName(), getValue());
    property->setFilter(m_filter);
    setupPropertyData(grid, std::move(property));
}

void EntityPropertiesGuiPainter::setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root)
{
    EntityPropertiesBase::setFromConfiguration(property, root);
    // If the grid property is of another type, just the base part has been read, and painter and
    // filter stay as they are.
    if (const auto* painter = castGridProperty<bv::PropertyPainter2D>(property, "EntityPropertiesGuiPainter"))
        setFilter(painter->getFilter()).setValue(painter->getPainter());
}

void EntityPropertiesGuiPainter::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator,
                                                 const EntityTreeIndex& root)
{
    EntityPropertiesBase::addToJsonObject(object, allocator, root);
    bv::json::writeFields({object, allocator}, *this);
}

void EntityPropertiesGuiPainter::readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root)
{
    EntityPropertiesBase::readFromJsonObject(object, root);
    // Reads through setValue as well, so a stored painter equal to the present one leaves the
    // property unmarked.
    bv::json::readFields(object, *this);
}

void EntityPropertiesGuiPainter::copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root)
{
    EntityPropertiesBase::copySettings(other, root);
    // The filter is taken over even when the painters are equal and setValue therefore does
    // nothing.
    if (const auto* painter = dynamic_cast<const EntityPropertiesGuiPainter*>(other))
        setFilter(painter->m_filter).setValue(painter->getValue());
}
