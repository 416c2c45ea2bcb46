/*
 * Implements what circuit elements share, driven by the Kind that a subclass passes in. The
 * constructor takes pins, title and icon from it, and createBlockCfg takes the item file.
 * Rotation, flips and the chosen model are properties, so getters look them up by name and cope
 * with their absence. An edit reaches updateFromProperties, which redraws if the transform
 * changed, while picking the load entry reaches nonValuePropertyValueSelected, which asks the
 * observer for a dialog.
 */
#include "BVBlockEntities/Circuits/EntityBlockCircuitElement.h"

#include "BVBlockEntities/Blocks/ShelfChoice.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/GraphicsItems/GraphicsItemFileCfg.h"
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Files/EntityFileText.h"

namespace {

// These names serve both to create the properties and to find them again, so a rename would miss
// properties that were stored under the old name.
constexpr char c_modelSelection[] = "ModelSelection";
constexpr char c_rotation[] = "Rotation";
constexpr char c_flipHorizontal[] = "Flip Horizontal";
constexpr char c_flipVertical[] = "Flip Vertical";

// A missing property gives the value type's zero: 0.0 for a rotation, false for a flip. The
// decltype operand is never evaluated, so the null pointer is not followed there.
template <class Property>
auto valueOrZero(const EntityProperties& properties, std::string_view name)
{
    const auto* property = properties.getProperty<Property>(name);
    return property ? property->getValue() : decltype(property->getValue())();
}

} // namespace

// Works from the kind passed in and not from virtual getters, which would not reach a subclass's
// override during construction.
EntityBlockCircuitElement::EntityBlockCircuitElement(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                                     ModelState* modelState, const Kind& kind)
    : EntityBlock(id, parent, observer, modelState), m_kind(&kind)
{
    std::vector<bv::Connector> pins;
    for (const char* name : kind.pins)
        pins.push_back(createPin(name));
    // A kind without a title shows its abbreviation, so a resistor is titled "R".
    setBlockDefaults(kind.title ? kind.title : kind.abbreviation, kind.icon, pins);
}

void EntityBlockCircuitElement::createProperties()
{
    createTransformProperties();
    // The folder joins two names: for a resistor it is "Circuit Models/Resistor".
    bv::shelfChoice::addProperty({getProperties(), "Model-Properties", "default"}, c_modelSelection,
                                 getModelContainerName());
}

// Separate from createProperties, so that an element without a circuit model, such as the ground,
// can have these properties alone.
void EntityBlockCircuitElement::createTransformProperties()
{
    const PropertyDefiner transform(getProperties(), "Transform-Properties", "default");
    transform.addDouble(c_rotation, 0.0);
    transform.addBool(c_flipHorizontal, false);
    transform.addBool(c_flipVertical, false);
}

void EntityBlockCircuitElement::addElementValue(const std::string& name, const std::string& value)
{
    PropertyDefiner(getProperties(), "Element Property", "default").addString(name, value);
}

// Tries a text property first and then a selection. The fallback applies only if neither exists: a
// text property that the user has emptied returns an empty string.
std::string EntityBlockCircuitElement::getTextValue(std::string_view name, const std::string& fallback) const
{
    if (const auto* text = getProperties().getProperty<EntityPropertiesString>(name))
        return text->getValue();
    const auto* selection = getProperties().getProperty<EntityPropertiesSelection>(name);
    return selection ? selection->getValue() : fallback;
}

// A missing property counts as not edited, so elements may lack some of the properties asked for.
bool EntityBlockCircuitElement::wasEdited(std::string_view propertyName) const
{
    const EntityPropertiesBase* property = getProperties().getProperty(propertyName);
    return property && property->needsUpdate();
}

double EntityBlockCircuitElement::getRotation() const
{
    return valueOrZero<EntityPropertiesDouble>(getProperties(), c_rotation);
}

bool EntityBlockCircuitElement::getFlipHorizontal() const
{
    return valueOrZero<EntityPropertiesBoolean>(getProperties(), c_flipHorizontal);
}

bool EntityBlockCircuitElement::getFlipVertical() const
{
    return valueOrZero<EntityPropertiesBoolean>(getProperties(), c_flipVertical);
}

