/*
 * Adds series to a project's results and takes the points of a series that fails out again. First
 * the metadata is built: parameters and quantities share the UID of an equal record or get a new
 * one, and the series joins the campaign and the pending list. Points are then accepted for
 * pending series only, after a record of the series is left in the project's collection. Storing
 * the entities ends the pending state, while an error or the destructor before that deletes the
 * points. A separate clean-up uses the records to settle what an interrupted process left.
 */
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"

#include "BVCore/Logging/Log.h"
#include "BVDataStorage/DataLake/DataLakeHelper.h"
#include "BVModelAPI/EntityReplacement.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Metadata/EntityMetadataSeries.h"
#include "BVModelEntities/Metadata/MetadataEntityInterface.h"
#include "BVResultDataAccess/Storage/QuantityContainerSerialiser.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Model/ModelComponent.h"

#include <stdexcept>

namespace {

/// The record of a series whose points are being written, in the project's own collection.
constexpr char pendingSeriesType[] = "PendingResultSeries";
constexpr char schemaTypeKey[] = "SchemaType";
constexpr char seriesIndexKey[] = "SeriesIndex";

/// {"$in": [the indices]}
bv::bson::Document anyOf(const std::set<uint64_t>& indices)
{
    bv::bson::ArrayBuilder values;
    for (const uint64_t index : indices)
        values.append(index);
    return bv::bson::document("$in", values);
}

/// From both partitions, the transformed copies too.
void removePoints(const std::string& collectionName, const std::set<uint64_t>& seriesIndices)
{
    // Results and transformed copies carry the same series field, so one filter serves both
    // partitions.
    const bv::bson::Document filter = bv::bson::document(MetadataSeries::getFieldName(), anyOf(seriesIndices));
    for (const std::string& ending :
         {DataLakeHelper::getResultCollectionEnding(), DataLakeHelper::getTransformedCollectionEnding()})
        DataStorageAPI::DataLakeAPI(collectionName, ending).getCollection().deleteMany(filter);
}

void forgetPending(const std::string& collectionName, const std::set<uint64_t>& seriesIndices)
{
    // The type has to be part of the filter: the series entities lie in the same collection under
    // the same index key and would be deleted as well.
    DataStorageAPI::DataLakeAPI(collectionName, "")
        .getCollection()
        .deleteMany(bv::bson::document(schemaTypeKey, pendingSeriesType, seriesIndexKey, anyOf(seriesIndices)));
}

std::string getNumberedLabel(const std::string& name, int number)
{
    // Gives "Gain", "Gain_1", "Gain_2" and so on.
    return number == 0 ? name : name + "_" + std::to_string(number);
}

/// The label for a parameter or quantity, and the equal record that has it already, if there is one. Of the campaign's
/// records, only the one whose label is the name itself is shared.
template <class Record>
std::pair<std::string, const Record*> chooseLabel(const Record& record, const std::string& name,
                                                  const std::map<std::string, Record*>& ofCampaign,
                                                  const std::map<std::string, const Record*>& ofSeries)
{
    // If the campaign has a different "Gain" and this series a different "Gain_1", both numbers
    // are passed over and "Gain_2" is returned as free. Were the "Gain_1" of this series equal, it
    // would be returned with its record. Both maps are finite, so the search ends at a free label
    // at the latest.
    for (int number = 0;; ++number) {
        const std::string label = getNumberedLabel(name, number);
        if (const auto stored = ofCampaign.find(label); stored != ofCampaign.end()) {
            if (number == 0 && *stored->second == record)
                return {label, stored->second};
        } else if (const auto added = ofSeries.find(label); added == ofSeries.end()) {
            return {label, nullptr};
        } else if (*added->second == record) {
            return {label, added->second};
        }
    }
}

} // namespace

ResultCollectionExtender::ResultCollectionExtender(const std::string& collectionName,
                                                   bv::components::ModelComponent& model)
    : ResultCollectionMetadataAccess(collectionName, &model, false)
{}

ResultCollectionExtender::ResultCollectionExtender(bv::ApplicationBase* application)
    : ResultCollectionMetadataAccess(application->getCollectionName(), application->getModelComponent(), false)
{}

