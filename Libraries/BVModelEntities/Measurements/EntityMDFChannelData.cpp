/*
 * Keeps the samples of a measured channel as one array in the entity's stored document. Replacing
 * the samples marks the entity modified, and reading fills the same vector again from the
 * document.
 */
#include "BVModelEntities/Measurements/EntityMDFChannelData.h"

#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVModelEntities/Entity/EntityFactory.h"

#include <limits>

namespace bv {

BV_REGISTER_ENTITY(EntityMDFChannelData);

namespace {

constexpr char samplesKey[] = "Samples";

} // namespace

void EntityMDFChannelData::setSamples(std::vector<double> samples)
{
    m_samples = std::move(samples);
    setModified();
}

void EntityMDFChannelData::addStorageData(bson::Builder& storage)
{
    storage.append(samplesKey, m_samples);
}

void EntityMDFChannelData::readSpecificDataFromDataBase(bson::View document, EntityMap& entityMap)
{
    EntityBase::readSpecificDataFromDataBase(document, entityMap);

    // The loop below appends, so old samples must go first or a second read would add to them.
    // Stored values 1, null, 3 come back as 1, NaN, 3, so later samples keep their positions.
    m_samples.clear();
    try {
        // JSON has no NaN, so a gap in a measurement comes from the clipboard as null.
        for (const bson::Element& sample : document[samplesKey].getArray())
            m_samples.push_back(sample.getOr(std::numeric_limits<double>::quiet_NaN()));
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Failed to read Samples from database for " << getClassName() << ". Reason: " << error.what());
    }
}

} // namespace bv
