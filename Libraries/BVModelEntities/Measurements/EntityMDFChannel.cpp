/*
 * Shows a measurement channel whose samples live in a separate data entity, loaded on first use.
 * The channel itself stores just a reference to it. Reading samples, setting them and building the
 * table all go through requireDataEntity, which loads the entity if needed and throws if that
 * fails. A valid data entity ID must therefore be in place before any of these is called.
 */
#include "BVModelEntities/Measurements/EntityMDFChannel.h"

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVSystem/Exceptions/Exception.h"

namespace bv {

BV_REGISTER_ENTITY(EntityMDFChannel);

EntityMDFChannel::EntityMDFChannel(UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : MeasurementEntity(id, parent, observer, modelState)
{
    setDefaultIcon("Tree/MDFChannel");
    addDefaultVisualizationTypes(VisualisationTypes::Table);
}

void EntityMDFChannel::setDataEntityID(UID id)
{
    // Setting the same ID again neither drops the loaded data nor marks the channel as modified.
    if (id == m_data.getID())
        return;
    m_data.refer(id, invalidUID);
    setModified();
}

const std::vector<double>& EntityMDFChannel::getSamples()
{
    return requireDataEntity("get").getSamples();
}

void EntityMDFChannel::setSamples(std::vector<double> samples)
{
    requireDataEntity("set").setSamples(std::move(samples));
}

GenericDataStructMatrix EntityMDFChannel::getTable()
{
    BV_LOG_ERROR("getTable is not supported for EntityMDFChannel");
    return {};
}

void EntityMDFChannel::setTable(const GenericDataStructMatrix&)
{
    BV_LOG_ERROR("setTable is not supported for EntityMDFChannel");
}

// The flag is ignored, so the cells are filled in either case. It throws when the data entity
// cannot be loaded.
TableCfg EntityMDFChannel::getTableConfig(bool)
{
    const std::vector<double>& samples = getSamples();
    GenericDataStructMatrix cells(static_cast<uint32_t>(samples.size()), 2);
    for (uint32_t row = 0; row < samples.size(); ++row) {
        // The first column is the sample's number, counted from 1: samples 0.5 and 0.7 give the
        // rows 1, 0.5 and 2, 0.7. The row is widened before the addition so that it cannot wrap.
        cells.setValue({row, 0}, int64_t{row} + 1);
        cells.setValue({row, 1}, samples[row]);
    }

    TableCfg table(cells, TableCfg::TableHeaderMode::None);
    table.setEntityInformation(getBasicEntityInformation());
    table.setColumnHeaderText(0, "Time [t]");
    table.setColumnHeaderText(1, getNameOnly());
    table.setReadOnly(true);
    return table;
}

void EntityMDFChannel::describeFields(StoredFields& fields)
{
    fields.reference("DataID", m_data);
}

// A failure is logged with its reason and nothing is kept, so the next call tries again. After
// success, calls return at the first check.
bool EntityMDFChannel::ensureDataEntityLoaded()
{
    if (m_data.isLoaded())
        return true;
    if (m_data.getID() == invalidUID) {
        BV_LOG_ERROR("Failed to load data entity for \"" << getName() << "\". Reason: Invalid data entity ID.");
        return false;
    }

    std::unique_ptr<EntityBase> entity = readEntityFromEntityID(nullptr, m_data.getID());
    if (!entity) {
        BV_LOG_ERROR("Failed to load data entity for \"" << getName()
                                                         << "\". Reason: Failed to read entity from entity ID.");
        return false;
    }
    // The type is tested while this function still owns the entity, before it is handed to m_data.
    if (!dynamic_cast<EntityMDFChannelData*>(entity.get())) {
        BV_LOG_ERROR("Failed to load data entity for " << getClassName() << ". Reason: Unexpected data entity type: \""
                                                       << entity->getClassName() << "\"");
        // Only this object ends, not the entity in the model.
        entity->setObserver(nullptr);
        return false;
    }

    m_data.adopt(*this, entityCast<EntityMDFChannelData>(std::move(entity)));
    return true;
}

// The verb completes both the message and the logged method name: "get" gives "Failed to get
// samples" and "getSamples". It must therefore fit the name of the calling method.
EntityMDFChannelData& EntityMDFChannel::requireDataEntity(const std::string& verb)
{
    if (!ensureDataEntityLoaded()) {
        const std::string failure =
            "Failed to " + verb + " samples for \"" + getName() + "\". Reason: Failed to load data entity.";
        BV_LOG_AS("bv::EntityMDFChannel::" + verb + "Samples", ERROR_LOG, failure);
        throw ObjectNotFoundException(failure);
    }
    return *m_data.getLoaded();
}

} // namespace bv
