/*
 * Defines a pipeline source whose query is edited in the properties and translated by the
 * DataLakeSource member. createProperties lets the source's bundle create the query settings, then
 * adds an optional result limit to the same group. After a property change, updateFromProperties
 * first adapts which fields are visible and then lets the source follow the properties.
 */
#include "BVBlockEntities/Pipelines/EntityBlockDatabaseAccess.h"

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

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
    m_source.getBundle().setProperties(this);
    const PropertyDefiner settings(getProperties(), m_source.getBundle().getQuerySettingsGroupName(), "default");
    const bool isLimited = settings.addBool(c_limitSwitch, false).getValue();
    // A limit of 0 would be none to the database; the switch turns the limit off.
    settings.addCount(c_resultLimit, 500, 1).setVisible(isLimited);
}

std::pair<bool, uint32_t> EntityBlockDatabaseAccess::getResultLimit() const
{
    // The maximum with 0 keeps a negative number from wrapping in uint32_t, where -1 would become
    // 4294967295.
    return {PropertyHelper::getBoolPropertyValue(this, c_limitSwitch),
            std::max(0, PropertyHelper::getIntegerPropertyValue(this, c_resultLimit))};
}

bool EntityBlockDatabaseAccess::updateFromProperties()
{
    const EntityPropertiesBoolean* limitSwitch = PropertyHelper::getBoolProperty(this, c_limitSwitch);
    // The results are joined with |= and not with ||, so the later visibility updates run even if
    // an earlier step has already reported a change.
    bool changed = limitSwitch->needsUpdate();
    changed |= getProperties().updateVisibility({c_resultLimit}, limitSwitch->getValue());
    changed |= m_source.getBundle().updatePropertyVisibility(this);
    try {
        // Without an observer the source is not asked to follow the properties.
        const DataLakeSource::Update update =
            getObserver() ? m_source.followProperties(*this) : DataLakeSource::Update();
        changed |= update.optionsChanged || update.queryChanged;
        if (update.queryChanged)
            setModified();
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Failed to use user given comparisons for data lake access: " << error.what());
        // The options may have changed before the query failed.
        changed = true;
    }
    // Comes last because needsUpdate() above reads these flags. It is also reached after a caught
    // error.
    getProperties().forceResetUpdateForAllProperties();
    return changed;
}

void EntityBlockDatabaseAccess::describeFields(StoredFields& fields)
{
    EntityBlockPipelineBase::describeFields(fields);
    m_source.describeFields(fields, /*isRequired*/ false);
}
