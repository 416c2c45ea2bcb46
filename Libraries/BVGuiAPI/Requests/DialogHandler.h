#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVGuiAPI/Export.h"

#include <optional>
#include <string>

namespace bv {

class DialogCfg;
class PropertyDialogCfg;

/// Builds the request that makes the client show a dialog, and answer this service with the callback action.
class BV_GUI_API_EXPORT DialogHandler {
public:
    DialogHandler() = delete;

    /// The description must not be null.
    static JsonDocument createDialogRequest(const DialogCfg* config, const std::string& action,
                                            const std::string& callbackAction,
                                            const std::optional<std::string>& info = {});
    static JsonDocument createDialogRequest(const PropertyDialogCfg& config, const std::string& callbackAction);
};

} // namespace bv
