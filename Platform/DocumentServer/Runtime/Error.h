/*
 * Turns a failure into an exception that carries what a driver needs: a number, a name and a
 * readable message. Code that detects a problem throws Error with an entry of the codes table and
 * pieces of text, which concat joins before the base class stores them. A handler then reads the
 * text from what() and the rest from getCode(). refuse is the shortcut for features that the
 * server lacks.
 */
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bv::docserver {

/// An error's number and name, as drivers know them.
struct ErrorCode {
    int number;
    // A view that owns nothing, so it has to refer to text that outlives every copy of the code;
    // the string literals in the table below do.
    std::string_view name;
};

namespace codes {
inline constexpr ErrorCode InternalError{1, "InternalError"};
inline constexpr ErrorCode BadValue{2, "BadValue"};
inline constexpr ErrorCode FailedToParse{9, "FailedToParse"};
inline constexpr ErrorCode UserNotFound{11, "UserNotFound"};
inline constexpr ErrorCode Unauthorized{13, "Unauthorized"};
inline constexpr ErrorCode TypeMismatch{14, "TypeMismatch"};
inline constexpr ErrorCode ProtocolError{17, "ProtocolError"};
inline constexpr ErrorCode AuthenticationFailed{18, "AuthenticationFailed"};
inline constexpr ErrorCode InvalidBSON{22, "InvalidBSON"};
inline constexpr ErrorCode NamespaceNotFound{26, "NamespaceNotFound"};
inline constexpr ErrorCode IndexNotFound{27, "IndexNotFound"};
inline constexpr ErrorCode PathNotViable{28, "PathNotViable"};
inline constexpr ErrorCode RoleNotFound{31, "RoleNotFound"};
inline constexpr ErrorCode DollarPrefixedFieldName{52, "DollarPrefixedFieldName"};
inline constexpr ErrorCode ConflictingUpdateOperators{40, "ConflictingUpdateOperators"};
inline constexpr ErrorCode CursorNotFound{43, "CursorNotFound"};
inline constexpr ErrorCode NamespaceExists{48, "NamespaceExists"};
inline constexpr ErrorCode InvalidRoleModification{49, "InvalidRoleModification"};
// Stands for two limits: the time that the client gave, checked between documents, and the
// matching budget that Operation::chargeMatching keeps for a query's regular expressions.
inline constexpr ErrorCode MaxTimeMSExpired{50, "MaxTimeMSExpired"};
inline constexpr ErrorCode InvalidIdField{53, "InvalidIdField"};
inline constexpr ErrorCode CommandNotFound{59, "CommandNotFound"};
inline constexpr ErrorCode ImmutableField{66, "ImmutableField"};
inline constexpr ErrorCode CannotCreateIndex{67, "CannotCreateIndex"};
inline constexpr ErrorCode InvalidOptions{72, "InvalidOptions"};
inline constexpr ErrorCode InvalidNamespace{73, "InvalidNamespace"};
inline constexpr ErrorCode IndexOptionsConflict{85, "IndexOptionsConflict"};
inline constexpr ErrorCode IndexKeySpecsConflict{86, "IndexKeySpecsConflict"};
inline constexpr ErrorCode OperationFailed{96, "OperationFailed"};
inline constexpr ErrorCode CannotIndexParallelArrays{171, "CannotIndexParallelArrays"};
inline constexpr ErrorCode QueryPlanKilled{175, "QueryPlanKilled"};
inline constexpr ErrorCode NotImplemented{238, "NotImplemented"};
inline constexpr ErrorCode IndexBuildAborted{276, "IndexBuildAborted"};
inline constexpr ErrorCode ClientDisconnect{279, "ClientDisconnect"};
inline constexpr ErrorCode QueryExceededMemoryLimitNoDiskUseAllowed{292, "QueryExceededMemoryLimitNoDiskUseAllowed"};
inline constexpr ErrorCode MechanismUnavailable{334, "MechanismUnavailable"};
inline constexpr ErrorCode UnsupportedOpQueryCommand{352, "UnsupportedOpQueryCommand"};
inline constexpr ErrorCode BSONObjectTooLarge{10334, "BSONObjectTooLarge"};
inline constexpr ErrorCode DuplicateKey{11000, "DuplicateKey"};
inline constexpr ErrorCode OutOfDiskSpace{14031, "OutOfDiskSpace"};
// For this entry and the next, the name sent to clients is built from the number and differs from
// the constant's own name.
inline constexpr ErrorCode RoleExists{51002, "Location51002"};
inline constexpr ErrorCode UserExists{51003, "Location51003"};
} // namespace codes

// Pieces are views, so a number has to be made text first, as with std::to_string. A temporary
// string made in the call lives until the call is over, which is long enough for the copy made
// here.
inline std::string concat(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (const std::string_view piece : pieces)
        text += piece;
    return text;
}

/// A failure that the client is told about.
class Error : public std::runtime_error {
public:
    /// The message is the given pieces of text in a row.
    template <typename... Pieces>
    Error(ErrorCode code, const Pieces&... pieces) : std::runtime_error(concat({pieces...})), m_code(code)
    {}

    ErrorCode getCode() const { return m_code; }

private:
    ErrorCode m_code;
};

/// Refuses, by its name, a feature that a full database server may have.
[[noreturn]] inline void refuse(std::string_view kind, std::string_view name)
{
    // With "command" and "foo" the client reads: The command 'foo' is not supported by this
    // server.
    throw Error(codes::NotImplemented, "The ", kind, " '", name, "' is not supported by this server");
}

} // namespace bv::docserver