ResultCollectionExtender::ResultCollectionExtender(MetadataCampaign campaign, std::string collectionName)
    : ResultCollectionMetadataAccess(std::move(campaign), std::move(collectionName))
{}

// After a successful store the set of written series is empty and nothing is deleted.
// discardPoints() lets no exception out, which a destructor could not pass on.
ResultCollectionExtender::~ResultCollectionExtender()
{
    // The caller failed, or stopped, before the series reached the model: its points are no result.
    discardPoints(m_writtenSeries);
}

void ResultCollectionExtender::checkStorable(const std::list<DatasetDescription>& datasets)
{
    for (const DatasetDescription& dataset : datasets)
        QuantityContainerSerialiser::checkStorable(dataset);
}

// Every recorded series is looked up among the stored entities: with an entity it keeps its
// points, without one it loses them. Pending series 4, 5 and 6 with an entity for 5 alone give a
// result of 2. A series that is still being written looks just like an abandoned one, so no writer
// may be at work on the project meanwhile.
size_t ResultCollectionExtender::removePointsOfUnstoredSeries(const std::string& collectionName)
{
    const bv::mongo::Collection project = DataStorageAPI::DataLakeAPI(collectionName, "").getCollection();
    std::set<uint64_t> pending;
    for (const bv::bson::Document& record : project.find(bv::bson::document(schemaTypeKey, pendingSeriesType)))
        pending.insert(record[seriesIndexKey].getUInt64());
    if (pending.empty())
        return 0;

    // Entities that reached no version are gone by now, so a series entity that is left belongs to a version.
    std::set<uint64_t> unstored = pending;
    const bv::bson::Document stored =
        bv::bson::document(schemaTypeKey, EntityMetadataSeries::className(), seriesIndexKey, anyOf(pending));
    for (const bv::bson::Document& series : project.find(stored, {.projection = bv::bson::document(seriesIndexKey, 1)}))
        unstored.erase(series[seriesIndexKey].getUInt64());
    if (!unstored.empty())
        removePoints(collectionName, unstored);
    // The records go last, those of stored series too. If the removal of points throws, they are
    // still there for the next attempt.
    forgetPending(collectionName, pending);
    return unstored.size();
}

void ResultCollectionExtender::replaceSeries(const std::string& label)
{
    MetadataCampaign& campaign = getMetadataCampaign();
    // Compares addresses, since the pending list points at the campaign's own series. A pending
    // series is kept even if it has the label, because it is not the stored one that is to be
    // replaced.
    const auto isPending = [&](const MetadataSeries& series) {
        return std::ranges::find(m_pendingSeries, &series) != m_pendingSeries.end();
    };
    std::list<MetadataSeries> kept;
    bool found = false;
    for (const MetadataSeries& series : campaign.getSeriesMetadata()) {
        if (series.getLabel() == label && !isPending(series))
            found = true;
        else
            kept.push_back(series);
    }
    // An unknown label changes nothing and is not noted for replacement either.
    if (!found)
        return;
    // The model is not touched yet; storeCampaignChanges() passes the noted labels on together
    // with the new series.
    m_replacedLabels.insert(label);

    // The campaign is built again without it, as it is read from a model that no longer has it.
    std::vector<uint64_t> pending;
    // The indices are saved because the pointers cannot be relied on once the campaign is reset.
    // Afterwards each series is looked up again by its index.
    for (const MetadataSeries* series : m_pendingSeries)
        pending.push_back(series->getSeriesIndex());
    campaign.reset();
    for (MetadataSeries& series : kept)
        campaign.addSeriesMetadata(std::move(series));
    campaign.updateMetadataOverview();
    m_pendingSeries.clear();
    for (const uint64_t index : pending)
        m_pendingSeries.push_back(findMetadataSeries(index));
}

