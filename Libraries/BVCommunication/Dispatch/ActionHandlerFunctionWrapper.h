#pragma once

#include "BVCommunication/Dispatch/ActionHandleConnector.h"
#include "BVCore/Service/ReturnMessage.h"

#include <type_traits>

namespace bv::intern {

/// Makes a connector's handler of a member function, which may take the request or nothing. A string that it returns
/// is the reply, a ReturnMessage is written as JSON, and no result is answered with Ok.
template <typename Member>
struct ActionHandlerFunctionWrapper {
    template <typename Object>
    static ActionHandleConnector::Handler wrap(Member member, Object* object)
    {
        return [member, object]([[maybe_unused]] JsonDocument& document) {
            if constexpr (std::is_invocable_v<Member, Object*, JsonDocument&>)
                return replyOf([&] { return (object->*member)(document); });
            else
                return replyOf([&] { return (object->*member)(); });
        };
    }

private:
    template <typename Call>
    static std::string replyOf(Call call)
    {
        if constexpr (std::is_void_v<decltype(call())>) {
            call();
            return ReturnMessage::toJson(ReturnMessage::Ok, "");
        } else if constexpr (std::is_same_v<decltype(call()), ReturnMessage>) {
            return call().toJson();
        } else {
            return call();
        }
    }
};

} // namespace bv::intern
