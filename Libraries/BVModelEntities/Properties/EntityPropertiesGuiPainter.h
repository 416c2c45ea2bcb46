#pragma once

#include "BVGui/Dialogs/Painter2DDialogFilter.h"
#include "BVGui/Painters/Painter2DContainer.h"
#include "BVModelEntities/Properties/EntityPropertiesBase.h"

/// A painter, with the filter of the dialog that edits it. There always is one: a default fill stands in for null.
class BV_MODEL_ENTITIES_EXPORT EntityPropertiesGuiPainter
    : public EntityPropertiesKind<EntityPropertiesGuiPainter, EntityPropertiesBase::GUIPAINTER> {
public:
    static std::string typeString() { return "guipainter"; }

    /// Appends a property to the set. A default of the project's template, in the given category, replaces the painter.
    static EntityPropertiesGuiPainter* createProperty(const std::string& group, const std::string& name,
                                                      std::unique_ptr<bv::Painter2D> painter,
                                                      const std::string& defaultCategory, EntityProperties& properties);

    EntityPropertiesGuiPainter() = default;
    EntityPropertiesGuiPainter(std::string name, std::unique_ptr<bv::Painter2D> painter);
    EntityPropertiesGuiPainter(const EntityPropertiesGuiPainter&) = default;
    /// Marks the property when the painter changes.
    EntityPropertiesGuiPainter& operator=(const EntityPropertiesGuiPainter& other);

    const bv::Painter2D* getValue() const { return m_painter.getPainter(); }
    /// Keeps a copy, unless the painter is null or equals the present one.
    void setValue(const bv::Painter2D* painter);

    const bv::Painter2DDialogFilter& getFilter() const { return m_filter; }
    EntityPropertiesGuiPainter& setFilter(const bv::Painter2DDialogFilter& filter);

    bool hasSameValue(const EntityPropertiesBase* other) const override;
    void addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex& root) override;
    void setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root) override;
    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, const EntityTreeIndex& root) override;
    void readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root) override;
    void copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root) override;

private:
    friend struct bv::json::FieldTable<EntityPropertiesGuiPainter>;

    bv::Painter2DContainer m_painter;
    bv::Painter2DDialogFilter m_filter;
};
