#pragma once

#include "BVGui/Tables/TableCfg.h"
#include "BVGui/Tables/TableRange.h"
#include "BVModelEntities/Entity/EntityBase.h"

#include <string>

/// A rectangular range of a table, and how its content is to be imported.
class BV_MODEL_ENTITIES_EXPORT EntityTableSelectedRanges : public TopologyEntity {
public:
    BV_ENTITY_CLASS(EntityTableSelectedRanges);

    explicit EntityTableSelectedRanges(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                       ModelState* modelState = nullptr);

    void createProperties(const std::string& scriptFolderName, bv::UID scriptFolderID, const std::string& scriptName,
                          bv::UID scriptID, const std::string& dataType);
    bool updateFromProperties() override;
    void addVisualizationNodes() override;

    /// The header position is the text of a bv::TableCfg::TableHeaderMode.
    void setTableProperties(const std::string& tableName, bv::UID tableID, const std::string& headerPosition);
    std::string getTableName() const;
    bv::TableCfg::TableHeaderMode getTableHeaderMode() const;

    /// Counted from 1, as the user sees it. A range that ends before it begins is logged and refused.
    void setRange(const bv::TableRange& range);
    bv::TableRange getSelectedRange() const;
    bool getSelectEntireRow() const;
    void setSelectEntireRow(bool select);
    bool getSelectEntireColumn() const;
    void setSelectEntireColumn(bool select);

    /// The data type of the cells.
    std::string getSelectedType() const;
    bool getConsiderForImport() const;
    void setConsiderForImport(bool consider);

    bool getConsiderForBatchprocessing() const;
    void setConsiderForBatchprocessing(bool consider);
    /// The script that moves the range between batches.
    std::string getScriptName() const;
    bool getPassOnScript() const;
    void setPassOnScript(bool passOn);
    uint32_t getBatchingPriority() const;
    void setBatchingPriority(uint32_t priority);

protected:
    void describeFields(StoredFields& fields) override;

private:
    /// Older ranges lack some switches: those read as false, and setting them does nothing.
    bool getSwitch(const char* name) const;
    void setSwitch(const char* name, bool value);
    bool UpdateVisibility();

    bv::UID m_tableID = 0;
};
