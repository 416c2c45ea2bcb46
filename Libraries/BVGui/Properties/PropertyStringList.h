#pragma once

#include "BVGui/Properties/PropertyKind.h"

#include <utility>
#include <vector>

namespace bv {

/// A choice among texts. The current text need not be one of the options.
class BV_GUI_EXPORT PropertyStringList : public PropertyKind<PropertyStringList> {
public:
    using Option = std::pair<std::string, ValueHandlingType>;

    /// Options as callers have them. Plain texts are values, not actions.
    struct Options {
        Options(std::vector<Option> options) : entries(std::move(options)) {}
        Options(std::initializer_list<std::string> texts) { addValues(texts); }
        Options(const std::list<std::string>& texts) { addValues(texts); }
        Options(const std::vector<std::string>& texts) { addValues(texts); }

        std::vector<Option> entries;

    private:
        template <typename Texts>
        void addValues(const Texts& texts)
        {
            for (const std::string& text : texts)
                entries.emplace_back(text, ValueHandlingType::Value);
        }
    };

    static std::string propertyTypeString() { return "StringList"; }

    explicit PropertyStringList(PropertyFlags flags = {}) : PropertyKind(std::string(), flags) {}
    explicit PropertyStringList(std::string current, PropertyFlags flags = {})
        : PropertyKind(std::string(), flags), m_current(std::move(current))
    {}
    PropertyStringList(std::string current, Options options, PropertyFlags flags = {})
        : PropertyStringList(std::string(), std::move(current), std::move(options), flags)
    {}
    PropertyStringList(std::string name, std::string current, Options options, PropertyFlags flags = {})
        : PropertyKind(std::move(name), flags), m_current(std::move(current)), m_options(std::move(options.entries))
    {}
    explicit PropertyStringList(const PropertyBase& base) : PropertyKind(base) {}

    const std::string& getCurrent() const { return m_current; }
    void setCurrent(std::string current) { m_current = std::move(current); }

    const std::vector<Option>& getOptions() const { return m_options; }
    void setOptions(Options options) { m_options = std::move(options.entries); }
    void addOption(std::string text, ValueHandlingType handling = ValueHandlingType::Value)
    {
        m_options.emplace_back(std::move(text), handling);
    }

protected:
    void getPropertyData(JsonValue& object, JsonAllocator& allocator) const override;
    void setPropertyData(const ConstJsonObject& object) override;
    void takeValue(const PropertyStringList& other) override { m_current = other.m_current; }
    void takeSettings(const PropertyStringList& other) override { m_options = other.m_options; }

private:
    std::string m_current;
    std::vector<Option> m_options;
};

} // namespace bv
