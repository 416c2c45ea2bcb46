/*
 * Turns a table selection into stored range entities in two steps. markSelectionForStorage notes
 * the table's ID and version, picks or prepares the categorisations that are to receive the ranges
 * and asks the client for the selected cells. storeSelectionRanges then takes the ranges, proposes
 * a data type from the cell texts and stores one range entity for each target and range. Between
 * the steps the state lives in members, so the second does nothing without a table noted by the
 * first. New categorisations wait in memory until the ranges arrive. Locking a series takes it out
 * of the targets of later selections.
 */
#include "DatasetImportService/Classification/DataCategorizationHandler.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Text/EntityName.h"
#include "BVCore/Text/StringToNumericCheck.h"
#include "BVCore/Variable/StringToVariableConverter.h"
#include "BVGui/Tables/TableIndexSchemata.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/DataImport/EntityTableSelectedRanges.h"
#include "BVModelEntities/Entity/SharedNames.h"
#include "BVModelEntities/Interfaces/IVisualisationTable.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Time/DateTime.h"

#include <set>
#include <stdexcept>

namespace bv::datasetImport {

namespace {

using HeaderMode = TableCfg::TableHeaderMode;

// These names end up in stored entity names. TabledataToResultdataHandler finds the selections by
// the same folder name and sorts them by the same set names, so both files must change together.
constexpr char classificationFolder[] = "Table Content Classification";
constexpr char seriesBase[] = "Series Metadata";
constexpr char parameterSet[] = "Parameterset";
constexpr char quantitySet[] = "Quantityset";
// Has to equal the type name stored with the entity, since it is compared with getEntityType() and
// used to list a folder by type.
constexpr char categorisationClass[] = "EntityParameterizedDataCategorization";
// The import takes an empty numeric cell as a value that was not measured, so the warning must not promise a 0.
constexpr char emptyFieldMessage[] =
    "Empty field detected. If a numerical value is selected, empty fields are imported as missing values, not as 0";
constexpr char textCellMessage[] =
    "String detected. A cast to numeric values must be selected manually, but a cast may fail.";
// The messages double as keys of the warnings map, so the positions of one kind of issue gather
// under a single message.
constexpr char thousandsMessage[] = "Thousands delimiter was found";
constexpr char unreadableMessage[] =
    "Number not read whole detected. Among numbers, such a cell leaves the range numeric, and the import refuses it "
    "until it is corrected, the table's \"Decimal point character\" is changed or the range's \"Datatype\" is set "
    "to \"string\".";

/// A column wholly of numbers under the other decimal sign is no column of texts, nor one of numbers as it stands.
std::string otherDecimalMessage(char decimal, char other)
{
    return std::string("Numbers with \"") + other + "\" as decimal point detected. Every cell of these columns is a " +
           "number with \"" + other + "\" as decimal point, which the table's \"Decimal point character\" \"" +
           decimal + "\" does not read: set it to \"" + other + "\", or the import refuses these cells.";
}

// One bit for each kind, so that the kinds met in many cells can be joined in one mask and the
// proposed type be chosen from it at the end.
enum CellType : unsigned { Int32 = 1, Int64 = 2, Float = 4, Double = 8, String = 16, Datetime = 32, Unreadable = 64 };

// Gives the row and column numbers the user sees, not the matrix indices. The text ends in a
// newline, and analyseCells relies on that when it inserts the cell's text before the last
// character.
std::string positionLine(uint32_t row, uint32_t column, HeaderMode mode)
{
    const TableRange user = TableIndexSchemata::matrixToUserRange(
        TableRange(static_cast<int>(row), static_cast<int>(column), static_cast<int>(row), static_cast<int>(column)),
        mode);
    return "row " + std::to_string(user.getBottomRow()) + " column " + std::to_string(user.getLeftColumn()) + "\n";
}

std::string columnLine(uint32_t column, HeaderMode mode)
{
    // Row 0 only completes the range; just the column number is read from the result.
    const auto index = static_cast<int>(column);
    return "column " +
           std::to_string(TableIndexSchemata::matrixToUserRange(TableRange(0, index, 0, index), mode).getLeftColumn()) +
           "\n";
}

// A cell whose value is not a text gives an empty string, which analyseCells then counts as an
// empty field.
std::string cellText(const Variable& value)
{
    return value.isConstCharPtr() ? value.getString() : std::string();
}

// Names a range after its header cell: with the header in the first row, the cell above its left
// column, otherwise the first cell of its top row. If the range spans several columns (or rows, in
// the second case), a header "Load" becomes "Load, ...". When the matrix has no such cell, the
// label starts out empty.
std::string labelOf(const GenericDataStructMatrix& matrix, const TableRange& range, HeaderMode mode)
{
    const bool headerInRow = mode == HeaderMode::FirstRow;
    const auto row = static_cast<uint32_t>(headerInRow ? 0 : range.getTopRow());
    const auto column = static_cast<uint32_t>(headerInRow ? range.getLeftColumn() : 0);
    std::string label = row < matrix.getNumberOfRows() && column < matrix.getNumberOfColumns()
                            ? cellText(matrix.getValue({row, column}))
                            : std::string();
    if (headerInRow ? range.getRightColumn() > range.getLeftColumn() : range.getBottomRow() > range.getTopRow())
        label += ", ...";
    // A "/" would put the range into a folder of its own. The backslash is stored as it stands.
    std::ranges::replace(label, '/', '\\');
    std::erase(label, '"');
    return label;
}

/// The folder, "/" and the base, numbered from 1 when taken; the result is taken from then on.
std::string uniqueName(const std::string& folder, const std::string& base, std::set<std::string>& taken)
{
    std::string candidate = folder + "/" + base;
    for (uint64_t number = 1; taken.contains(candidate); ++number)
        candidate = folder + "/" + base + "_" + std::to_string(number);
    // With "S/Load" and "S/Load_1" taken, the result is "S/Load_2". Entering it at once keeps two
    // equally labelled ranges of the same answer apart.
    taken.insert(candidate);
    return candidate;
}

} // namespace

// The background colour that the client is asked to give the selected cells; a kind without a
// colour of its own gets a default Color.
Color DataCategorizationHandler::colourOf(Category kind)
{
    switch (kind) {
    case Category::ResearchMetadata: return {88, 175, 233, 100};
    case Category::MeasurementSeriesMetadata: return {166, 88, 233, 100};
    case Category::Quantity: return {233, 185, 88, 100};
    case Category::Parameter: return {88, 233, 122, 100};
    default: return {};
    }
}

// Looks up the campaign classification and the script folder and keeps them for later presses.
// Having no campaign is an error, as new series are named below it. A missing script folder is
// tolerated: its ID stays -1 and is looked up again at the next press.
void DataCategorizationHandler::resolveKeptValues()
{
    if (m_campaignName.empty()) {
        const UIDList campaigns =
            ModelServiceAPI::getIDsOfFolderItemsOfType(classificationFolder, categorisationClass, false);
        EntityInformation campaign;
        if (campaigns.empty() || !ModelServiceAPI::getEntityInformation(campaigns.front(), campaign))
            throw std::runtime_error("The project has no campaign classification in \"" +
                                     std::string(classificationFolder) + "\".");
        m_campaignName = campaign.getEntityName();
    }
    if (m_scriptFolderID == UID(-1)) {
        EntityInformation scripts;
        if (ModelServiceAPI::getEntityInformation(sharedNames::PythonScriptsFolder, scripts))
            m_scriptFolderID = scripts.getEntityID();
    }
}

// The request to the client comes last because its answer works on the noted table, the targets
// and the pending categorisations, which must be in place by then. Exceptions end here as an error
// that is logged and shown, with false as the result.
bool DataCategorizationHandler::markSelectionForStorage(const std::list<EntityInformation>& selection, Category kind)
{
    try {
        resolveKeptValues();
        // Leftovers of an earlier press that was never answered would otherwise be stored along
        // with the new ranges.
        m_targetCategorisations.clear();
        m_pendingCategorisations.clear();
        // An empty selection gets this hint and then still fails the check for a single table
        // below.
        if (selection.empty() && m_ui)
            m_ui->displayMessage("No table selection detected.\n");

        m_application.prefetchDocumentsFromStorage(selection);
        std::list<std::unique_ptr<EntityBase>> tables;
        for (const EntityInformation& entity : selection) {
            std::unique_ptr<EntityBase> read = EntityAPI::readEntityFromEntityIDandVersion(entity);
            // Entities that are no tables are passed over, so one table selected together with
            // other items is accepted, while two tables are refused.
            if (dynamic_cast<IVisualisationTable*>(read.get()))
                tables.push_back(std::move(read));
        }
        if (tables.size() != 1)
            throw std::runtime_error("Data categorisation requires a single selected table.");
        const EntityBase& table = *tables.front();
        // The version is kept with the ID, so that the answer is applied to the table as it was at
        // the press, even if a newer version has been stored by then.
        m_tableEntityID = table.getEntityID();
        m_tableEntityVersion = table.getEntityStorageVersion();
        selectTargetCategorisations(kind);
        m_selectionColour = colourOf(kind);
        if (!table.getName().empty())
            requestSelectionRanges(table.getName());
        return true;
    } catch (const std::exception& failure) {
        const std::string text = "Failed to create table selection due to error: " + std::string(failure.what());
        LogDispatcher::instance().dispatchUserLog(text, "DataCategorizationHandler::markSelectionForStorage",
                                                  ERROR_LOG);
        if (m_ui)
            m_ui->displayMessage(text + "\n");
        return false;
    }
}

// Campaign metadata goes to the campaign itself. The other kinds go to each unlocked series, so
// with two unlocked series one selection is stored twice; when no series is unlocked, a new one is
// prepared.
void DataCategorizationHandler::selectTargetCategorisations(Category kind)
{
    if (kind == Category::ResearchMetadata) {
        m_targetCategorisations.insert(m_campaignName);
        return;
    }
    const std::list<std::string> allItems = ModelServiceAPI::getListOfFolderItems(classificationFolder, true);
    std::list<std::string> levelTwo;
    for (const std::string& item : allItems) {
        // Level 2 is the third component of a name, as in "Table Content Classification/Camp/Run".
        // Ranges directly below the campaign sit on the same level, so the entity type has to sort
        // them out afterwards.
        if (EntityName::getTopologyLevel(item) == 2)
            levelTwo.push_back(item);
    }
    std::list<std::string> unlocked;
    if (!levelTwo.empty()) {
        std::list<EntityInformation> information, categorisations;
        ModelServiceAPI::getEntityInformation(levelTwo, information);
        for (const EntityInformation& entity : information) {
            if (entity.getEntityType() == categorisationClass)
                categorisations.push_back(entity);
        }
        m_application.prefetchDocumentsFromStorage(categorisations);
        for (const EntityInformation& entity : categorisations) {
            const auto series = EntityAPI::read<EntityParameterizedDataCategorization>(entity);
            // A locked series takes no new ranges. If no unlocked one remains, the list stays
            // empty and a new series is begun below.
            if (series && !series->getIsLocked())
                unlocked.push_back(entity.getEntityName());
        }
    }
    if (!unlocked.empty()) {
        if (kind == Category::MeasurementSeriesMetadata)
            m_targetCategorisations.insert(unlocked.begin(), unlocked.end());
        else
            selectTargetSets(unlocked, allItems, kind);
        return;
    }
    const std::string series = createNumberedTopologyName(m_campaignName, seriesBase);
    if (kind == Category::MeasurementSeriesMetadata) {
        createCategorisation(series, kind, true);
        return;
    }
    // The new series is prepared as the parent of the set and is no target itself, so the ranges
    // land in the set alone.
    createCategorisation(series, Category::MeasurementSeriesMetadata, false);
    createCategorisation(series + "/" + (kind == Category::Parameter ? parameterSet : quantitySet), kind, true);
}

// Gives each unlocked series its own set of this kind; a set that is not in the folder listing yet
// is prepared first.
void DataCategorizationHandler::selectTargetSets(const std::list<std::string>& unlockedSeries,
                                                 const std::list<std::string>& allItems, Category kind)
{
    for (const std::string& series : unlockedSeries) {
        const std::string set = series + "/" + (kind == Category::Quantity ? quantitySet : parameterSet);
        if (std::ranges::find(allItems, set) == allItems.end())
            createCategorisation(set, kind, true);
        // A set just prepared is already a target. The targets are a std::set, so the second
        // insert changes nothing.
        m_targetCategorisations.insert(set);
    }
}

// Prepares the categorisation in memory only. It is written by storeSelectionRanges, so a press
// that is never answered leaves no empty categorisation in the project.
void DataCategorizationHandler::createCategorisation(const std::string& name, Category kind, bool target)
{
    if (!m_model)
        throw std::runtime_error("The model service is not connected.");
    auto categorisation =
        std::make_shared<EntityParameterizedDataCategorization>(m_model->createEntityUID(), nullptr, nullptr, nullptr);
    categorisation->CreateProperties(kind);
    categorisation->setName(name);
    categorisation->setTreeItemEditable(true);
    categorisation->registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application.getServiceName());
    m_pendingCategorisations.push_back(std::move(categorisation));
    if (target)
        m_targetCategorisations.insert(name);
}