bv::Transform EntityBlockCircuitElement::getTransform() const
{
    bv::Transform transform(getRotation(), {});
    transform.setFlipState(bv::Transform::FlipHorizontally, getFlipHorizontal());
    transform.setFlipState(bv::Transform::FlipVertically, getFlipVertical());
    return transform;
}

std::unique_ptr<bv::GraphicsItemCfg> EntityBlockCircuitElement::createBlockCfg()
{
    using enum bv::GraphicsItemCfg::GraphicsItemFlag;
    // The symbol names the file: "Resistor" gives "Circuit/Resistor.bv.json".
    auto item = std::make_unique<bv::GraphicsItemFileCfg>(std::string("Circuit/") + m_kind->symbol + ".bv.json");
    item->setName(getClassName());
    item->setGraphicsItemFlags({Moveable, Selectable, UserTransform, SnapTL, StateHandle, FwdState});
    if (const std::optional<std::string> caption = getCaption())
        item->addStringMapEntry("Name", *caption);
    item->setTransform(getTransform());
    return item;
}

bool EntityBlockCircuitElement::updateFromProperties()
{
    // Only the transform affects the item among these properties, so editing a resistance does not
    // redraw it. The marks must be read before the reset below, which clears them.
    if (wasEdited(c_rotation) || wasEdited(c_flipHorizontal) || wasEdited(c_flipVertical))
        createBlockItem();
    getProperties().forceResetUpdateForAllProperties();
    return true;
}

// Acts on one case only, the load entry of the model list. An existing model needs no action,
// because getCircuitModel reads the choice from the property when asked.
void EntityBlockCircuitElement::nonValuePropertyValueSelected(const EntityPropertiesBase* property)
{
    if (property->getName() != c_modelSelection)
        return;
    const auto* list = dynamic_cast<const EntityPropertiesExtendedEntityList*>(property);
    if (!list) {
        BV_LOG_ERROR("Property is not of type EntityPropertiesExtendedEntityList");
        return;
    }
    // Without an observer there is nobody to open the dialog, so the choice has no effect.
    if (list->getValueName() != bv::shelfChoice::c_loadEntry || !getObserver())
        return;

    bv::LibraryElementSelectionCfg selection = bv::shelfChoice::createSelection(
        *this, c_modelSelection, getCollectionType(), EntityFileText::className(), getModelContainerName());
    // Narrows the shelf to elements of this kind, for example those whose "ElementType" is
    // "Resistor".
    selection.addAditionalInfoFilter("ElementType", getFolderName());
    getObserver()->requestConfigForModelDialog(selection);
}

std::string EntityBlockCircuitElement::getCircuitModel() const
{
    const auto* list = getProperties().getProperty<EntityPropertiesExtendedEntityList>(c_modelSelection);
    return list ? list->getValueName() : std::string();
}

// Having no such property is normal, as with the ground, and passes silently. A property of that
// name but of another type is logged.
void EntityBlockCircuitElement::setCircuitModelFolder(bv::UID folderID)
{
    if (auto* list = getProperties().getProperty<EntityPropertiesExtendedEntityList>(c_modelSelection))
        list->setEntityContainerID(folderID);
    else if (getProperties().propertyExists(c_modelSelection))
        BV_LOG_ERROR("Model selection property cast failed");
}

// Climbs to the topmost parent and looks the folder up by name from there. An element without a
// parent is its own root.
bv::UID EntityBlockCircuitElement::getCircuitModelFolderID()
{
    EntityBase* root = this;
    while (root->getParent())
        root = root->getParent();

    const EntityBase* folder = root->getEntityFromName(getCircuitModelFolder());
    // The cast gives null both for a missing folder and for one that is not a container. The
    // message below tells the two apart.
    if (dynamic_cast<const EntityContainer*>(folder))
        return folder->getEntityID();
    BV_LOG_ERROR(
        (folder ? "Dynamic cast to EntityContainer failed for folder: " : "Could not find Circuit Model folder id: ")
        << getCircuitModelFolder());
    return bv::invalidUID;
}
