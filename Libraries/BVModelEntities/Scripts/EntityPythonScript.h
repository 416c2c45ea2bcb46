#pragma once

#include "BVModelEntities/Files/EntityFileText.h"

/// The text file of a Python script.
class BV_MODEL_ENTITIES_EXPORT EntityPythonScript : public EntityFileText {
public:
    BV_ENTITY_CLASS(EntityPythonScript);

    using EntityFileText::EntityFileText;

    /// Unlike other texts from the shelf, a script gets a file name and a description, and can be renamed.
    void setLibraryElement(const bv::LibraryElement& element, bv::NewModelStateInfo& newState) override;
};
