#pragma once

#include "BVCore/Scripts/PythonHeaderEventBuilder.h"
#include "BVCore/Types/UID.h"
#include "BVModelEntities/Export.h"

#include <map>
#include <optional>
#include <string>

class EntityBase;

/// An entity whose events are handled by functions of a Python script.
class BV_MODEL_ENTITIES_EXPORT IEventHandler {
public:
    /// The names of the script entity and of its manifest entity; empty when none is chosen.
    virtual std::string getScriptName() = 0;
    virtual std::string getEnvironmentName() = 0;

    /// The function that the script names for the event. The map holds the entities that are loaded already.
    virtual std::optional<std::string> getEventHandlingFunction(PythonEventType event,
                                                                std::map<bv::UID, EntityBase*>& entityMap) = 0;

protected:
    ~IEventHandler() = default;
};
