#pragma once

// Everything needed to read and write messages and records.

#include "BVCore/Json/JsonArray.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonFields.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Json/JsonMerge.h"
#include "BVCore/Json/JsonObject.h"
#include "BVCore/Json/JsonReader.h"
#include "BVCore/Json/JsonString.h"
#include "BVCore/Json/JsonText.h"
#include "BVCore/Json/JsonWriter.h"
#include "BVCore/Json/Serializable.h"
