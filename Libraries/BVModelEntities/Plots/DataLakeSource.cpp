/*
 * Keeps two views of one query in step: the properties that the user edits and the access
 * configuration that readers use. An edit goes through the campaign of the selected project, which
 * refreshes the options, then through the query read from the properties, and reaches the observer
 * only if that query is new. Loading takes a similar path but compares the resulting access
 * configurations instead.
 */
#include "BVModelEntities/Plots/DataLakeSource.h"

#include "BVCore/Metadata/MetadataCampaign.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/State/ModelServiceState.h"

#include <stdexcept>

void DataLakeSource::setStaticQuery(EntityBase& host, const DataLakeQueryCfg& query)
{
    // Only the properties change here. The caller has to supply the matching access configuration
    // itself.
    m_bundle.reset(&host, query);
    m_bundle.lockAllProperties(&host);

    // Left marked, the project would look newly chosen at the next edit, which selects its first series.
    host.getProperties().forceResetUpdateForAllProperties();
    host.setModified();
}

DataLakeSource::Update DataLakeSource::followProperties(EntityBase& host)
{
    std::string collectionName;
    const MetadataCampaign campaign = getCampaign(host, collectionName);

    Update update;
    // The options come first, because updating them can select another series, which the query
    // must then contain.
    update.optionsChanged = m_bundle.updateOptions(&host, campaign);
    DataLakeQueryCfg query = readQuery(host, collectionName);
    // Changing a colour leaves the query equal and the access configuration untouched; choosing
    // another series renews it. The last query is replaced only after that succeeded, so when the
    // observer throws, the next edit tries again.
    update.queryChanged = query != m_lastQuery;
    if (update.queryChanged)
        m_access = host.getObserver()->createDataLakeAccessConfig(campaign, collectionName, query);
    m_lastQuery = std::move(query);
    return update;
}

void DataLakeSource::refreshAfterLoading(EntityBase& host)
{
    EntityObserver* observer = host.getObserver();
    if (!observer || !observer->getModelServiceState().getProjectIsOpen())
        return;

    std::string collectionName;
    const MetadataCampaign campaign = getCampaign(host, collectionName);
    bv::DataLakeAccessCfg access =
        observer->createDataLakeAccessConfig(campaign, collectionName, readQuery(host, collectionName));
    // The host counts as modified only if the queries really differ, so that merely opening a
    // project changes nothing.
    if (access.getQueriesByCollection() != m_access.getQueriesByCollection()) {
        m_access = std::move(access);
        host.setModified();
    }
}

void DataLakeSource::describeFields(StoredFields& fields, bool isRequired)
{
    // The text serves both directions: it carries the JSON when writing and receives the stored
    // text when reading. An empty text leaves the access configuration as it is.
    std::string text = fields.isWriting() ? m_access.toJson() : std::string();
    constexpr char key[] = "DataLakeAccessCfg";
    isRequired ? fields.required(key, text) : fields.optional(key, text);
    if (!fields.isReading() || text.empty())
        return;

    bv::JsonDocument access;
    if (!access.fromJson(text) || !access.IsObject())
        throw std::runtime_error("The stored data lake access is no JSON object.");
    m_access.setFromJsonObject(access.getConstObject());
}

MetadataCampaign DataLakeSource::getCampaign(EntityBase& host, std::string& collectionName) const
{
    const std::string project = m_bundle.getSelectedProject(&host);
    // The observer also fills in the collection's name, which the callers need for the query.
    std::optional<MetadataCampaign> campaign = host.getObserver()->getMetadataCampaign(project, collectionName);
    if (!campaign)
        throw std::runtime_error("The project \"" + project + "\" has no result metadata.");
    return std::move(*campaign);
}

DataLakeQueryCfg DataLakeSource::readQuery(const EntityBase& host, const std::string& collectionName) const
{
    DataLakeQueryCfg query;
    // The collection is part of the comparison, so changing to a project with an equally named
    // series still counts as a new query.
    query.setCollectionName(collectionName);
    query.setSeriesLabel(m_bundle.getSelectedSeries(&host));
    query.setValueDescriptionParameters(m_bundle.getParameterQueries(&host));
    query.setValueDescriptionSeriesMD(m_bundle.getMetadataQueries(&host));
    query.setValueDescriptionQuantities(m_bundle.getQuantityQuery(&host));
    return query;
}
