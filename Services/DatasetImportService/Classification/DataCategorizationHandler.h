#pragma once

#include "BVCore/Color/Color.h"
#include "BVCore/Types/UID.h"
#include "BVGui/Tables/TableCfg.h"
#include "BVGui/Tables/TableRange.h"
#include "BVModelEntities/DataImport/EntityParameterizedDataCategorization.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "DatasetImportService/Application/BusinessLogicHandler.h"

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace bv {
class ApplicationBase;
class IVisualisationTable;
class NewModelStateInfo;
} // namespace bv

namespace bv::datasetImport {

/// Classifies ranges of a table as campaign metadata, series metadata, parameters or quantities, in a round trip with
/// the client: a press chooses the categorisations that receive the ranges and asks the client for the table's
/// selection; the client's answer becomes range entities below them, in "Table Content Classification".
class DataCategorizationHandler : public BusinessLogicHandler {
public:
    using Category = EntityParameterizedDataCategorization::DataCategorie;
    /// Message to the positions it concerns.
    using Warnings = std::map<std::string, std::string>;

    explicit DataCategorizationHandler(ApplicationBase& application) : m_application(application) {}

    /// False, with the reason logged, when the selection holds no single table or the model cannot be read.
    bool markSelectionForStorage(const std::list<EntityInformation>& selection, Category kind);
    void storeSelectionRanges(const std::list<TableRange>& ranges);
    /// Locks or unlocks the selected series categorisations.
    void setCategorisationLock(const std::list<EntityInformation>& selection, bool lock);
    void resetPendingClassification();

    /// The data type that the cells of the matrix ranges suggest, and what will not convert cleanly.
    static std::string analyseCells(IVisualisationTable& table, const std::list<TableRange>& ranges, Warnings& warnings,
                                    TableCfg::TableHeaderMode mode);
    void logWarnings(const Warnings& warnings, NewModelStateInfo& state) const;

    static Color colourOf(Category kind);

private:
    void resolveKeptValues();
    void selectTargetCategorisations(Category kind);
    void selectTargetSets(const std::list<std::string>& unlockedSeries, const std::list<std::string>& allItems,
                          Category kind);
    void createCategorisation(const std::string& name, Category kind, bool target);
    void requestSelectionRanges(const std::string& tableName) const;

    ApplicationBase& m_application;
    std::string m_campaignName;
    UID m_scriptFolderID = UID(-1);
    Color m_selectionColour;
    std::set<std::string> m_targetCategorisations;
    UID m_tableEntityID = UID(-1);
    UID m_tableEntityVersion = UID(-1);
    std::list<std::shared_ptr<EntityParameterizedDataCategorization>> m_pendingCategorisations;
};

} // namespace bv::datasetImport
