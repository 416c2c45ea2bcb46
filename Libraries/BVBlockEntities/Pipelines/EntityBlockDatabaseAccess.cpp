#include "BVBlockEntities/Pipelines/EntityBlockDatabaseAccess.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Metadata/MetadataCampaign.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVSystem/Exceptions/Exception.h"

BV_REGISTER_ENTITY(EntityBlockDatabaseAccess);

namespace {

constexpr char c_limitSwitch[] = "Limit results";
constexpr char c_resultLimit[] = "Result limit";

} // namespace

EntityBlockDatabaseAccess::EntityBlockDatabaseAccess(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                                     ModelState* modelState)
    : EntityBlockPipelineBase(id, parent, observer, modelState,
                              {"Database Access", getIconName(), bv::DefaultColor::Lime, "DataBase.svg"},
                              {getConnectorOutput()})
{}

void EntityBlockDatabaseAccess::createProperties()
{
    m_query.setProperties(this);
    const PropertyDefiner settings(getProperties(), m_query.getQuerySettingsGroupName(), "default");
    const bool isLimited = settings.addBool(c_limitSwitch, false).getValue();
    settings.addInteger(c_resultLimit, 500).setVisible(isLimited);
}

std::pair<bool, uint32_t> EntityBlockDatabaseAccess::getResultLimit() const
{
    return {PropertyHelper::getBoolPropertyValue(this, c_limitSwitch),
            std::max(0, PropertyHelper::getIntegerPropertyValue(this, c_resultLimit))};
}

bool EntityBlockDatabaseAccess::updateFromProperties()
{
    const EntityPropertiesBoolean* limitSwitch = PropertyHelper::getBoolProperty(this, c_limitSwitch);
    bool changed = limitSwitch->needsUpdate();
    changed |= getProperties().updateVisibility({c_resultLimit}, limitSwitch->getValue());
    changed |= m_query.updatePropertyVisibility(this);
    try {
        if (getObserver())
            updateQuery(changed);
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Failed to use user given comparisons for data lake access: " << error.what());
    }
    getProperties().forceResetUpdateForAllProperties();
    return changed;
}

void EntityBlockDatabaseAccess::updateQuery(bool& changed)
{
    std::string collection;
    const std::optional<MetadataCampaign> campaign =
        getObserver()->getMetadataCampaign(getSelectedProjectName(), collection);
    if (!campaign)
        throw bv::ObjectNotFoundException("The project \"" + getSelectedProjectName() + "\" has no metadata campaign");
    changed |= m_query.updateOptions(this, *campaign);

    DataLakeQueryCfg query;
    query.setCollectionName(collection);
    query.setSeriesLabel(m_query.getSelectedSeries(this));
    query.setValueDescriptionParameters(m_query.getParameterQueries(this));
    query.setValueDescriptionSeriesMD(m_query.getMetadataQueries(this));
    query.setValueDescriptionQuantities(m_query.getQuantityQuery(this));
    if (query == m_lastQuery)
        return;

    m_access = getObserver()->createDataLakeAccessConfig(*campaign, collection, query);
    m_lastQuery = std::move(query);
    changed = true;
    setModified();
}

void EntityBlockDatabaseAccess::describeFields(StoredFields& fields)
{
    EntityBlockPipelineBase::describeFields(fields);
    std::string text = fields.isWriting() ? m_access.toJson() : std::string();
    fields.optional("DataLakeAccessCfg", text);
    if (!fields.isReading() || text.empty())
        return;

    bv::JsonDocument access;
    if (!access.fromJson(text))
        throw bv::DeserializationException("The stored data lake access of \"" + getName() + "\" is damaged");
    m_access = {};
    m_access.setFromJsonObject(access.getConstObject());
}
