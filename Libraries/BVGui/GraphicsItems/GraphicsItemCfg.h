#pragma once

#include "BVCore/Geometry/Point2D.h"
#include "BVCore/Geometry/Size2D.h"
#include "BVCore/Types/UID.h"
#include "BVGui/Drawing/Margins.h"
#include "BVGui/Drawing/Transform.h"
#include "BVGui/Types/Alignment.h"
#include "BVGui/Types/ConnectionDirection.h"
#include "BVGui/Types/SizePolicy.h"

#include <limits>
#include <map>
#include <memory>

namespace bv {

/// What every item of a graphics editor has. GraphicsItemCfgFactory rebuilds any item from its JSON.
class BV_GUI_EXPORT GraphicsItemCfg : public Serializable {
public:
    enum GraphicsItemFlag : uint64_t {
        NoFlags = 0,
        Moveable = 0x1,
        Selectable = 0x2,
        Connectable = 0x4,
        UserTransform = 0x8, ///< The user may rotate and flip the item.
        Clickable = 0x10,
        DoubleClickable = 0x20,
        SnapTL = 0x400, ///< The top-left corner snaps to the grid.
        SnapCenter = 0x800,
        IgnoreParentTransform = 0x1000,
        SilenceNoti = 0x2000,  ///< Changes are not notified.
        StateHandle = 0x4000,  ///< The item tracks whether it is hovered or selected.
        FwdState = 0x8000,     ///< That state is passed on to the children.
        StateStyle = 0x100000, ///< The look follows that state.
        VisIfSelected = 0x200000,
        VisIfAncSelected = 0x400000, ///< Visible while an ancestor is selected.
        VisIfHovered = 0x800000,
        VisIfAncHovered = 0x1000000,
    };
    friend BV_FLAG_OPERATORS(GraphicsItemFlag)
    using GraphicsItemFlags = Flags<GraphicsItemFlag>;
    using StringMap = std::map<std::string, std::string>;

    static constexpr int defaultZValue = 1000000001;
    static constexpr const char* factoryTypeKey() { return "GIType"; }

    /// The usual reach of a connector. A new item has none.
    static constexpr double defaultAdditionalTriggerDistance() { return 15.0; }

    /// What is unknown is logged and stands for no flag.
    static std::string flagToString(GraphicsItemFlag flag);
    static GraphicsItemFlag stringToFlag(std::string_view text);
    static std::list<std::string> flagsToStringList(GraphicsItemFlags flags);
    static GraphicsItemFlags stringListToFlags(const std::list<std::string>& texts);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Throws std::runtime_error when the alignment, size policy or connection direction is missing or unknown.
    void setFromJsonObject(const ConstJsonObject& object) override;

    virtual std::string getFactoryKey() const = 0;
    virtual std::unique_ptr<GraphicsItemCfg> createCopy() const = 0;

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getTitle() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    const std::string& getToolTip() const { return m_toolTip; }
    void setToolTip(std::string toolTip) { m_toolTip = std::move(toolTip); }
    UID getUid() const { return m_uid; }
    void setUid(UID uid) { m_uid = uid; }

    const Point2DD& getPosition() const { return m_position; }
    void setPosition(const Point2DD& position) { m_position = position; }
    void setPosition(double x, double y) { m_position = {x, y}; }
    int getZValue() const { return m_zValue; }
    void setZValue(int value) { m_zValue = value; }
    const Transform& getTransform() const { return m_transform; }
    void setTransform(const Transform& transform) { m_transform = transform; }

    const Size2DD& getMinimumSize() const { return m_minimumSize; }
    void setMinimumSize(const Size2DD& size) { m_minimumSize = size; }
    void setMinimumSize(double width, double height) { m_minimumSize = {width, height}; }
    const Size2DD& getMaximumSize() const { return m_maximumSize; }
    void setMaximumSize(const Size2DD& size) { m_maximumSize = size; }
    void setMaximumSize(double width, double height) { m_maximumSize = {width, height}; }
    void setFixedSize(const Size2DD& size) { m_minimumSize = m_maximumSize = size; }
    void setFixedSize(double width, double height) { setFixedSize({width, height}); }
    SizePolicy getSizePolicy() const { return m_sizePolicy; }
    void setSizePolicy(SizePolicy policy) { m_sizePolicy = policy; }
    Alignment getAlignment() const { return m_alignment; }
    void setAlignment(Alignment alignment) { m_alignment = alignment; }

    const MarginsD& getMargins() const { return m_margins; }
    void setMargins(const MarginsD& margins) { m_margins = margins; }
    void setMargins(double all) { m_margins = MarginsD(all); }
    void setMargins(double left, double top, double right, double bottom) { m_margins = {left, top, right, bottom}; }

    /// How far outside its bounds the item still reacts to the mouse.
    const MarginsD& getAdditionalTriggerDistance() const { return m_triggerDistance; }
    void setAdditionalTriggerDistance(const MarginsD& distance) { m_triggerDistance = distance; }
    void setAdditionalTriggerDistance(double all) { m_triggerDistance = MarginsD(all); }
    void setAdditionalTriggerDistance(double left, double top, double right, double bottom)
    {
        m_triggerDistance = {left, top, right, bottom};
    }

    ConnectionDirection getConnectionDirection() const { return m_connectionDirection; }
    void setConnectionDirection(ConnectionDirection direction) { m_connectionDirection = direction; }

    GraphicsItemFlags getGraphicsItemFlags() const { return m_flags; }
    void setGraphicsItemFlags(GraphicsItemFlags flags) { m_flags = flags; }
    void setGraphicsItemFlag(GraphicsItemFlag flag, bool active = true) { m_flags.set(flag, active); }

    /// The texts that the text items below a root item refer to.
    const StringMap& getStringMap() const { return m_stringMap; }
    void setStringMap(StringMap map) { m_stringMap = std::move(map); }
    void addStringMapEntry(const std::string& key, std::string value) { m_stringMap[key] = std::move(value); }

    /// "#" and the key where there is no such entry.
    std::string getStringForKey(const std::string& key) const;

private:
    friend struct json::FieldTable<GraphicsItemCfg>;

    std::string m_name;
    std::string m_title;
    UID m_uid = invalidUID;
    std::string m_toolTip;
    Point2DD m_position;
    MarginsD m_triggerDistance;
    int m_zValue = defaultZValue;
    Size2DD m_minimumSize;
    Size2DD m_maximumSize{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    MarginsD m_margins;
    GraphicsItemFlags m_flags;
    Alignment m_alignment = Alignment::Center;
    SizePolicy m_sizePolicy = SizePolicy::Preferred;
    ConnectionDirection m_connectionDirection = ConnectionDirection::Any;
    Transform m_transform;
    StringMap m_stringMap;
};

} // namespace bv
