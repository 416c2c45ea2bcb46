/*
 * Turns a far field's ranges, dimensions and frequencies into properties, and keeps the data lake
 * query in step with the chosen frequency. A producer's setters fill plain members, which
 * createProperties copies into the grid, while setStaticQueryOptions hands access and query to
 * m_source. After an edit, updateFromProperties writes the frequency into the query's first
 * condition and then lets the source follow the properties.
 */
#include "BVModelEntities/Plots/EntityResultFarfield.h"

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Queries/QueryPropertyNames.h"

BV_REGISTER_ENTITY(EntityResultFarfield);

void EntityResultFarfield::setStaticQueryOptions(const bv::DataLakeAccessCfg& access, const DataLakeQueryCfg& query)
{
    // The access goes in first, so that setStaticQuery already finds it in the source.
    m_source.getAccess() = access;
    m_source.setStaticQuery(*this, query);
}

void EntityResultFarfield::createProperties()
{
    const PropertyDefiner general(getProperties(), "General");
    // The empty check is needed because front() on an empty list is undefined; without frequencies
    // the selection starts out blank.
    general.addSelection("Frequency", m_frequencies, m_frequencies.empty() ? "" : m_frequencies.front());
    general.addSelection("Type", {"Magnitude", "Phase", "Real", "Imaginary"}, "Magnitude");

    const PropertyDefiner display = general.inGroup("Visualization");
    display.addDouble("Scale factor", 1.0);
    display.addBool("Show edges", true);

    createRangeProperties("Phi", m_phi);
    createRangeProperties("Theta", m_theta);

    const PropertyDefiner internal = general.inGroup("Internal");
    internal.addDouble("Structure center x", m_structure.x).setVisible(false);
    internal.addDouble("Structure center y", m_structure.y).setVisible(false);
    internal.addDouble("Structure center z", m_structure.z).setVisible(false);
    internal.addDouble("Structure diagonal", m_structure.diagonal).setVisible(false);

    m_source.getBundle().setProperties(this);
    // Filling the grid is not an edit, so the marks it may have left are dropped.
    getProperties().forceResetUpdateForAllProperties();
    updatePropertyVisibilities();
}

bool EntityResultFarfield::updatePropertyVisibilities()
{
    auto* type = getProperties().getProperty<EntityPropertiesSelection>("Type");
    const bool changed = type && type->updateVisible(m_isComplex);
    // The bundle is asked first on purpose: with `changed` on the left, a true value would
    // short-circuit the call and leave the bundle's visibilities stale.
    return m_source.getBundle().updatePropertyVisibility(this) || changed;
}

bool EntityResultFarfield::updateFromProperties()
{
    // Has to run before followProperties, or the source would follow the condition of the previous
    // frequency.
    querySelectedFrequency();
    setModified();
    bool refreshGrid = updatePropertyVisibilities();
    if (getObserver()) {
        try {
            const DataLakeSource::Update update = m_source.followProperties(*this);
            refreshGrid |= update.optionsChanged || update.queryChanged;
        } catch (const std::exception& error) {
            BV_LOG_ERROR("Failed to use user given comparisons for data lake access: " << error.what());
            // The options may have changed before the query failed.
            refreshGrid = true;
        }
    }
    // Also reached after a caught failure, so no property stays marked for an edit that has been
    // dealt with.
    getProperties().forceResetUpdateForAllProperties();
    return refreshGrid;
}

void EntityResultFarfield::describeFields(StoredFields& fields)
{
    EntityVis2D3D::describeFields(fields);
    // The ranges, dimensions and frequencies are not described here, so after loading their
    // members hold the defaults and createProperties would build an empty grid from them.
    fields.required("complex", m_isComplex);
    m_source.describeFields(fields);
}

void EntityResultFarfield::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    EntityVis2D3D::readSpecificDataFromDataBase(document, entityMap);
    try {
        // A failed refresh is logged and goes no further, so the entity still loads.
        m_source.refreshAfterLoading(*this);
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
}

void EntityResultFarfield::createRangeProperties(const std::string& angle, const AngleRange& range)
{
    const PropertyDefiner group(getProperties(), angle);
    // EntityProperties::readFromProperties passes over read-only targets, so an edited grid cannot
    // change these values.
    group.addDouble(angle + " min (deg.)", range.min).setReadOnly(true);
    group.addDouble(angle + " max (deg.)", range.max).setReadOnly(true);
    group.addInteger(angle + " steps", range.steps).setReadOnly(true);
}

void EntityResultFarfield::querySelectedFrequency()
{
    const auto* frequency = getProperties().getProperty<EntityPropertiesSelection>("Frequency");
    auto* condition =
        getProperties().getProperty<EntityPropertiesString>(bv::queryNames::value, bv::queryNames::parameterGroup(1));
    // If either property is missing, the query keeps its former condition.
    if (frequency && condition)
        condition->setValue(frequency->getValue());
}
