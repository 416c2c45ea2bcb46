/*
 * Implements a container that carries one data category and a lock, shows both in the tree and
 * stores both. A single table links the categories to their texts and leaves out NotSet, and the
 * methods rely on this gap to tell a missing category. The category is kept as an enum in memory
 * and as its text in storage.
 */
#include "BVModelEntities/DataImport/EntityParameterizedDataCategorization.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/ProjectTree.h"
#include "BVCore/Text/EnumTexts.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

#include <stdexcept>

BV_REGISTER_ENTITY(EntityParameterizedDataCategorization);

namespace {

using DataCategory = EntityParameterizedDataCategorization::DataCategorie;

// These texts are what is stored, so changing one makes existing entities with that category
// unreadable.
constexpr auto dataCategoryNames = bv::makeEnumTexts<DataCategory>({
    {DataCategory::ResearchMetadata, "Research"},
    {DataCategory::MeasurementSeriesMetadata, "Measurementseries"},
    {DataCategory::Quantity, "Quantity"},
    {DataCategory::Parameter, "Parameter"},
});

constexpr char unlockedCategoryIcon[] = "Default/Categorization";
constexpr char lockedCategoryIcon[] = "Default/CategorizationLocked";

} // namespace

EntityParameterizedDataCategorization::EntityParameterizedDataCategorization(bv::UID id, EntityBase* parent,
                                                                             EntityObserver* observer,
                                                                             ModelState* modelState)
    : EntityContainer(id, parent, observer, modelState)
{
    setDefaultIcon(unlockedCategoryIcon);
}

std::string EntityParameterizedDataCategorization::GetStringDataCategorization(DataCategorie category)
{
    return std::string(dataCategoryNames.findText(category).value_or(""));
}

void EntityParameterizedDataCategorization::CreateProperties(DataCategorie category)
{
    // A category without a text is ignored, and the one set before stays in place.
    if (dataCategoryNames.findText(category))
        m_category = category;
}

void EntityParameterizedDataCategorization::setLock(bool locked)
{
    m_isLocked = locked;
    setModified();
}

void EntityParameterizedDataCategorization::addVisualizationNodes()
{
    // An entity without a name sends no item for itself, but its children are still visited below.
    if (!getName().empty()) {
        const char* icon = m_isLocked ? lockedCategoryIcon : unlockedCategoryIcon;
        bv::EntityTreeItem item = getTreeItem();
        // The same icon fills both places, so the lock shows in either state of the item.
        item.setIcons({icon, icon});
        if (m_category == DataCategorie::MeasurementSeriesMetadata)
            item.setSelectChilds(false);

        bv::JsonDocument message;
        message.add(bv::keys::Action, bv::actions::tree::AddContainer)
            .add(bv::keys::tree::Item, item)
            .add(bv::keys::tree::VisualizationTypes, getVisualizationTypes());
        // The container is sent before its children, so the tree receives the parent first.
        sendToViewer(message);
    }
    for (EntityBase* child : getChildrenList())
        child->addVisualizationNodes();
}

void EntityParameterizedDataCategorization::describeFields(StoredFields& fields)
{
    // Works in both directions: the text starts as the current category, and on reading the stored
    // text takes its place. Storing Quantity writes "Quantity", and reading "Parameter" makes the
    // category Parameter.
    std::string name = GetStringDataCategorization(m_category);
    fields.required("Category", name);

    const std::optional<DataCategorie> category = dataCategoryNames.findValue(name);
    // Also reached on storing, as NotSet has no entry in the table. The throw comes before the
    // assignment, so the old category is kept.
    if (!category)
        throw std::runtime_error("Data category in EntityParameterizedDataCategorization was not set.");
    m_category = *category;
    fields.required("Locked", m_isLocked);
}
