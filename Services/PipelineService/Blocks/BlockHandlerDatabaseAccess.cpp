/*
 * Turns the block's settings into a data-lake query and offers the result at the output port. The
 * constructor refuses a block without a query, loads the campaign of the collection and registers
 * the port; executeSpecialized later runs the query and fills the record behind that port. Limit,
 * sort order and hint are written to the solver report as they are applied.
 */
#include "PipelineService/Blocks/BlockHandlerDatabaseAccess.h"

#include "BVBlockEntities/Pipelines/EntityBlockDatabaseAccess.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/DataLake/DataLakeHelper.h"
#include "BVDataStorage/Mongo/FindOptions.h"
#include "BVModelEntities/Queries/QueryPropertyNames.h"
#include "BVResultDataAccess/Metadata/ResultCollectionMetadataAccess.h"
#include "PipelineService/Application/Application.h"
#include "PipelineService/Execution/SolverReport.h"

#include <stdexcept>

namespace bv::pipeline {

BlockHandlerDatabaseAccess::BlockHandlerDatabaseAccess(const EntityBlockDatabaseAccess& block,
                                                       BlockHandlers* blockHandlers)
    : BlockHandler(block, blockHandlers), m_dataLakeAccessCfg(block.getDataLakeAccessCfg())
{
    // The block keeps no query that could not be translated; the edit that was refused has said why.
    if (m_dataLakeAccessCfg.getQueriesByCollection().empty() || m_dataLakeAccessCfg.getCollectionName().empty()) {
        using namespace queryNames;
        throw std::runtime_error(std::string("No valid queries to execute: \"") + block.getName() +
                                 "\" selects no quantity, or a condition of its query was refused; choose one as \"" +
                                 name + "\" of \"" + quantityGroup + "\", and mend what was refused");
    }
    // Without a limit m_resultLimit stays 0, which MongoDB takes as no limit; the report then also
    // shows 0.
    if (const auto [limited, limit] = block.getResultLimit(); limited)
        m_resultLimit = limit;

    Application& application = Application::instance();
    // The last argument below is true when the block reads a collection other than the one this
    // session works on.
    const std::string& collection = m_dataLakeAccessCfg.getCollectionName();
    m_metadataCampaign = ResultCollectionMetadataAccess(collection, application.getModelComponent(),
                                                        collection != application.getCollectionName())
                             .getMetadataCampaign();

    // The record and the port map keep addresses of members, so the handler must stay where it is
    // for as long as other blocks read its output.
    m_outputData.setCampaign(&m_metadataCampaign);
    m_dataPerPort[EntityBlockDatabaseAccess::getConnectorOutput().getConnectorName()] = &m_outputData;

    m_reproducibleOrder = block.getReproducibleOrder();
    if (m_reproducibleOrder)
        m_sortOrder = bson::document("_id", int32_t(1));
}

bool BlockHandlerDatabaseAccess::executeSpecialized()
{
    mongo::FindOptions options;
    options.limit = static_cast<int64_t>(m_resultLimit);
    SolverReport& report = SolverReport::instance();
    report.append("Query limit: " + std::to_string(m_resultLimit) + "\n");
    report.append(std::string("Sorting by _id: ") + (m_reproducibleOrder ? "1" : "0") + "\n");
    // Sorting by ascending _id gives repeated runs over unchanged data the same order, which also
    // decides which records a limit keeps.
    if (m_reproducibleOrder) {
        options.sort = m_sortOrder;
        options.hint = DataLakeHelper::getDefaultIndexHint();
        report.append("Hint: " + bson::toJson(options.hint) + "\n");
    }
    std::string notes;
    JsonDocument result = DataLakeHelper::executeQuery(m_dataLakeAccessCfg, options, notes);
    // A large result is handed on as it is, not copied.
    if (result.IsObject() && result.HasMember("Data"))
        m_outputData.takeData(std::move(result), "Data");
    // A result that is no object, or has no "Data", leaves the output record unfilled and still
    // ends here.
    return true;
}

} // namespace bv::pipeline
