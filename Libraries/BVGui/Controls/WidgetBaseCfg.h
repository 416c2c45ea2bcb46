#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Types/LockType.h"

namespace bv {

/// What every small control has. The JSON form carries no type: whoever writes a control for WidgetBaseCfgFactory adds
/// `getWidgetBaseTypeString` under `typeStringJsonKey`.
class BV_GUI_EXPORT WidgetBaseCfg : public Serializable {
public:
    static std::string typeStringJsonKey() { return "Type"; }

    WidgetBaseCfg() = default;
    explicit WidgetBaseCfg(std::string name) : m_name(std::move(name)) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    virtual std::string getWidgetBaseTypeString() const = 0;

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getToolTip() const { return m_toolTip; }
    void setToolTip(std::string toolTip) { m_toolTip = std::move(toolTip); }

    /// The locks of the user interface that disable the control.
    LockTypes getLockFlags() const { return m_lockFlags; }
    void setLockFlags(LockTypes lockFlags) { m_lockFlags = lockFlags; }
    void setLockFlag(LockType type, bool on = true) { m_lockFlags.set(type, on); }

private:
    friend struct json::FieldTable<WidgetBaseCfg>;

    std::string m_name;
    std::string m_toolTip;
    LockTypes m_lockFlags = LockType::All;
};

} // namespace bv