// Asks the client to colour the current selection of this table and to send its ranges back to
// this service under the given callback action. A missing client throws, which
// markSelectionForStorage turns into its error result.
void DataCategorizationHandler::requestSelectionRanges(const std::string& tableName) const
{
    if (!m_ui)
        throw std::runtime_error("The desktop client is not connected.");
    JsonDocument request;
    request.add(keys::Action, "UI.Table.SetCurrentSelectionBackground")
        .add(keys::ui::Name, tableName)
        .add("RequestCallback", true)
        .add(keys::ui::SenderUrl, m_application.getServiceURL())
        .add(keys::ui::CallbackAction, "CreateSelectedRangeEntity")
        .add("Color", m_selectionColour);
    m_ui->sendMessage(request);
}

// The warning log, the range entities and the pending categorisations are collected in one state,
// so the model receives them as a single change.
void DataCategorizationHandler::storeSelectionRanges(const std::list<TableRange>& ranges)
{
    if (ranges.empty())
        return;
    const UID tableID = m_tableEntityID, tableVersion = m_tableEntityVersion;
    // The noted table serves one answer: a second one without a new press finds -1 and stores
    // nothing. An answer without ranges returns before this and leaves the table noted.
    m_tableEntityID = m_tableEntityVersion = UID(-1);
    if (tableID == UID(-1))
        return;
    std::unique_ptr<EntityBase> entity = EntityAPI::readEntityFromEntityIDandVersion(tableID, tableVersion);
    auto* const table = dynamic_cast<IVisualisationTable*>(entity.get());
    if (!table)
        return;
    if (!m_model)
        throw std::runtime_error("The model service is not connected.");
    const HeaderMode mode = table->getHeaderMode();

    // Has the same order and length as ranges, because the storing loop advances matrixRange in
    // step with them.
    std::list<TableRange> matrixRanges;
    for (const TableRange& range : ranges)
        matrixRanges.push_back(TableIndexSchemata::selectionRangeToMatrixRange(range, mode));
    NewModelStateInfo state;
    Warnings warnings;
    // One type is proposed for all ranges of the answer: numbers in one range and words in another
    // make both "string".
    const std::string dataType = analyseCells(*table, matrixRanges, warnings, mode);
    logWarnings(warnings, state);
    const GenericDataStructMatrix matrix = table->getTable();
    const auto rowCount = static_cast<int>(matrix.getNumberOfRows());
    const auto columnCount = static_cast<int>(matrix.getNumberOfColumns());

    // The first script found is preset for each range; without one the name stays empty and the ID
    // -1.
    std::string scriptName;
    UID scriptID = UID(-1);
    std::list<EntityInformation> scripts;
    if (ModelServiceAPI::getEntityInformation(ModelServiceAPI::getListOfFolderItems(sharedNames::PythonScriptsFolder),
                                              scripts) &&
        !scripts.empty()) {
        scriptName = scripts.front().getEntityName();
        scriptID = scripts.front().getEntityID();
    }

    for (const std::string& target : m_targetCategorisations) {
        // One folder request per target, however many ranges the callback brings.
        const std::list<std::string> items = ModelServiceAPI::getListOfFolderItems(target, false);
        // Starting from the stored names keeps a new range from taking the name of an item already
        // below the target.
        std::set<std::string> taken(items.begin(), items.end());
        auto matrixRange = matrixRanges.begin();
        for (const TableRange& range : ranges) {
            EntityTableSelectedRanges selection(m_model->createEntityUID(), nullptr, nullptr, nullptr);
            selection.createProperties(sharedNames::PythonScriptsFolder, m_scriptFolderID, scriptName, scriptID,
                                       dataType);
            selection.setTableProperties(entity->getName(), tableID, TableCfg::toString(mode));
            selection.setRange(TableIndexSchemata::selectionRangeToUserRange(range));
            // Both bounds are part of the range, hence the + 1. A header row is not counted as
            // data: with a header in the first row of an 11-row table, 10 selected rows are an
            // entire column; otherwise it takes 11.
            const int rows = range.getBottomRow() - range.getTopRow() + 1;
            const int columns = range.getRightColumn() - range.getLeftColumn() + 1;
            selection.setSelectEntireColumn(rows == (mode == HeaderMode::FirstRow ? rowCount - 1 : rowCount));
            selection.setSelectEntireRow(columns == (mode == HeaderMode::FirstColumn ? columnCount - 1 : columnCount));
            selection.setName(uniqueName(target, labelOf(matrix, *matrixRange++, mode), taken));
            selection.setTreeItemEditable(true);
            selection.registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application.getServiceName());
            selection.storeToDataBase();
            state.addTopologyEntity(selection, false);
        }
    }
    // Categorisations prepared by the press are written only now, when there are ranges to put
    // below them.
    for (const auto& categorisation : m_pendingCategorisations) {
        categorisation->storeToDataBase();
        state.addTopologyEntity(*categorisation, false);
    }
    m_pendingCategorisations.clear();
    ModelServiceAPI::addEntitiesToModel(state, "added new table selection range", true, true, true);
}

