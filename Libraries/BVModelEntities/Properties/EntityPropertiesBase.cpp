/*
 * Holds what the kinds of properties share: a name, a group, a block of state flags and a pointer
 * to the set they belong to. setupPropertyData and setFromConfiguration carry the flags to the
 * grid and back, while one field table serves both writing and reading JSON. setNeedsUpdate passes
 * a change on to the containing set.
 */
#include "BVModelEntities/Properties/EntityPropertiesBase.h"

#include "BVCore/Json/JsonFields.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVModelEntities/Properties/EntityProperties.h"

// The member names are the stored format, so renaming one makes existing data unreadable for that
// field. A WrittenValue only goes out, whereas an AccessorField goes both ways.
template <>
struct bv::json::FieldTable<EntityPropertiesBase> {
    using Base = EntityPropertiesBase;
    // The type is read by whoever creates the property, and the group is the set's, from the member's key.
    static constexpr std::tuple fields{
        WrittenValue{"Type", &Base::getTypeString},
        AccessorField{"MultipleValues", &Base::hasMultipleValues, &Base::setHasMultipleValues},
        AccessorField{"ReadOnly", &Base::getReadOnly, &Base::setReadOnly},
        AccessorField{"Protected", &Base::getProtected, &Base::setProtected},
        AccessorField{"Visible", &Base::getVisible, &Base::setVisible},
        AccessorField{"ErrorState", &Base::getErrorState, &Base::setErrorState},
        WrittenValue{"Group", &Base::getGroup},
        AccessorField{"ToolTip", &Base::getToolTip, &Base::setToolTip},
        AccessorField{"GroupChanges", &Base::getGroupChanges, &Base::setGroupChanges}};
};

// m_container is not copied: a copy belongs to no set until EntityProperties::insert puts it into
// one.
EntityPropertiesBase::EntityPropertiesBase(const EntityPropertiesBase& other)
    : m_name(other.m_name), m_group(other.m_group), m_state(other.m_state)
{}

// The target stays in its own set, but that set's indexes are not told of a new name or group.
// Assign to a contained property only from one with the same name and group.
EntityPropertiesBase& EntityPropertiesBase::operator=(const EntityPropertiesBase& other)
{
    m_name = other.m_name;
    m_group = other.m_group;
    m_state = other.m_state;
    return *this;
}

EntityPropertiesBase::~EntityPropertiesBase() = default;

void EntityPropertiesBase::setNeedsUpdate()
{
    m_state.needsUpdate = true;
    // A property outside any set marks just itself.
    if (m_container)
        m_container->setNeedsUpdate();
}

void EntityPropertiesBase::setupPropertyData(bv::PropertyGridCfg& grid, std::unique_ptr<bv::Property> property) const
{
    property->setPropertyFlag(bv::Property::HasMultipleValues, m_state.multipleValues);
    property->setPropertyFlag(bv::Property::IsReadOnly, m_state.readOnly);
    // Deletable and hidden are the opposites of the stored flags, and setFromConfiguration has to
    // negate them again: a protected property is sent as not deletable and read back as protected.
    property->setPropertyFlag(bv::Property::IsDeletable, !m_state.isProtected);
    property->setPropertyFlag(bv::Property::IsHidden, !m_state.visible);
    property->setPropertyFlag(bv::Property::HasInputError, m_state.errorState);
    property->setPropertyFlag(bv::Property::GroupChanges, m_state.groupChanges);
    property->setPropertyTip(m_state.toolTip);
    // Comes last, since the move gives the property away.
    grid.findOrCreateGroup(m_group)->addProperty(std::move(property));
}

void EntityPropertiesBase::setFromConfiguration(const bv::Property* property, const EntityTreeIndex&)
{
    // The grid's flags include neither the update mark nor the group, so both keep their values
    // here; the group is set when the property is inserted into a set.
    const bv::Property::PropertyFlags flags = property->getPropertyFlags();
    m_name = property->getPropertyName();
    m_state.multipleValues = flags.has(bv::Property::HasMultipleValues);
    m_state.readOnly = flags.has(bv::Property::IsReadOnly);
    m_state.isProtected = !flags.has(bv::Property::IsDeletable);
    m_state.visible = !flags.has(bv::Property::IsHidden);
    m_state.errorState = flags.has(bv::Property::HasInputError);
    m_state.groupChanges = flags.has(bv::Property::GroupChanges);
    m_state.toolTip = property->getPropertyTip();
}

void EntityPropertiesBase::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, const EntityTreeIndex&)
{
    // This is only logged: the fields are still written, so one such property does not stop the
    // storing.
    if (getCurrentValueHandlingType() != ValueHandlingType::Value) {
        BV_LOG_ERROR("Invalid property value handling while storing property to database { \"PropertyName\": \""
                     << m_name << "\" }");
    }
    bv::json::writeFields({object, allocator}, *this);
}

void EntityPropertiesBase::readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex&)
{
    bv::json::readFields(object, *this);
}

void EntityPropertiesBase::copySettings(const EntityPropertiesBase* other, const EntityTreeIndex&)
{
    // Name and group stay. The update mark comes along with the state but bypasses setNeedsUpdate,
    // so the containing set's own mark is not raised here; checkWhetherUpdateNecessary can derive
    // it.
    m_state = other->m_state;
}

void EntityPropertiesBase::logFailedCast(const std::string& className)
{
    BV_LOG_AS(className + "::setFromConfiguration", bv::ERROR_LOG, "Property cast failed");
}
