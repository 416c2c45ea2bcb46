#pragma once

#include "BVGui/Tables/TableCfg.h"
#include "BVModelEntities/ResultTables/EntityResultTable.h"

#include <string>
#include <vector>

/// The table of one imported file, with its size, its source and the position of its header.
class BV_MODEL_ENTITIES_EXPORT EntityParameterizedDataTable : public EntityResultTable<std::string> {
public:
    BV_ENTITY_CLASS(EntityParameterizedDataTable);

    using EntityResultTable::EntityResultTable;

    // The properties show these, so set them first. No setter marks the entity modified.
    void SetTableDimensions(uint32_t rows, uint32_t columns);
    void SetSourceFile(const std::string& fileName, const std::string& filePath);
    const std::string& getFileName() const { return m_fileName; }
    const std::string& getFilePath() const { return m_filePath; }

    /// How many different values each column has, as the producer has counted them.
    const std::vector<int32_t>& getUniquesPerColumn() const { return m_uniquesPerColumn; }
    void setUniquesPerColumn(std::vector<int32_t> counts) { m_uniquesPerColumn = std::move(counts); }

    void createProperties(bv::TableCfg::TableHeaderMode mode);
    /// Does nothing, since the properties depend on the header mode.
    void createProperties() override {}

    std::string getSelectedHeaderModeString() const;
    bv::TableCfg::TableHeaderMode getSelectedHeaderMode() const;

protected:
    void describeFields(StoredFields& fields) override;

private:
    int32_t m_columnCount = 0;
    int32_t m_rowCount = 0;
    std::vector<int32_t> m_uniquesPerColumn;
    std::string m_fileName;
    std::string m_filePath;
};