// Only series categorisations whose lock differs from the wanted one are stored. A selection that
// is already in that state writes nothing and makes no change in the model.
void DataCategorizationHandler::setCategorisationLock(const std::list<EntityInformation>& selection, bool lock)
{
    const std::string comment = lock ? "Locked categorisation entities" : "Unlocked categorisation entities";
    std::list<EntityInformation> categorisations;
    for (const EntityInformation& entity : selection) {
        if (entity.getEntityType() == categorisationClass)
            categorisations.push_back(entity);
    }
    m_application.prefetchDocumentsFromStorage(categorisations);
    NewModelStateInfo state;
    for (const EntityInformation& entity : categorisations) {
        const auto categorisation = EntityAPI::read<EntityParameterizedDataCategorization>(entity);
        if (!categorisation || categorisation->GetSelectedDataCategorie() != Category::MeasurementSeriesMetadata ||
            categorisation->getIsLocked() == lock)
            continue;
        categorisation->setLock(lock);
        categorisation->storeToDataBase();
        state.addTopologyEntity(*categorisation, false);
    }
    if (!state.getTopologyEntityIDs().empty())
        ModelServiceAPI::updateTopologyEntities(state, comment, true, false);
}

// Gives up a press before its ranges are stored. The pending categorisations exist only in memory,
// so nothing has to be removed from the database.
void DataCategorizationHandler::resetPendingClassification()
{
    m_targetCategorisations.clear();
    m_pendingCategorisations.clear();
}

