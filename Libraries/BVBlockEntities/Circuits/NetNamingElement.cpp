/*
 * Keeps the name of a net in step between its property, the entity's name suffix and the drawn
 * item. Edits arrive through applyEditedName and calls from code through setNetName, and both
 * refuse a name with "/". The last accepted name is remembered so that a refused edit can be
 * undone.
 */
#include "BVBlockEntities/Circuits/NetNamingElement.h"

#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVSystem/Exceptions/Exception.h"

namespace {

bool hasPathSeparator(const std::string& name)
{
    return name.find('/') != std::string::npos;
}

std::string describeRefusedName(const std::string& name)
{
    return "The name \"" + name + "\" is not allowed, because it contains \"/\".";
}

} // namespace

void NetNamingElement::createNameProperty(const std::string& group, const std::string& name)
{
    EntityPropertiesString& property =
        PropertyDefiner(getProperties(), group, "default").addString(m_nameProperty, name);
    // The project's template may have replaced the name.
    if (hasPathSeparator(property.getValue()))
        property.setValue(name);
    // Taken from the property rather than the argument, since a template's valid name wins over
    // the default.
    m_acceptedName = property.getValue();
    addNameSuffix(m_acceptedName);
}

std::string NetNamingElement::getNetName(const std::string& fallback) const
{
    return getTextValue(m_nameProperty, getNameSuffix().value_or(fallback));
}

void NetNamingElement::setNetName(const std::string& name)
{
    // Checked before anything is written, so a refused name leaves the element unchanged.
    if (hasPathSeparator(name))
        throw bv::InvalidArgumentException(describeRefusedName(name));
    if (auto* property = getProperties().getProperty<EntityPropertiesString>(m_nameProperty))
        property->setValue(name);
    m_acceptedName = name;
    createBlockItem();
    replaceNameSuffix(name);
    setModified();
}

bool NetNamingElement::applyEditedName()
{
    if (!wasEdited(m_nameProperty))
        return false;
    const std::string name = getTextValue(m_nameProperty);
    if (hasPathSeparator(name)) {
        displayMessage(describeRefusedName(name) + '\n');
        // The property already holds the refused text at this point, so the accepted name is
        // written back.
        PropertyHelper::setStringPropertyValue(m_acceptedName, this, m_nameProperty);
        return false;
    }
    setNetName(name);
    return true;
}

void NetNamingElement::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    SuffixedCircuitElement::readSpecificDataFromDataBase(document, entityMap);
    // Without this, a refused first edit after loading would restore an outdated name.
    m_acceptedName = getTextValue(m_nameProperty);
}
