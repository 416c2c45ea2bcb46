#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

#include <string>
#include <vector>

/// The header and the cells of a result table. T is int32_t, int64_t, double or std::string.
///
/// Every row has one cell for each header text. Positions count from 0, and one outside the table throws. No setter
/// marks the entity modified.
template <class T>
class BV_MODEL_ENTITIES_EXPORT EntityResultTableData : public DataEntity {
public:
    using DataEntity::DataEntity;

    /// What stands for T in the names of the table classes, such as "int32".
    static std::string typeWord();
    static std::string classNameBase() { return "EntityResultTableData"; }
    static std::string className() { return classNameBase() + "_" + typeWord(); }
    std::string getClassName() const override { return className(); }

    /// New cells are zero or empty.
    void setNumberOfColumns(size_t count);
    void setNumberOfRows(size_t count);
    size_t getNumberOfColumns() const { return m_header.size(); }
    size_t getNumberOfRows() const { return m_rows.size(); }

    const std::string& getHeaderText(uint32_t column) const { return m_header.at(column); }
    void setHeaderText(uint32_t column, std::string text) { m_header.at(column) = std::move(text); }

    T getValue(uint32_t row, uint32_t column) const { return m_rows.at(row).at(column); }
    void setValue(uint32_t row, uint32_t column, T value) { m_rows.at(row).at(column) = std::move(value); }
    /// Cells beyond the values become zero or empty.
    void setRow(uint32_t row, std::vector<T> values);

protected:
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    std::vector<std::string> m_header;
    std::vector<std::vector<T>> m_rows;
};

extern template class EntityResultTableData<int32_t>;
extern template class EntityResultTableData<int64_t>;
extern template class EntityResultTableData<double>;
extern template class EntityResultTableData<std::string>;