// Reads each filled cell under the table's decimal sign to find its kind and, unless it is a date,
// also under the other sign, to tell a wrong table setting from single mistyped cells. The kinds
// add up in one mask over all ranges, and the mask decides, not the majority: one "abc" among a
// thousand numbers gives "string".
std::string DataCategorizationHandler::analyseCells(IVisualisationTable& table, const std::list<TableRange>& ranges,
                                                    Warnings& warnings, HeaderMode mode)
{
    const char decimal = table.getDecimalDelimiter();
    // Whichever of the two signs is not the decimal one counts as the grouping sign, and is later
    // tried as the decimal sign.
    const char thousands = decimal == '.' ? ',' : '.';
    const GenericDataStructMatrix matrix = table.getTable();
    bool allDatetime = true, anyFilled = false;
    unsigned found = 0;
    // Whether every cell that is no date reads as a number with the other decimal sign, and as which types.
    bool allOtherNumbers = true;
    unsigned foundOther = 0;
    std::set<uint32_t> unreadableColumns;
    for (const TableRange& range : ranges) {
        // Negative starts are raised to 0 before the casts to unsigned, where -1 would become a
        // huge index. Cells past the matrix are skipped and do not count as empty fields.
        for (int row = std::max(range.getTopRow(), 0); row <= range.getBottomRow(); ++row) {
            for (int column = std::max(range.getLeftColumn(), 0); column <= range.getRightColumn(); ++column) {
                const auto r = static_cast<uint32_t>(row), c = static_cast<uint32_t>(column);
                if (r >= matrix.getNumberOfRows() || c >= matrix.getNumberOfColumns())
                    continue;
                const std::string text = cellText(matrix.getValue({r, c}));
                // An empty cell is reported but sets no kind, so a numeric column with gaps stays
                // numeric.
                if (text.empty()) {
                    warnings[emptyFieldMessage] += positionLine(r, c, mode);
                    continue;
                }
                anyFilled = true;
                const bool isDate = DateTime::detectDateTimeFormat(text).has_value();
                allDatetime = allDatetime && isDate;
                // After normalising, the decimal separator is a point, whatever the table writes.
                std::string copy = text;
                const bool grouped = StringToVariableConverter::normaliseNumericString(copy, decimal);
                // What does not pass as a number stays a text, and isConstCharPtr() is the test
                // for that in the lines below.
                const Variable value = grouped ? StringToVariableConverter()(copy, '.') : Variable(text);
                if (!value.isConstCharPtr() && text.find(thousands) != std::string::npos &&
                    !warnings.contains(thousandsMessage)) {
                    warnings[thousandsMessage] = std::string("Make sure that the decimal character is not: \"") +
                                                 thousands +
                                                 "\". String to numeric value cast may lead to unwanted results.\n";
                }
                // A number typed in a hurry ("2,5" beside decimal points, "5V", "1e400") is meant as a number: it
                // leaves the column one of numbers, and the import refuses the cell by its position.
                const bool unreadable =
                    value.isConstCharPtr() && !isDate && StringToNumericCheck::beginsLikeNumber(text);
                // The last three exclude each other: a date is neither String nor Unreadable, and
                // a text that begins like a number is Unreadable instead of String, so it does not
                // turn the range into texts by itself.
                const std::pair<bool, CellType> kinds[] = {{value.isInt32(), Int32},
                                                           {value.isInt64(), Int64},
                                                           {value.isFloat(), Float},
                                                           {value.isDouble(), Double},
                                                           {value.isConstCharPtr() && !isDate && !unreadable, String},
                                                           {isDate, Datetime},
                                                           {unreadable, Unreadable}};
                unsigned flags = 0;
                for (const auto& [holds, kind] : kinds)
                    flags |= holds ? unsigned{kind} : 0u;
                found |= flags;
                if (flags & String)
                    warnings[textCellMessage] += positionLine(r, c, mode);
                if (!isDate) {
                    // The original text is read anew with the other sign as decimal point. A text
                    // that is still no number falls through to Double, which has no effect,
                    // because foundOther counts only while allOtherNumbers holds.
                    const Variable other = StringToVariableConverter()(text, thousands);
                    allOtherNumbers = allOtherNumbers && !other.isConstCharPtr();
                    foundOther |= other.isInt32() ? Int32 : other.isInt64() ? Int64 : other.isFloat() ? Float : Double;
                }
                if (unreadable) {
                    unreadableColumns.insert(c);
                    std::string line = positionLine(r, c, mode);
                    // Goes in before the closing newline, which gives a line such as: row 3 column
                    // 2: "5V".
                    line.insert(line.size() - 1, ": \"" + text + "\"");
                    warnings[unreadableMessage] += line;
                }
            }
        }
    }
    // One filled cell that is no date is enough to rule out "datetime". Without anyFilled, a range
    // of empty cells would pass as dates.
    if (anyFilled && allDatetime)
        return "datetime";
    // "1,5" and "2,25" beside a decimal point were proposed as texts and then stored so. They stay a range of
    // numbers, which the import refuses by cell until the decimal point is set as the table writes it.
    if ((found & Unreadable) && allOtherNumbers) {
        std::string& columns = warnings[otherDecimalMessage(decimal, thousands)];
        for (const uint32_t column : unreadableColumns)
            columns += columnLine(column, mode);
        // Unreadable has no entry in the order below, so without these bits a range of such cells
        // alone would fall to the final "string".
        found |= foundOther;
    }
    // The widest kind comes first, so the first hit can hold the others: Int32 with Double gives
    // "double". Int32 with Unreadable gives "int32", as Unreadable is not listed.
    constexpr std::pair<unsigned, const char*> order[] = {
        {String, "string"}, {Double, "double"}, {Float, "float"}, {Int64, "int64"}, {Int32, "int32"}};
    for (const auto& [flag, name] : order) {
        if (found & flag)
            return name;
    }
    // Reached, for example, by a range without a filled cell or by a lone "5V", which reads as a
    // number under neither sign.
    return "string";
}