uint64_t ResultCollectionExtender::buildSeriesMetadata(std::list<DatasetDescription>& datasets,
                                                       const std::string& seriesName,
                                                       const bv::JsonDocument& seriesMetadata)
{
    // A series is stored whole or not at all, so every dataset is checked before anything is written.
    if (datasets.empty())
        throw std::runtime_error("The series " + seriesName + " has no results");
    checkStorable(datasets);
    m_logger.log("Creating new series with " + std::to_string(datasets.size()) + " datasets.");
    // Both collections span all datasets of the series, so an equal parameter in two datasets gets
    // one UID. They point at records inside the datasets, which therefore have to stay in place
    // during the loop.
    NewRecords<MetadataParameter> newParameters;
    NewRecords<MetadataQuantity> newQuantities;
    int number = 0;
    for (DatasetDescription& dataset : datasets) {
        m_logger.log("Dataset " + std::to_string(++number));
        // The inner call comes first because the quantity stores the UIDs of the parameters it
        // depends on.
        addCampaignContextDataToQuantities(dataset, addCampaignContextDataToParameters(dataset, newParameters),
                                           newQuantities);
    }
    // The index returned is the one that processDataPoints() expects.
    return createNewSeries(datasets, seriesName, seriesMetadata);
}

void ResultCollectionExtender::processDataPoints(const DatasetDescription* dataset, uint64_t seriesIndex)
{
    // Points written for a series that is already in the model would change a stored result.
    if (std::ranges::none_of(m_pendingSeries,
                             [=](const auto* series) { return series->getSeriesIndex() == seriesIndex; }))
        throw std::logic_error("Points are written only for a series that is not stored yet.");
    // A series of several datasets is recorded once, before its first points.
    if (!m_writtenSeries.contains(seriesIndex)) {
        // The record precedes the points so that, if the process ends in between,
        // removePointsOfUnstoredSeries() can find them. In the other order there could be points
        // that no record leads to.
        recordPending(seriesIndex);
        m_writtenSeries.insert(seriesIndex);
    }
    try {
        QuantityContainerSerialiser(getCollectionName(), m_logger, *dataset, seriesIndex).storeDataPoints();
    } catch (...) {
        // One failed dataset gives up the whole series, including the points of its earlier
        // datasets. The caller still gets the original error.
        removeSeries(seriesIndex);
        throw;
    }
}

bool ResultCollectionExtender::removeSeries(uint64_t seriesIndex)
{
    // An index that is not pending, such as that of a series already stored, is left alone and
    // reported as false.
    if (!m_pendingSeries.remove_if([=](const auto* series) { return series->getSeriesIndex() == seriesIndex; }))
        return false;
    getMetadataCampaign().updateMetadataOverview();
    // The database is asked to delete only if processDataPoints() was reached for this series.
    if (m_writtenSeries.erase(seriesIndex))
        discardPoints({seriesIndex});
    return true;
}

bv::NewModelStateInfo ResultCollectionExtender::storeCampaignChanges(const bv::NewModelStateInfo& shownWith,
                                                                     const std::list<std::string>& replacedEntities)
{
    // Without new series, replaced labels or entities to show, no new version is made.
    if (m_pendingSeries.empty() && m_replacedLabels.empty() && !shownWith.hasEntities())
        return {};

    bv::NewModelStateInfo stored;
    try {
        // The entities are written first, and a version takes them up only in the call below. An
        // error in either step leads to the same clean-up.
        stored = storePendingEntities();
        // The series replaced here and the entities named by the caller give way in one step, so
        // no version has just half of the change.
        bv::ModelServiceAPI::Names replaced(m_replacedLabels.begin(), m_replacedLabels.end());
        replaced.insert(replaced.end(), replacedEntities.begin(), replacedEntities.end());
        // The curves look their series up while the model reads them, so the series go first.
        if (!bv::addEntitiesInPlaceOf(replaced, {stored, shownWith}, "Updated result data collection", true,
                                      m_saveModel))
            throw std::runtime_error("The model service did not take the new series.");
    } catch (...) {
        // The entities that were written reach no version, and the project drops them when it is opened again.
        while (!m_pendingSeries.empty())
            removeSeries(m_pendingSeries.front()->getSeriesIndex());
        throw;
    }
    // Reached only once the model has taken the series. From here on the destructor leaves their
    // points alone.
    forgetPendingSeries();
    return stored;
}

