/*
 * Builds a script entity from a library element: the content is stored first, then the file name,
 * text encoding and description follow from the same element.
 */
#include "BVModelEntities/Scripts/EntityPythonScript.h"

#include "BVCore/Text/EncodingGuesser.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Library/LibraryElement.h"
#include "BVModelEntities/Scripts/LibraryDescription.h"

BV_REGISTER_ENTITY(EntityPythonScript);

void EntityPythonScript::setLibraryElement(const bv::LibraryElement& element, bv::NewModelStateInfo& newState)
{
    storeLibraryContent(element, newState);

    const std::string fullName = element.getNewEntityFolder() + '/' + element.getName() + ".py";
    // A name may contain slashes: "Scripts" and "a/b" give "Scripts/a/b.py", split into
    // "Scripts/a" and "b.py".
    const size_t lastSlash = fullName.rfind('/');
    setFileProperties(fullName.substr(0, lastSlash), fullName.substr(lastSlash + 1), "py");

    setTreeItemEditable(true);
    setTextEncoding(bv::EncodingGuesser()(element.getData()));
    bv::addLibraryDescription(element, getProperties());
}
