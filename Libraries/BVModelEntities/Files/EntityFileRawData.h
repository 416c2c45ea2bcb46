#pragma once

#include "BVModelEntities/Files/EntityFile.h"

/// A file that the project keeps without interpreting it.
class BV_MODEL_ENTITIES_EXPORT EntityFileRawData : public EntityFile {
public:
    BV_ENTITY_CLASS(EntityFileRawData);

    using EntityFile::EntityFile;
};
