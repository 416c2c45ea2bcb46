/*
 * Keeps a text as one stored field; setting it marks the entity modified, even when the text is
 * the same.
 */
#include "BVModelEntities/ResultTables/EntityResultTextData.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

BV_REGISTER_ENTITY(EntityResultTextData);

void EntityResultTextData::setText(std::string text)
{
    m_text = std::move(text);
    setModified();
}

void EntityResultTextData::describeFields(StoredFields& fields)
{
    fields.required("textData", m_text);
}
