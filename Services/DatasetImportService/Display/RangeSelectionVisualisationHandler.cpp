/*
 * Opens the tables behind the classified ranges of a selection and has the UI paint those ranges
 * that the previous selection did not contain. Control starts in selectRange, which reads the
 * range entities, compares their IDs with the ones kept from the last call and groups the new ones
 * by table and kind. For each table it sends a setup request first and then one colour request per
 * kind. The kept IDs are what links one call to the next, so the result of a selection depends on
 * the one before it.
 */
#include "DatasetImportService/Display/RangeSelectionVisualisationHandler.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Service/BasicServiceInformation.h"
#include "BVCore/Text/EntityName.h"
#include "BVGui/Tables/TableIndexSchemata.h"
#include "BVGui/Types/LockType.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/DataImport/EntityTableSelectedRanges.h"
#include "BVModelEntities/Interfaces/IVisualisationTable.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Ui/UILockWrapper.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace bv::datasetImport {

// The result is an index into the colours of colourOf. Names of level 2 and 3 are decided by depth
// alone; at any other depth, shallower ones included, the case-sensitive text "Parameterset"
// anywhere in the name decides between 2 and 3.
int RangeSelectionVisualisationHandler::kindOf(const std::string& rangeName)
{
    switch (EntityName::getTopologyLevel(rangeName)) {
    case 2: return 0;
    case 3: return 1;
    default: return rangeName.find("Parameterset") != std::string::npos ? 2 : 3;
    }
}

Color RangeSelectionVisualisationHandler::colourOf(int kind)
{
    constexpr int colours[][3] = {{88, 175, 233}, {166, 88, 233}, {88, 233, 122}, {233, 185, 88}};
    // Clamping keeps the index inside the four rows: -1 takes the first colour and 7 the last. A
    // fifth kind needs both a new row and a higher upper bound.
    const auto& [r, g, b] = colours[std::clamp(kind, 0, 3)];
    return {r, g, b, 100};
}

// Works in two passes: the name filter first picks the classification entities from the plain
// entity information, and then only their documents are fetched and read. Other selected entities,
// such as tables, drop out without being loaded.
std::list<std::shared_ptr<EntityTableSelectedRanges>>
RangeSelectionVisualisationHandler::getSelectedRangeEntities(const UIDList& ids) const
{
    if (!m_application.getModelComponent())
        throw std::runtime_error("Model is not connected");
    std::list<EntityInformation> information, classified;
    ModelServiceAPI::getEntityInformation(ids, information);
    for (const EntityInformation& entity : information) {
        if (entity.getEntityName().find("Table Content Classification") != std::string::npos)
            classified.push_back(entity);
    }
    m_application.prefetchDocumentsFromStorage(classified);
    std::list<std::shared_ptr<EntityTableSelectedRanges>> ranges;
    for (const EntityInformation& entity : classified) {
        // An entity that does not read as a range is left out, so callers can dereference each
        // pointer of the result.
        if (std::shared_ptr<EntityTableSelectedRanges> range = EntityAPI::read<EntityTableSelectedRanges>(entity))
            ranges.push_back(std::move(range));
    }
    return ranges;
}

