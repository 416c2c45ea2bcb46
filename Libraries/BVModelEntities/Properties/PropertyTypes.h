#pragma once

// The property set with all types of property.

#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/EntityPropertiesBoolean.h"
#include "BVModelEntities/Properties/EntityPropertiesColor.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/Properties/EntityPropertiesExtendedEntityList.h"
#include "BVModelEntities/Properties/EntityPropertiesGuiPainter.h"
#include "BVModelEntities/Properties/EntityPropertiesInteger.h"
#include "BVModelEntities/Properties/EntityPropertiesProjectList.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/Properties/EntityPropertiesString.h"
