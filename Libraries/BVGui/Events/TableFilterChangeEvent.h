/*
 * Reports the filters of one table, as a list of comparison descriptions beside the information
 * that identifies the table. The sender fills both through the setters or the constructor, and the
 * JSON methods carry them across.
 */
#pragma once

#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVCore/Types/BasicEntityInformation.h"
#include "BVGui/Events/GuiEvent.h"

#include <list>

namespace bv {

/// The user has changed the column filters of a table.
class BV_GUI_EXPORT TableFilterChangeEvent : public GuiEvent {
public:
    static const char* className() { return "TableFilterChangeEvent"; }

    TableFilterChangeEvent() = default;
    // Leaves the filter list empty; filters are added afterwards.
    explicit TableFilterChangeEvent(BasicEntityInformation table) : m_table(std::move(table)) {}
    explicit TableFilterChangeEvent(const ConstJsonObject& object)
    {
        TableFilterChangeEvent::setFromJsonObject(object);
    }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    // Gives the static name through an object; a derived class has to override it to report its
    // own.
    virtual std::string getClassName() const { return className(); }

    const BasicEntityInformation& getTableInformation() const { return m_table; }
    void setTableInformation(BasicEntityInformation table) { m_table = std::move(table); }

    const std::list<ValueComparisonDescription>& getFilterDescriptions() const { return m_filters; }
    // Replaces the whole list, while addFilterDescription appends to it without looking for
    // duplicates.
    void setFilterDescriptions(std::list<ValueComparisonDescription> filters) { m_filters = std::move(filters); }
    void addFilterDescription(ValueComparisonDescription filter) { m_filters.push_back(std::move(filter)); }

private:
    friend struct json::FieldTable<TableFilterChangeEvent>;

    BasicEntityInformation m_table;
    std::list<ValueComparisonDescription> m_filters;
};

} // namespace bv
