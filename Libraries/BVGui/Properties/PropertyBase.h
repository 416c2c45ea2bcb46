#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Export.h"
#include "BVSystem/Types/Flags.h"

#include <list>
#include <map>
#include <string>
#include <string_view>

namespace bv {

/// What every property has, whatever the type of its value.
class BV_GUI_EXPORT PropertyBase : public Serializable {
public:
    enum PropertyFlag : uint64_t {
        NoFlags = 0,
        IsReadOnly = 0x1,
        IsProtected = 0x2,
        IsHidden = 0x4,
        HasMultipleValues = 0x8,
        HasInputError = 0x10,
        IsDeletable = 0x20,
        AllowCustomValues = 0x40,
        AllowMultiselection = 0x80,
        GroupChanges = 0x100,
        NoSerialize = 0x200, ///< A group leaves the property out of its JSON.
    };
    using PropertyFlags = Flags<PropertyFlag>;
    friend BV_FLAG_OPERATORS(PropertyFlag)

    /// Whether choosing an entry sets a value or is reported to the owner as an action.
    enum class ValueHandlingType { Value, Action };

    enum MergeFlag : uint64_t {
        MergeValues = 0x1,
        MergeConfig = 0x2, ///< Everything but the value: texts, flags, limits, options.
        AddMissing = 0x4,  ///< Groups copy in the properties and child groups that have no namesake.
    };
    using MergeFlags = Flags<MergeFlag>;
    friend BV_FLAG_OPERATORS(MergeFlag)

    static std::string toString(PropertyFlag flag);
    static PropertyFlag stringToFlag(std::string_view text);
    static std::list<std::string> toStringList(PropertyFlags flags);
    static PropertyFlags stringListToFlags(const std::list<std::string>& texts);
    static std::string toString(ValueHandlingType type);
    static ValueHandlingType stringToValueHandlingType(std::string_view text);

    explicit PropertyBase(PropertyFlags flags = {}) : m_flags(flags) {}
    explicit PropertyBase(std::string name, PropertyFlags flags = {}) : m_name(std::move(name)), m_flags(flags) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Takes all fields of the other under `MergeConfig`, and none otherwise.
    void mergeWith(const PropertyBase& other, MergeFlags flags);

    const std::string& getPropertyName() const { return m_name; }
    void setPropertyName(std::string name) { m_name = std::move(name); }

    /// The name stands in for an empty title.
    const std::string& getPropertyTitle() const { return m_title.empty() ? m_name : m_title; }
    void setPropertyTitle(std::string title) { m_title = std::move(title); }

    const std::string& getPropertyTip() const { return m_tip; }
    void setPropertyTip(std::string tip) { m_tip = std::move(tip); }

    /// A free tag by which a receiver finds properties with a special role, such as "ProjectList".
    const std::string& getSpecialType() const { return m_specialType; }
    void setSpecialType(std::string specialType) { m_specialType = std::move(specialType); }

    PropertyFlags getPropertyFlags() const { return m_flags; }
    void setPropertyFlags(PropertyFlags flags) { m_flags = flags; }
    void setPropertyFlag(PropertyFlag flag, bool on = true) { m_flags.set(flag, on); }

    ValueHandlingType getCurrentValueHandlingType() const { return m_handling; }
    void setCurrentValueHandlingType(ValueHandlingType handling) { m_handling = handling; }

    /// Logs an error and returns an empty text for an unknown key.
    std::string getAdditionalPropertyData(const std::string& key) const;
    const std::map<std::string, std::string>& getAllAdditionalPropertyData() const { return m_data; }
    void addAdditionalPropertyData(const std::string& key, std::string value) { m_data[key] = std::move(value); }
    void setAdditionalPropertyData(std::map<std::string, std::string> data) { m_data = std::move(data); }

private:
    friend struct json::FieldTable<PropertyBase>;

    std::string m_tip;
    std::string m_name;
    std::string m_title;
    std::string m_specialType;
    std::map<std::string, std::string> m_data;
    PropertyFlags m_flags;
    ValueHandlingType m_handling = ValueHandlingType::Value;
};

} // namespace bv
