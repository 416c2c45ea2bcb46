#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

#include <string>

/// A working coordinate system: an origin and the directions of two axes. Each coordinate is a text and a hidden "#"
/// twin with its value, of which the entity reads only the twin.
class BV_MODEL_ENTITIES_EXPORT EntityCoordinateSystem : public TopologyEntity {
public:
    BV_ENTITY_CLASS(EntityCoordinateSystem);

    static constexpr char originGroup[] = "Origin";
    static constexpr char zAxisGroup[] = "z-Axis";
    static constexpr char xAxisGroup[] = "x-Axis";

    explicit EntityCoordinateSystem(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                    ModelState* modelState = nullptr);

    void createProperties();
    bool updateFromProperties() override;

    /// The viewer learns of a change with the next `updateVisualizationItem`.
    bool getActive() const { return m_isActive; }
    void setActive(bool active);
    /// The global system cannot be renamed.
    bool getGlobal() const { return m_isGlobal; }
    void setGlobal(bool global);

    void addVisualizationNodes() override { addVisualizationItem(getInitiallyHidden()); }
    void addVisualizationItem(bool isHidden);
    void updateVisualizationItem();
    void fillContextMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu) override;

protected:
    void describeFields(StoredFields& fields) override;

private:
    void createOrientationProperty(const std::string& group, const std::string& name, double value);
    double getValue(const std::string& group, const std::string& name) const;
    void sendWithPlacement(bv::JsonDocument& message) const;
    void updateIcons();

    bool m_isActive = false;
    bool m_isGlobal = false;
};
