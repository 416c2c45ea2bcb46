/*
 * Turns the description of one series into a stored document and back. Storing converts each
 * parameter and each quantity with its own helper, collects the results in two arrays and adds the
 * series' name, index and free metadata. Reading runs the counterpart helpers in the same order
 * and builds a new series from them. The label has no key of its own: the entity's name stands in
 * for it, so setName() keeps both equal and reading copies the name back.
 */
#include "BVModelEntities/Metadata/EntityMetadataSeries.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVModelEntities/Entity/EntityFactory.h"

BV_REGISTER_ENTITY(EntityMetadataSeries);

namespace {

// These keys are the stored format of a parameter. readParameterDocument() asks for the same ones,
// so a key that is renamed or dropped here must change there too, and documents stored before
// would still hold the old one.
bv::bson::Document toParameterDocument(const MetadataParameter& parameter)
{
    return bv::bson::Builder()
        .append("label", parameter.parameterLabel)
        .append("type", parameter.typeName)
        .append("name", parameter.parameterName)
        .append("uid", parameter.parameterUID)
        .append("unit", parameter.unit)
        .append("metadata", bv::bson::fromJson(parameter.metaData.getRoot()))
        .extract();
}

MetadataParameter readParameterDocument(bv::bson::View document)
{
    MetadataParameter parameter;
    parameter.parameterLabel = document["label"].getString();
    parameter.typeName = document["type"].getString();
    parameter.parameterName = document["name"].getString();
    parameter.parameterUID = document["uid"].getUInt64();
    parameter.unit = document["unit"].getString();
    parameter.metaData = bv::bson::toJsonDocument(document["metadata"].getDocument());
    return parameter;
}

// The dimensions go in as signed 32-bit numbers, since BSON has no unsigned 32-bit type. Only the
// sign is lost on the way: 3000000000 is written as -1294967296, and the cast in
// readQuantityDocument() turns it into 3000000000 again. The tuple description is spread over four
// keys of the quantity itself instead of a nested document.
bv::bson::Document toQuantityDocument(const MetadataQuantity& quantity)
{
    const bv::TupleInstance& tuple = quantity.tupleDescription;
    return bv::bson::Builder()
        .append("label", quantity.quantityLabel)
        .append("name", quantity.quantityName)
        .append("uid", quantity.quantityUID)
        .append("dimensions", std::vector<int32_t>(quantity.dataDimensions.begin(), quantity.dataDimensions.end()))
        .append("dependParam", quantity.dependingParameterIds)
        .append("units", tuple.getTupleUnits())
        .append("dataType", tuple.getTupleElementDataTypes())
        .append("tupleForm", tuple.getTupleFormatName())
        .append("tuple", tuple.getTupleTypeName())
        .append("meta", bv::bson::fromJson(quantity.metaData.getRoot()))
        .extract();
}

MetadataQuantity readQuantityDocument(bv::bson::View document)
{
    MetadataQuantity quantity;
    quantity.quantityLabel = document["label"].getString();
    quantity.quantityName = document["name"].getString();
    quantity.quantityUID = document["uid"].getUInt64();
    // The cast back to unsigned restores dimensions above 2147483647, which were stored as
    // negative numbers.
    for (const bv::bson::Element& dimension : document["dimensions"].getArray())
        quantity.dataDimensions.push_back(static_cast<uint32_t>(dimension.getInt32()));
    quantity.dependingParameterIds = document["dependParam"].get<std::vector<uint64_t>>();

    bv::TupleInstance& tuple = quantity.tupleDescription;
    tuple.setTupleUnits(document["units"].get<std::vector<std::string>>());
    tuple.setTupleElementDataTypes(document["dataType"].get<std::vector<std::string>>());
    tuple.setTupleFormatName(document["tupleForm"].getString());
    tuple.setTupleTypeName(document["tuple"].getString());

    quantity.metaData = bv::bson::toJsonDocument(document["meta"].getDocument());
    return quantity;
}

} // namespace

EntityMetadataSeries::EntityMetadataSeries(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                           ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcon("Default/MSMD");
}

// Replaces the whole description, the label included, but leaves the entity's name alone. A label
// that differs from the name lasts only until the entity is stored and read again.
void EntityMetadataSeries::setSeries(const MetadataSeries& series)
{
    m_series = series;
    setModified();
}

void EntityMetadataSeries::setName(const std::string& name)
{
    EntityBase::setName(name);
    m_series.setLabel(name);
}

void EntityMetadataSeries::addVisualizationNodes()
{
    if (getName().empty())
        return;
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddSceneNode);
    sendToViewer(message);
}

void EntityMetadataSeries::addStorageData(bv::bson::Builder& storage)
{
    try {
        // Both arrays are complete before the first key goes into the storage, so a parameter or
        // quantity that can't be converted adds nothing of the series.
        bv::bson::ArrayBuilder parameters;
        for (const MetadataParameter& parameter : m_series.getParameter())
            parameters.append(toParameterDocument(parameter));

        bv::bson::ArrayBuilder quantities;
        for (const MetadataQuantity& quantity : m_series.getQuantities())
            quantities.append(toQuantityDocument(quantity));

        storage.append("SeriesName", m_series.getName())
            .append("SeriesIndex", m_series.getSeriesIndex())
            .append("Parameters", parameters)
            .append("Quantities", quantities)
            .append("Metadata", bv::bson::fromJson(m_series.getMetadata().getRoot()));
    } catch (const std::exception& error) {
        // Half a document could never be loaded again, so the store must fail.
        BV_LOG_ERROR("Failed to store metadata of series: " << getName() << ". Exception: " << error.what());
        throw;
    }
}

void EntityMetadataSeries::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    EntityBase::readSpecificDataFromDataBase(document, entityMap);

    // Starting from a new series drops the old parameters and quantities, which a second read
    // would otherwise double. The base class has to read first, because the label comes from the
    // entity's name.
    m_series = MetadataSeries(document["SeriesName"].getString());
    m_series.setLabel(getName());
    m_series.setIndex(document["SeriesIndex"].getUInt64());
    // Parameters and quantities return in their stored order. They are read outside the try block,
    // so an error in one of them reaches the caller: a series without them would describe its
    // values wrongly.
    for (const bv::bson::Element& parameter : document["Parameters"].getArray())
        m_series.addParameter(readParameterDocument(parameter.getDocument()));
    for (const bv::bson::Element& quantity : document["Quantities"].getArray())
        m_series.addQuantity(readQuantityDocument(quantity.getDocument()));

    // The free metadata may be missing or unreadable. The series is then usable without them, so
    // the error is only logged.
    try {
        if (const bv::bson::Element metadata = document["Metadata"])
            m_series.setMetadata(bv::bson::toJsonDocument(metadata.getDocument()));
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Failed to load metadata of series: " << getName() << ". Exception: " << error.what());
    }
}
