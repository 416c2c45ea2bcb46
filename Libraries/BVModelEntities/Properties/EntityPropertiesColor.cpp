#include "BVModelEntities/Properties/EntityPropertiesColor.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Properties/PropertyColor.h"
#include "BVCore/Json/JsonWholeValue.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

#include <cmath>

EntityPropertiesColor* EntityPropertiesColor::createProperty(const std::string& group, const std::string& name,
                                                             const std::array<int, 3>& rgb,
                                                             const std::string& defaultCategory,
                                                             EntityProperties& properties)
{
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getLoaded(defaultCategory);
    const auto channel = [&](int index) {
        return defaults.getDefaultColor(defaultCategory, name, index, rgb[index]) / 255.0;
    };
    return properties.add(std::make_unique<EntityPropertiesColor>(name, channel(0), channel(1), channel(2)), group);
}

EntityPropertiesColor& EntityPropertiesColor::operator=(const EntityPropertiesColor& other)
{
    EntityPropertiesBase::operator=(other);
    assignAndMark(m_rgb, other.m_rgb);
    return *this;
}

bv::Color EntityPropertiesColor::getValue() const
{
    const auto level = [](double fraction) { return static_cast<int>(std::lround(fraction * 255.0)); };
    return {level(m_rgb[0]), level(m_rgb[1]), level(m_rgb[2])};
}

void EntityPropertiesColor::setValue(const bv::Color& color)
{
    setColorRGB(color.r() / 255.0, color.g() / 255.0, color.b() / 255.0);
}

bool EntityPropertiesColor::hasSameValue(const EntityPropertiesBase* other) const
{
    const auto* color = dynamic_cast<const EntityPropertiesColor*>(other);
    return color && color->m_rgb == m_rgb;
}

void EntityPropertiesColor::addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex&)
{
    setupPropertyData(grid, std::make_unique<bv::PropertyColor>(getName(), getValue()));
}

void EntityPropertiesColor::setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root)
{
    EntityPropertiesBase::setFromConfiguration(property, root);
    if (const auto* color = castGridProperty<bv::PropertyColor>(property, "EntityPropertiesColor"))
        setValue(color->getValue());
}

void EntityPropertiesColor::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator,
                                            const EntityTreeIndex& root)
{
    EntityPropertiesBase::addToJsonObject(object, allocator, root);
    bv::json::Writer(object, allocator).add("ValueR", m_rgb[0]).add("ValueG", m_rgb[1]).add("ValueB", m_rgb[2]);
}

void EntityPropertiesColor::readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root)
{
    EntityPropertiesBase::readFromJsonObject(object, root);
    const auto channel = [&object, this](const char* key) {
        const double fraction = bv::json::readWholeDouble(object, key, getName());
        if (!(fraction >= 0.0 && fraction <= 1.0))
            throw bv::json::UnreadableValue("A colour channel of \"" + getName() + "\" must lie from 0 to 1.");
        return fraction;
    };
    setColorRGB(channel("ValueR"), channel("ValueG"), channel("ValueB"));
}

void EntityPropertiesColor::copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root)
{
    EntityPropertiesBase::copySettings(other, root);
    if (const auto* color = dynamic_cast<const EntityPropertiesColor*>(other))
        assignAndMark(m_rgb, color->m_rgb);
}