// Stores the warnings as a text entity and enters it in the caller's state, so that it reaches the
// model together with the ranges. The messages appear in the map's alphabetical order, not in that
// of the cells.
void DataCategorizationHandler::logWarnings(const Warnings& warnings, NewModelStateInfo& state) const
{
    if (warnings.empty())
        return;
    if (!m_model)
        throw std::runtime_error("The model service is not connected.");
    std::string text;
    for (const auto& [message, detail] : warnings)
        text += message + "\n" + detail + "\n";
    EntityResultText log(m_model->createEntityUID(), nullptr, nullptr, nullptr);
    log.registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application.getServiceName());
    log.createProperties();
    log.setText(text);
    log.setName(std::string(classificationFolder) + "/Table cells analysation log");
    log.storeToDataBase();
    // The text is kept in a data entity of its own, which has to be entered in the state beside
    // the log itself.
    state.addDataEntity(log.getEntityID(), log.getTextDataStorageId(), log.getTextDataStorageVersion());
    state.addTopologyEntity(log, false);
    LogDispatcher::instance().dispatchUserLog("While analysing the table selection classifications, certain issues "
                                              "were detected. Details are listed in the file: \"Table cells "
                                              "analysation log\"",
                                              "DataCategorizationHandler::logWarnings", WARNING_LOG);
}

} // namespace bv::datasetImport