// Example: after a selection of ranges 5 and 7, selecting 7 and 9 paints 9 alone and keeps 7 and
// 9. Range 5 then counts as new when it is selected again.
void RangeSelectionVisualisationHandler::selectRange(const UIDList& selectedEntities)
{
    std::list<EntityInformation> selected;
    ModelServiceAPI::getSelectedEntityInformation(selected);
    const auto ranges = getSelectedRangeEntities(selectedEntities);

    std::list<std::shared_ptr<EntityTableSelectedRanges>> fresh;
    for (const auto& range : ranges) {
        if (std::ranges::find(m_previousRangeIDs, range->getEntityID()) == m_previousRangeIDs.end())
            fresh.push_back(range);
    }
    // The IDs are replaced before the early return below, so that ranges which left the selection
    // are forgotten even when nothing is painted. If reading the ranges throws, this point is not
    // reached and the old IDs stay.
    m_previousRangeIDs.clear();
    for (const auto& range : ranges)
        m_previousRangeIDs.push_back(range->getEntityID());

    // Built from all selected ranges, not just the new ones, so that a table's setup request also
    // names the ranges that were selected before. Each table in byTable therefore has an entry
    // here.
    std::map<std::string, UIDList> visualising;
    for (const auto& range : ranges) {
        UIDList& ids = visualising[range->getTableName()];
        ids.push_back(range->getEntityID());
        for (const EntityInformation& entity : selected) {
            // A table that is itself selected joins the IDs of its ranges, matched by name.
            // Several ranges of one table walk the same selection, and the search in ids keeps the
            // table from being added once per range.
            if (entity.getEntityName() != range->getName() && entity.getEntityName() == range->getTableName() &&
                std::ranges::find(ids, entity.getEntityID()) == ids.end())
                ids.push_back(entity.getEntityID());
        }
    }
    if (fresh.empty())
        return;

    // The window is held for model changes only while ranges are painted: a lock on every change of the selection would
    // grey out the editors and the tree for a moment each time, and swallow the clicks that fall into it.
    const UILockWrapper lock(m_application.getUiComponent(), LockType::ModelWrite);
    // Table name, then kind, then ranges: two new series ranges and one quantity range of the same
    // table lead to one setup request and two colour requests.
    std::map<std::string, std::map<int, std::list<TableRange>>> byTable;
    for (const auto& range : fresh) {
        byTable[range->getTableName()][kindOf(range->getName())].push_back(
            TableIndexSchemata::userRangeToSelectionRange(range->getSelectedRange()));
    }
    for (const auto& [table, kinds] : byTable) {
        // A table that cannot be opened costs only its own ranges; the loop goes on with the next
        // table.
        if (!requestTable(table, visualising[table])) {
            LogDispatcher::instance().dispatchUserLog("Selection has a not existing table listed.",
                                                      "RangeSelectionVisualisationHandler::selectRange", ERROR_LOG);
            continue;
        }
        for (const auto& [kind, tableRanges] : kinds)
            setSelectionBackground(true, table, colourOf(kind), tableRanges);
    }
}

// Returns false, with nothing sent, when no entity has this name, when the entity cannot be shown
// as a table, or when there is no UI component.
bool RangeSelectionVisualisationHandler::requestTable(const std::string& tableName,
                                                      const UIDList& visualisingEntities) const
{
    EntityInformation information;
    if (!ModelServiceAPI::getEntityInformation(tableName, information))
        return false;
    std::unique_ptr<EntityBase> entity = EntityAPI::readEntityFromEntityIDandVersion(information);
    // The cast pointer refers into the object that entity owns, so entity has to live until the
    // table configuration has been taken. A null entity gives a null table and is caught by the
    // check below.
    auto* const table = dynamic_cast<IVisualisationTable*>(entity.get());
    components::UiComponent* const ui = m_application.getUiComponent();
    if (!table || !ui)
        return false;

    VisualisationCfg visualisation;
    visualisation.setAsActiveView(true);
    visualisation.setOverrideViewerContent(false);
    visualisation.setLoadNextChunkOnly(false);
    visualisation.setVisualisingEntities(visualisingEntities);
    JsonDocument request;
    // The table view belongs to the model service, which saves it.
    request.getWriter().addMembersOf(BasicServiceInformation("Model"));
    request.add(keys::Action, "UI.Table.Setup")
        .add("Visualization.Config", visualisation)
        .add("KeepCurrentEntitySelection", true)
        .add(keys::ui::Config, table->getTableConfig(true));
    ui->sendMessage(request);
    return true;
}

// Names this service as the sender, unlike the setup request, which carries the model service's
// information. Without a UI component the call does nothing.
void RangeSelectionVisualisationHandler::setSelectionBackground(bool clearSelection, const std::string& tableName,
                                                                const Color& colour,
                                                                const std::list<TableRange>& ranges) const
{
    components::UiComponent* const ui = m_application.getUiComponent();
    if (!ui)
        return;
    JsonDocument request;
    request.add(keys::Action, "UI.Table.SetCurrentSelectionBackground")
        .add(keys::ui::Name, tableName)
        .add(keys::ui::SenderUrl, m_application.getServiceURL())
        .add("ClearSelection", clearSelection)
        .add("Color", colour)
        .add("Ranges", std::vector<TableRange>(ranges.begin(), ranges.end()));
    ui->sendMessage(request);
}

} // namespace bv::datasetImport