// Writes the entities of the pending series and returns them without calling
// addEntitiesInPlaceOf(), which is left to the caller. The series no longer count as pending
// afterwards, so this object does not take their points back if the caller fails later.
bv::NewModelStateInfo ResultCollectionExtender::storeSeriesEntities()
{
    bv::NewModelStateInfo stored;
    try {
        stored = storePendingEntities();
    } catch (...) {
        // Each pass takes the front series off the list, so the loop ends. A loop with an iterator
        // would stand on a node that removeSeries() has erased.
        while (!m_pendingSeries.empty())
            removeSeries(m_pendingSeries.front()->getSeriesIndex());
        throw;
    }
    forgetPendingSeries();
    return stored;
}

bv::NewModelStateInfo ResultCollectionExtender::storePendingEntities() const
{
    // An empty state tells the caller that there were no series to write.
    if (m_pendingSeries.empty())
        return {};
    MetadataEntityInterface entities;
    entities.setCallbackData(*this);
    return entities.storeCampaign(m_pendingSeries, m_saveModel);
}

void ResultCollectionExtender::forgetPendingSeries()
{
    // Only the memory of this object is cleared. The records in the project's collection stay
    // until removePointsOfUnstoredSeries() finds the entities that belong to them.
    m_pendingSeries.clear();
    m_writtenSeries.clear();
    m_replacedLabels.clear();
}

void ResultCollectionExtender::discardPoints(const std::set<uint64_t>& seriesIndices) noexcept
{
    if (seriesIndices.empty())
        return;
    try {
        // Points before records: if the first deletion fails, the record remains and the later
        // clean-up can try again.
        removePoints(getCollectionName(), seriesIndices);
        forgetPending(getCollectionName(), seriesIndices);
        BV_LOG_DETAILED("Removed the points of " + std::to_string(seriesIndices.size()) +
                        " series that were not stored");
    } catch (const std::exception& error) {
        // The error is logged and goes no further, as this runs in the destructor and while other
        // errors are handled, which it must not hide.
        BV_LOG_ERROR("The points written for a series that was not stored could not be removed: " +
                     std::string(error.what()));
    } catch (...) {
        BV_LOG_ERROR("The points written for a series that was not stored could not be removed.");
    }
}

void ResultCollectionExtender::recordPending(uint64_t seriesIndex) const
{
    // The type and the index are all that the clean-up needs to find the series again.
    DataStorageAPI::DataLakeAPI(getCollectionName(), "")
        .getCollection()
        .insertOne(bv::bson::document(schemaTypeKey, pendingSeriesType, seriesIndexKey, seriesIndex));
}

uint64_t ResultCollectionExtender::getMemSize() const
{
    // A node of the list is counted as two links and the stored pointer, 24 bytes with 64-bit
    // pointers, so three pending series add 72.
    constexpr uint64_t perListNode = 3 * sizeof(void*);
    return sizeof(*this) + m_pendingSeries.size() * perListNode + m_logger.getMemSize();
}

bool ResultCollectionExtender::parameterIsCorrectlySet(const MetadataParameter& parameter)
{
    // A UID of 0 marks a parameter that has not received one yet.
    return !parameter.parameterLabel.empty() && !parameter.parameterName.empty() && !parameter.typeName.empty() &&
           parameter.parameterUID != 0;
}

bool ResultCollectionExtender::quantityIsCorrectlySet(const MetadataQuantity& quantity)
{
    // A quantity that depends on no parameter does not pass, nor does one whose UID is still 0.
    return quantity.quantityUID != 0 && !quantity.dataDimensions.empty() && !quantity.dependingParameterIds.empty() &&
           !quantity.quantityLabel.empty() && !quantity.quantityName.empty();
}

uint64_t ResultCollectionExtender::createUID() const
{
    return getModelComponent().createEntityUID();
}

std::vector<uint64_t> ResultCollectionExtender::addCampaignContextDataToParameters(DatasetDescription& dataset,
                                                                                   NewRecords<MetadataParameter>& added)
{
    std::vector<uint64_t> uids;
    for (const auto& description : dataset.getParameters()) {
        MetadataParameter& parameter = description->getMetadataParameter();
        // A parameter that has a UID already keeps it along with its label, and only its UID is
        // passed on.
        if (parameter.parameterUID == 0) {
            const std::string& name = parameter.parameterName;
            const auto [label, equal] =
                chooseLabel(parameter, name, getMetadataCampaign().getMetadataParameterByLabel(), added);
            parameter.parameterLabel = label;
            // Points hold a parameter's value under its UID, so equal parameters that share one
            // also share the key in the documents of different series.
            parameter.parameterUID = equal ? equal->parameterUID : findNextFreeParameterIndex();
            if (!equal) {
                added[label] = &parameter;
                if (label != name)
                    m_logger.log("Parameter " + name + " stored as new parameter with label: " + label);
            }
        }
        // The order is that of the dataset's parameters, whether their UIDs are old, shared or
        // new.
        uids.push_back(parameter.parameterUID);
    }
    return uids;
}

