#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/JsonTypes.h"

#include <map>
#include <optional>
#include <string>

enum class PythonEventType { PropertyUpdated = 1, ItemDeleted, TaskStarted, TaskFinished, TableFilterChanged };

/// Finds which of a script's functions handles which event, from header lines such as
///
///     #@event: {"name": "ItemDeleted", "function": "on_delete"}
///
/// Bindings and the report add up over calls.
class BV_CORE_EXPORT PythonHeaderEventBuilder {
public:
    /// False when an event entry is unreadable or lacks its name or function. Unknown and repeated events are only
    /// reported.
    bool interpret(std::string_view script);

    std::optional<std::string> getFunctionName(PythonEventType event) const;
    const std::string& getReport() const { return m_report; }

private:
    bool isComplete(const bv::JsonValue& details);
    void bind(const bv::JsonValue& details);

    std::string m_report;
    std::map<PythonEventType, std::string> m_functions;
};
