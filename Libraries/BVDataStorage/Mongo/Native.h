#pragma once

// The bridge to libmongoc, for the sources in Mongo/ only.

#include "BVDataStorage/Bson/Native.h"
#include "BVDataStorage/Mongo/Exception.h"

#include <mongoc/mongoc.h>

namespace bv::mongo {

template <auto destroy>
struct Destroyer {
    template <class T>
    void operator()(T* handle) const
    {
        destroy(handle);
    }
};

template <class T, auto destroy>
using Handle = std::unique_ptr<T, Destroyer<destroy>>;

[[noreturn]] inline void throwError(const bson_error_t& error, const bson::Document& reply = {})
{
    int code = NoServerError;
    if (error.domain == MONGOC_ERROR_SERVER || error.domain == MONGOC_ERROR_WRITE_CONCERN)
        code = static_cast<int>(error.code);
    else if (error.domain == MONGOC_ERROR_CLIENT && error.code == MONGOC_ERROR_CLIENT_AUTHENTICATE)
        code = AuthenticationFailed;
    throw Exception(error.message, code, reply);
}

/// Calls a function of the driver whose last two parameters are a reply and an error. Returns the one or throws the
/// other.
template <class Function, class... Arguments>
bson::Document call(Function function, Arguments&&... arguments)
{
    bson_t nativeReply = BSON_INITIALIZER;
    const Handle<_bson_t, bson_destroy> release(&nativeReply);
    bson_error_t error{};
    const bool succeeded = function(arguments..., &nativeReply, &error);

    const bson::Document reply(bson::Native::view(&nativeReply));
    if (!succeeded)
        throwError(error, reply);
    return reply;
}

/// The driver would cut a name at a zero byte, and so address something else.
inline std::string checkedName(std::string name)
{
    if (name.find('\0') != std::string::npos)
        throw Exception("A name in the database cannot hold a zero byte");
    return name;
}

} // namespace bv::mongo
