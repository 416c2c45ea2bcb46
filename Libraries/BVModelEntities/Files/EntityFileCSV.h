#pragma once

#include "BVModelEntities/Files/CsvFormat.h"
#include "BVModelEntities/Files/EntityFileText.h"
#include "BVModelEntities/Interfaces/IVisualisationTable.h"

#include <list>
#include <optional>
#include <string>

/// A text file that is also a table, with delimiters that the user can change.
class BV_MODEL_ENTITIES_EXPORT EntityFileCSV : public EntityFileText, public bv::IVisualisationTable {
public:
    BV_ENTITY_CLASS(EntityFileCSV);

    explicit EntityFileCSV(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                           ModelState* modelState = nullptr);

    /// As the user has typed them: a line break is a backslash and an "n".
    std::string getRowDelimiter() const;
    std::string getColumnDelimiter() const;
    void setRowDelimiter(const std::string& delimiter);
    void setColumnDelimiter(const std::string& delimiter);
    /// Whether escape sequences in the cells are evaluated. Those in the delimiters always are.
    bool getEvaluateEscapeCharacter() const;

    bool getConsiderForRefinement() const;
    void setConsiderForRefinement(bool consider);

    /// Every cell is a string.
    bv::GenericDataStructMatrix getTable() override { return getParsedTable(); }
    void setTable(const bv::GenericDataStructMatrix& table) override;
    bv::TableCfg getTableConfig(bool includeData) override;
    char getDecimalDelimiter() override;
    /// Throws std::runtime_error for an entity from before tables had a header position.
    bv::TableCfg::TableHeaderMode getHeaderMode() override;
    void setActiveFilters(const std::list<bv::ValueComparisonDescription>& filters) override
    {
        changeField(m_activeFilters, filters);
    }
    std::list<bv::ValueComparisonDescription> getActiveFilters() const override { return m_activeFilters; }

    /// Has the open views reloaded when the table reads differently now.
    bool updateFromProperties() override;

protected:
    void describeFields(StoredFields& fields) override;
    void setSpecializedProperties() override;
    void forgetDerivedContent() override;

private:
    struct ParsedTable {
        Encoding encoding;
        bv::CsvFormat format;
        bv::GenericDataStructMatrix cells;
    };

    std::string getDelimiter(std::string_view name, const char* fallback) const;
    bv::CsvFormat getFormat();
    const bv::GenericDataStructMatrix& getParsedTable();

    std::list<bv::ValueComparisonDescription> m_activeFilters;
    std::optional<ParsedTable> m_parsed;
};
