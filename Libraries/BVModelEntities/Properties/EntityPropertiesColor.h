#pragma once

#include "BVCore/Color/Color.h"
#include "BVModelEntities/Properties/EntityPropertiesBase.h"

#include <array>

/// An opaque colour, whose channels are fractions from 0 to 1.
class BV_MODEL_ENTITIES_EXPORT EntityPropertiesColor
    : public EntityPropertiesKind<EntityPropertiesColor, EntityPropertiesBase::COLOR> {
public:
    static std::string typeString() { return "color"; }

    /// Appends a property to the set, with channels from 0 to 255. A default of the project's template replaces them.
    static EntityPropertiesColor* createProperty(const std::string& group, const std::string& name,
                                                 const std::array<int, 3>& rgb, const std::string& defaultCategory,
                                                 EntityProperties& properties);

    EntityPropertiesColor() = default;
    EntityPropertiesColor(std::string name, double red, double green, double blue)
        : EntityPropertiesKind(std::move(name)), m_rgb{red, green, blue}
    {}
    EntityPropertiesColor(const EntityPropertiesColor&) = default;
    /// Marks the property when the colour changes.
    EntityPropertiesColor& operator=(const EntityPropertiesColor& other);

    double getColorR() const { return m_rgb[0]; }
    double getColorG() const { return m_rgb[1]; }
    double getColorB() const { return m_rgb[2]; }
    const std::array<double, 3>& getColorRGB() const { return m_rgb; }

    void setColorR(double red) { assignAndMark(m_rgb[0], red); }
    void setColorG(double green) { assignAndMark(m_rgb[1], green); }
    void setColorB(double blue) { assignAndMark(m_rgb[2], blue); }
    void setColorRGB(double red, double green, double blue) { assignAndMark(m_rgb, std::array{red, green, blue}); }

    /// Rounded to 8 bits per channel. Every such colour reads back as it was set.
    bv::Color getValue() const;
    void setValue(const bv::Color& color);

    bool hasSameValue(const EntityPropertiesBase* other) const override;
    void addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex& root) override;
    void setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root) override;
    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, const EntityTreeIndex& root) override;
    void readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root) override;
    void copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root) override;

private:
    std::array<double, 3> m_rgb{};
};
