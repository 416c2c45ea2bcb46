#pragma once

#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVGui/Export.h"

#include <list>
#include <memory>
#include <string_view>

namespace bv {

/// The header of one row or column, with the filters that the user has set on it.
class BV_GUI_EXPORT TableHeaderItemCfg : public Serializable {
public:
    enum class FilterBehavior : int32_t {
        None,
        Text,    ///< The client offers the texts of the cells as choices.
        Request, ///< Filtering is offered, but the client supplies no choices.
    };

    static std::string toString(FilterBehavior behavior);
    static FilterBehavior stringToFilterBehavior(std::string_view text);

    TableHeaderItemCfg() = default;
    explicit TableHeaderItemCfg(std::string text) : m_text(std::move(text)) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    virtual std::unique_ptr<TableHeaderItemCfg> createCopy() const
    {
        return std::make_unique<TableHeaderItemCfg>(*this);
    }

    const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    FilterBehavior getFilterBehavior() const { return m_filterBehavior; }
    void setFilterBehavior(FilterBehavior filterBehavior) { m_filterBehavior = filterBehavior; }

    const std::list<ValueComparisonDescription>& getActiveFilters() const { return m_activeFilters; }
    void setActiveFilters(std::list<ValueComparisonDescription> activeFilters)
    {
        m_activeFilters = std::move(activeFilters);
    }
    void addActiveFilter(ValueComparisonDescription filter) { m_activeFilters.push_back(std::move(filter)); }

private:
    friend struct json::FieldTable<TableHeaderItemCfg>;

    std::string m_text;
    FilterBehavior m_filterBehavior = FilterBehavior::None;
    std::list<ValueComparisonDescription> m_activeFilters;
};

} // namespace bv
