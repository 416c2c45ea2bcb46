#pragma once

#include "BVDataStorage/Bson/Document.h"

namespace bv::mongo {

/// The server's error codes that callers tell apart.
enum ErrorCode : int {
    NoServerError = 0,
    UserNotFound = 11,
    Unauthorized = 13,
    AuthenticationFailed = 18,
    NamespaceNotFound = 26,
    RoleNotFound = 31,
    NamespaceExists = 48,
    DuplicateKey = 11000,
    OutOfDiskSpace = 14031,
    RoleExists = 51002,
    UserExists = 51003
};

/// A failure of the database driver, or an error that the server answered with.
class BV_DATA_STORAGE_EXPORT Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, int code = NoServerError, const bson::Document& reply = {})
        : std::runtime_error(message), m_code(code), m_reply(reply)
    {}

    /// The server's code; NoServerError when it was not reached or the driver itself refused.
    int getCode() const { return m_code; }
    /// Empty when there was none.
    const bson::Document& getReply() const { return m_reply; }

private:
    int m_code;
    bson::Document m_reply;
};

} // namespace bv::mongo
