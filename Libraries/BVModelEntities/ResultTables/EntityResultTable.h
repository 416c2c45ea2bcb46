#pragma once

#include "BVModelEntities/ResultTables/EntityResultTableData.h"

/// A table in the project tree, with the range of it that is shown. Its cells are read on first use.
template <class T>
class BV_MODEL_ENTITIES_EXPORT EntityResultTable : public TopologyEntity {
public:
    using TableData = EntityResultTableData<T>;

    explicit EntityResultTable(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                               ModelState* modelState = nullptr);

    static std::string className() { return "EntityResultTable_" + TableData::typeWord(); }
    std::string getClassName() const override { return className(); }

    virtual void createProperties();
    bool updateFromProperties() override;
    bool considerChildrenForPropertyFilter() const override { return false; }
    void addVisualizationNodes() override;

    /// Null for a table without data. Throws when the data cannot be read. Copies of the table share the object.
    std::shared_ptr<TableData> getTableData();
    /// Refers to the version that the data has now, so store it first.
    void setTableData(std::shared_ptr<TableData> data);

protected:
    void describeFields(StoredFields& fields) override;

    // The range that the properties start with.
    int32_t m_minCol = 0;
    int32_t m_minRow = 1;
    int32_t m_maxCol = 50;
    int32_t m_maxRow = 50;

private:
    void ensureTableDataLoaded();

    std::shared_ptr<TableData> m_tableData;
    bv::UID m_tableDataID = bv::invalidUID;
    bv::UID m_tableDataVersion = bv::invalidUID;
};

extern template class EntityResultTable<int32_t>;
extern template class EntityResultTable<int64_t>;
extern template class EntityResultTable<double>;
extern template class EntityResultTable<std::string>;
