#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Export.h"

#include <memory>
#include <string>

namespace bv {

/// An entry of a menu: a button, a separator or a menu.
class BV_GUI_EXPORT MenuEntryCfg : public Serializable {
public:
    /// The member by which MenuEntryCfgFactory tells the kinds apart.
    static constexpr const char* classNameJsonKey() { return "ClassName"; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    virtual std::unique_ptr<MenuEntryCfg> createCopy() const = 0;
    virtual std::string getClassName() const = 0;
    virtual bool isEqual(const MenuEntryCfg* other) const = 0;
};

} // namespace bv
