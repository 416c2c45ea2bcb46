/*
 * Holds the settings for repeating a categorisation: the base of the names and the number of runs.
 * Both are properties in separate groups, created by `createProperties` and read back through the
 * same name and group constants. The number of runs is corrected on reading, so callers get at
 * least 1.
 */
#include "BVModelEntities/DataImport/EntityBatchImporter.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

#include <algorithm>

BV_REGISTER_ENTITY(EntityBatchImporter);

namespace {

constexpr char batchNamingGroup[] = "Categorisation";
constexpr char batchNameBaseProperty[] = "Name base";
constexpr char batchRunGroup[] = "Run";
constexpr char repetitionsProperty[] = "Repetitions";

} // namespace

EntityBatchImporter::EntityBatchImporter(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                         ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcon("Default/BatchProcessing");
}

void EntityBatchImporter::createProperties()
{
    const PropertyDefiner naming(getProperties(), batchNamingGroup, "default");
    naming.addString(batchNameBaseProperty);
    // `inGroup` moves on to the second group while working on the same set of properties. One run
    // is the initial value as well as the minimum.
    naming.inGroup(batchRunGroup).addInteger(repetitionsProperty, 1).setMin(1);
}

void EntityBatchImporter::addVisualizationNodes()
{
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddSceneNode);
    sendToViewer(message);
}

std::string EntityBatchImporter::getNameBase() const
{
    return PropertyHelper::getStringPropertyValue(this, batchNameBaseProperty, batchNamingGroup);
}

// The limit is applied to the signed number, before the cast: -3 and 0 both give 1, while 5 stays
// 5. After the cast a negative number would already be huge and pass the limit.
uint32_t EntityBatchImporter::getNumberOfRuns() const
{
    // Only the grid enforces the minimum, and a negative number must not turn into billions of runs.
    return static_cast<uint32_t>(
        std::max(PropertyHelper::getIntegerPropertyValue(this, repetitionsProperty, batchRunGroup), 1));
}
