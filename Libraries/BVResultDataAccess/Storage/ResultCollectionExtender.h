#pragma once

#include "BVModelEntities/Entity/EntityCallbackBase.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVResultDataAccess/Datasets/DatasetDescription.h"
#include "BVResultDataAccess/Metadata/ResultCollectionMetadataAccess.h"
#include "BVResultDataAccess/Storage/ResultImportLogger.h"

#include <set>

namespace bv {
class ApplicationBase;
}

/// Adds series to the results of the service's project. One extender serves one piece of work, on one thread:
///
///     ResultCollectionExtender results(application);
///     const bv::UID series = results.buildSeriesMetadata(datasets, "Dataset/Sweep");
///     for (DatasetDescription& dataset : datasets)
///         results.processDataPoints(&dataset, series);
///     results.storeCampaignChanges();
///
/// A run that replaces the results of the one before names the series that give way with `replaceSeries` first.
///
/// The entities of the series get the callbacks that are registered here. Every failure is thrown. A series is stored
/// whole or not at all: the points written for a series that does not reach the model are removed again, when writing
/// them fails, when the series is removed, when the model refuses it, and when the extender ends without storing it.
/// Before its first point, a series is recorded in the project's collection as pending, so that what a process killed
/// on the way leaves is found by `removePointsOfUnstoredSeries`.
class BV_RESULT_DATA_ACCESS_EXPORT ResultCollectionExtender : public ResultCollectionMetadataAccess,
                                                              public bv::EntityCallbackBase {
public:
    ResultCollectionExtender(const std::string& collectionName, bv::components::ModelComponent& model);
    explicit ResultCollectionExtender(bv::ApplicationBase* application);
    ~ResultCollectionExtender() override;

    ResultCollectionExtender(const ResultCollectionExtender&) = delete;
    ResultCollectionExtender& operator=(const ResultCollectionExtender&) = delete;

    /// Throws std::runtime_error naming the first dataset that is not a whole result (see
    /// `QuantityContainerSerialiser::checkStorable`), so that a caller storing several series can check all of them
    /// before it writes the first.
    static void checkStorable(const std::list<DatasetDescription>& datasets);

    /// Removes the points of every series recorded as pending that no series entity of the project names, and the
    /// records. Run when the project opens, once entities that reached no version are gone; returns the number of
    /// series whose points were removed. Throws when the database fails.
    static size_t removePointsOfUnstoredSeries(const std::string& collectionName);

    /// Lets the campaign's series of that label give way to the series that this extender stores. A new series of that
    /// name then gets the label itself, and its parameters and quantities the labels that they would get without the
    /// old one. The old series stays in the model until the new ones are added, and leaves in that change: the model
    /// puts a new series in the place of the one of its label, and one that no new series takes is removed right
    /// after. A failure before that leaves it as it was.
    void replaceSeries(const std::string& label);

    /// Returns the index of a new series, whose label is its name, with a number if that is taken. Writes the UIDs and
    /// labels into the datasets: those of an equal parameter or quantity of the campaign, or else new ones.
    uint64_t buildSeriesMetadata(std::list<DatasetDescription>& datasets, const std::string& seriesName,
                                 const bv::JsonDocument& seriesMetadata = {});

    /// Writes the points of one of those datasets to the data lake, for a series that is not stored yet. When that
    /// fails, the series is removed as by `removeSeries`, and the failure is thrown.
    void processDataPoints(const DatasetDescription* dataset, uint64_t seriesIndex);

    /// Keeps a series that is not stored yet out of the model, and removes the points written for it.
    bool removeSeries(uint64_t seriesIndex);

    /// Adds the series that are not stored yet to the model, in the place of those replaced, and returns their
    /// entities. The entities that show them (plots, curves), already stored, follow in the same change, in the place
    /// of the named entities and what lies below them (see `addEntitiesInPlaceOf`), so that the model takes all or
    /// none. When the model refuses, the points are removed and the failure is thrown.
    bv::NewModelStateInfo storeCampaignChanges(const bv::NewModelStateInfo& shownWith = {},
                                               const std::list<std::string>& replacedEntities = {});
    /// Stores the entities of the series that are not stored yet without adding them to the model, for a caller that
    /// adds them first in one change with entities of its own (`ModelComponent::addNewSeriesEntities`), in the place of
    /// the replaced series too (by their labels, see `addEntitiesInPlaceOf`). Their points stay recorded as pending, so
    /// that if the model refuses that change, they are removed when the project opens again.
    bv::NewModelStateInfo storeSeriesEntities();
    /// Whether that makes a new version of the project, as it does by default.
    void setSaveModel(bool saveModel) { m_saveModel = saveModel; }

    ResultImportLogger& getLogger() { return m_logger; }
    /// An estimate in bytes, without the campaign.
    uint64_t getMemSize() const;

protected:
    /// For a derived class that has no model service and supplies the indices itself.
    ResultCollectionExtender(MetadataCampaign campaign, std::string collectionName);

    virtual uint64_t findNextFreeSeriesIndex() { return createUID(); }
    virtual uint64_t findNextFreeParameterIndex() { return createUID(); }
    virtual uint64_t findNextFreeQuantityIndex() { return createUID(); }

    /// For a derived class that fills in records itself: whether they are complete enough to be stored.
    static bool parameterIsCorrectlySet(const MetadataParameter& parameter);
    static bool quantityIsCorrectlySet(const MetadataQuantity& quantity);

private:
    /// The records, by label, that the series being built adds to the campaign. They lie in its datasets.
    template <class Record>
    using NewRecords = std::map<std::string, const Record*>;

    uint64_t createUID() const;
    std::vector<uint64_t> addCampaignContextDataToParameters(DatasetDescription& dataset,
                                                             NewRecords<MetadataParameter>& added);
    void addCampaignContextDataToQuantities(DatasetDescription& dataset, std::vector<uint64_t> parameterUIDs,
                                            NewRecords<MetadataQuantity>& added);
    uint64_t createNewSeries(const std::list<DatasetDescription>& datasets, const std::string& name,
                             const bv::JsonDocument& metadata);
    static void addMetadataToSeries(const std::list<DatasetDescription>& datasets, MetadataSeries& series);
    /// Removes the points of those series from both partitions. A failure is logged, since it comes on a path that
    /// reports another failure already.
    void discardPoints(const std::set<uint64_t>& seriesIndices) noexcept;
    void recordPending(uint64_t seriesIndex) const;
    bv::NewModelStateInfo storePendingEntities() const;
    /// Forgets the pending series once the model has them, or once their caller has taken them.
    void forgetPendingSeries();

    /// They lie in the campaign.
    std::list<const MetadataSeries*> m_pendingSeries;
    /// The pending series for which points were written, whole or in part.
    std::set<uint64_t> m_writtenSeries;
    /// The labels of the series that give way.
    std::set<std::string> m_replacedLabels;
    ResultImportLogger m_logger;
    bool m_saveModel = true;
};
