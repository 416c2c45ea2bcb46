/*
 * Holds one text as a data entity of its own, so that the entity which refers to it can load it
 * separately.
 */
#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

/// The text behind an EntityResultText, in UTF-8.
class BV_MODEL_ENTITIES_EXPORT EntityResultTextData : public DataEntity {
public:
    BV_ENTITY_CLASS(EntityResultTextData);
    using DataEntity::DataEntity;

    const std::string& getText() const { return m_text; }
    void setText(std::string text);

protected:
    void describeFields(StoredFields& fields) override;

private:
    std::string m_text;
};
