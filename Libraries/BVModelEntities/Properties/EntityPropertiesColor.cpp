/*
 * Holds a colour as three fractions and converts it at its borders: the grid and the template
 * defaults use levels from 0 to 255, while the JSON form stores the fractions themselves. Data
 * coming in passes through the base class first and then through setters that mark the property
 * only when a channel differs.
 */
#include "BVModelEntities/Properties/EntityPropertiesColor.h"

#include "BVCore/Json/JsonFields.h"
#include "BVGui/Properties/PropertyColor.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

#include <cmath>

template <>
struct bv::json::FieldTable<EntityPropertiesColor> {
    using Color = EntityPropertiesColor;
    /// Each channel is read whole, and refused outside 0 to 1.
    template <void (Color::*set)(double)>
    static void setChannel(Color& color, double fraction)
    {
        // Written as a negated test so that NaN is refused too: its comparisons are all false,
        // whereas a test for below 0 or above 1 would let it pass.
        if (!(fraction >= 0.0 && fraction <= 1.0))
            throw UnreadableValue("A colour channel of \"" + color.getName() + "\" must lie from 0 to 1.");
        (color.*set)(fraction);
    }
    static constexpr std::tuple fields{WholeValueField{"ValueR", &Color::getColorR, &setChannel<&Color::setColorR>},
                                       WholeValueField{"ValueG", &Color::getColorG, &setChannel<&Color::setColorG>},
                                       WholeValueField{"ValueB", &Color::getColorB, &setChannel<&Color::setColorB>}};
};

EntityPropertiesColor* EntityPropertiesColor::createProperty(const std::string& group, const std::string& name,
                                                             const std::array<int, 3>& rgb,
                                                             const std::string& defaultCategory,
                                                             EntityProperties& properties)
{
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getLoaded(defaultCategory);
    const auto channel = [&](int index) {
        // Defaults are looked up channel by channel on the 0 to 255 scale. Dividing by 255.0
        // rather than 255 keeps the fraction: 51 gives 0.2, where whole-number division would give
        // 0.
        return defaults.getDefaultColor(defaultCategory, name, index, rgb[index]) / 255.0;
    };
    return properties.add(std::make_unique<EntityPropertiesColor>(name, channel(0), channel(1), channel(2)), group);
}

EntityPropertiesColor& EntityPropertiesColor::operator=(const EntityPropertiesColor& other)
{
    // Defined by hand because a defaulted assignment would replace the channels without marking
    // the property.
    EntityPropertiesBase::operator=(other);
    assignAndMark(m_rgb, other.m_rgb);
    return *this;
}

bv::Color EntityPropertiesColor::getValue() const
{
    // Rounds to the nearest level, so 0.5 gives 127.5 and then 128. Cutting off the decimals
    // instead could lose a level whenever level / 255.0 * 255.0 lands just below the whole number.
    const auto level = [](double fraction) { return static_cast<int>(std::lround(fraction * 255.0)); };
    return {level(m_rgb[0]), level(m_rgb[1]), level(m_rgb[2])};
}

void EntityPropertiesColor::setValue(const bv::Color& color)
{
    // Sets the three channels in one step, so they are compared as a whole.
    setColorRGB(color.r() / 255.0, color.g() / 255.0, color.b() / 255.0);
}

bool EntityPropertiesColor::hasSameValue(const EntityPropertiesBase* other) const
{
    const auto* color = dynamic_cast<const EntityPropertiesColor*>(other);
    // Compares the exact fractions, not the rounded levels: 0.5 and 128 / 255.0 both show as 128
    // but are different values here.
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
    bv::json::writeFields({object, allocator}, *this);
}

void EntityPropertiesColor::readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root)
{
    EntityPropertiesBase::readFromJsonObject(object, root);
    // A refused channel drops the whole property, so the channels before it may be taken one by one.
    bv::json::readFields(object, *this);
}

void EntityPropertiesColor::copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root)
{
    EntityPropertiesBase::copySettings(other, root);
    // Follows the base call, which takes the other's update mark, so that a mark set for a
    // differing colour is not replaced by it.
    if (const auto* color = dynamic_cast<const EntityPropertiesColor*>(other))
        assignAndMark(m_rgb, color->m_rgb);
}
