/*
 * Packs a dialog's description into a request, together with the callback action and this
 * service's URL, which tell the client what to answer with and where.
 */
#include "BVGuiAPI/Requests/DialogHandler.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Service/ThisService.h"
#include "BVGui/Dialogs/PropertyDialogCfg.h"

namespace bv {

JsonDocument DialogHandler::createDialogRequest(const DialogCfg* config, const std::string& action,
                                                const std::string& callbackAction,
                                                const std::optional<std::string>& info)
{
    JsonDocument request;
    request.add(keys::Action, action)
        .add(keys::ui::Config, *config)
        .add(keys::ui::CallbackAction, callbackAction)
        .add(keys::ui::SenderUrl, ThisService::instance().getServiceURL());
    // Only a missing value leaves the key out; an empty string is still sent.
    if (info)
        request.add(keys::ui::Info, *info);
    return request;
}

JsonDocument DialogHandler::createDialogRequest(const PropertyDialogCfg& config, const std::string& callbackAction)
{
    // Passing the address picks the pointer overload. The conversion to DialogCfg needs the full
    // class definition, hence the include.
    return createDialogRequest(&config, actions::ui::PropertyDialog, callbackAction);
}

} // namespace bv