void ResultCollectionExtender::addCampaignContextDataToQuantities(DatasetDescription& dataset,
                                                                  std::vector<uint64_t> parameterUIDs,
                                                                  NewRecords<MetadataQuantity>& added)
{
    if (!dataset.getQuantityDescription())
        throw std::runtime_error("A dataset needs a quantity.");

    MetadataQuantity& quantity = dataset.getQuantityDescription()->getMetadataQuantity();
    const std::string& name = quantity.quantityName;
    // Unlike a parameter, a quantity is labelled on each call, even if it has a UID.
    const auto [label, equal] =
        chooseLabel(quantity, name, getMetadataCampaign().getMetadataQuantitiesByLabel(), added);
    quantity.quantityLabel = label;
    quantity.quantityUID = equal ? equal->quantityUID : findNextFreeQuantityIndex();
    if (!equal) {
        added[label] = &quantity;
        if (label != name)
            m_logger.log("Quantity " + name + " stored as new quantity with label: " + label);
    }
    m_logger.log("Quantity depends on " + std::to_string(parameterUIDs.size()) + " parameter.");
    // Replaces what the quantity held before, also when it shares its UID with an equal record.
    quantity.dependingParameterIds = std::move(parameterUIDs);
}

uint64_t ResultCollectionExtender::createNewSeries(const std::list<DatasetDescription>& datasets,
                                                   const std::string& name, const bv::JsonDocument& metadata)
{
    int number = 0;
    // With "Run" and "Run_1" taken, the new series gets the label "Run_2", while its name stays
    // "Run".
    while (findMetadataSeries(getNumberedLabel(name, number)))
        ++number;

    MetadataSeries series(name);
    series.setLabel(getNumberedLabel(name, number));
    m_logger.log("Series received unique label:" + series.getLabel());
    series.setIndex(findNextFreeSeriesIndex());
    addMetadataToSeries(datasets, series);
    if (metadata.IsObject() && !metadata.ObjectEmpty())
        series.setMetadata(metadata);

    MetadataCampaign& campaign = getMetadataCampaign();
    campaign.addSeriesMetadata(std::move(series));
    // The pending list needs the address of the campaign's own series, since the local one has
    // been moved from. It was added just now and is therefore read from the back.
    m_pendingSeries.push_back(&campaign.getSeriesMetadata().back());
    campaign.updateMetadataOverviewFromLastAddedSeries();
    return m_pendingSeries.back()->getSeriesIndex();
}

void ResultCollectionExtender::addMetadataToSeries(const std::list<DatasetDescription>& datasets,
                                                   MetadataSeries& series)
{
    // Keyed by UID, so a parameter or quantity that several datasets share enters the series once,
    // from the first dataset that has it. The series receives them in ascending order of UID.
    std::map<uint64_t, const MetadataQuantity*> quantities;
    std::map<uint64_t, const MetadataParameter*> parameters;
    for (const DatasetDescription& dataset : datasets) {
        // The quantity exists here, because addCampaignContextDataToQuantities() has refused a
        // dataset without one.
        const MetadataQuantity& quantity = dataset.getQuantityDescription()->getMetadataQuantity();
        quantities.emplace(quantity.quantityUID, &quantity);
        for (const auto& description : dataset.getParameters())
            parameters.emplace(description->getMetadataParameter().parameterUID, &description->getMetadataParameter());
    }

    for (const auto& [uid, quantity] : quantities)
        series.addQuantity(*quantity);
    for (const auto& [uid, parameter] : parameters) {
        // The values are in the data points.
        MetadataParameter description;
        description.copyWithoutValues(*parameter);
        series.addParameter(std::move(description));
    }
}
