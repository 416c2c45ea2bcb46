/*
 * Gives handlers checked access to a request: its namespace, the caller's rights, optional fields,
 * write batches and the durability asked for. Optional fields treat null like absence, and bad
 * values throw. It also opens cursors: the first batch goes into the reply, and what remains is
 * kept in the backend for getMore.
 */
#include "DocumentServer/Commands/Request.h"

namespace bv::docserver {

Namespace Request::getNamespace() const
{
    return Namespace::checked(database, getSubject().asString());
}

Namespace Request::authorize(Action action) const
{
    Namespace name = getNamespace();
    authorize(action, name);
    return name;
}

void Request::authorize(Action action, const Namespace& target) const
{
    if (!session.login.allows(action, target))
        deny();
}

void Request::deny() const
{
    // A client without a login is told to authenticate; one that lacks the right sees the command
    // that was refused.
    if (!session.login.isAdmitted())
        throw Error(codes::Unauthorized, "Command ", getName(), " requires authentication");
    throw Error(codes::Unauthorized, "not authorized on ", database, " to execute command { ", getName(), ": ",
                getSubject().describe(), " }");
}

Document Request::getDocument(std::string_view name) const
{
    // The empty document lets callers look up fields or check options without asking whether there
    // are any.
    const Value value = body[name];
    return value && value.type != Type::Null ? value.asDocument() : Document();
}

std::optional<int64_t> Request::getCount(std::string_view name) const
{
    const Value value = body[name];
    // Absence differs from zero, so each caller can choose its own default.
    if (!value || value.type == Type::Null)
        return std::nullopt;
    if (value.asInteger() < 0)
        throw Error(codes::BadValue, "The field '", name, "' must not be negative");
    return value.asInteger();
}

std::vector<Document> Request::getBatch(std::string_view name) const
{
    std::vector<Document> batch;
    // A sequence sent beside the body goes before an array in it; checkFields has refused requests
    // with both.
    if (const auto sequence = sequences.find(name); sequence != sequences.end())
        batch = sequence->second;
    else
        for (const Member& element : body.require(name).asArray())
            batch.push_back(element.value.asDocument());

    if (batch.empty() || batch.size() > maxWriteBatchSize)
        throw Error(codes::BadValue, "Write batch sizes must be between 1 and ", std::to_string(maxWriteBatchSize));
    return batch;
}

Durability Request::getDurability() const
{
    const Document concern = getDocument("writeConcern");
    concern.allowOnly("w j fsync wtimeout", "write concern");
    const Value servers = concern["w"];
    const bool majority = servers.type == Type::String && servers.asString() == "majority";
    // A number up to 1 or "majority" will do; { w: 2 } is refused.
    if (servers && !majority && !(servers.isNumber() && servers.asInteger() <= 1))
        refuse("write concern", servers.describe());
    // "majority", "j" or "fsync" each ask for Power; { w: 1 } alone gives Process.
    return majority || concern["j"].asFlag() || concern["fsync"].asFlag() ? Durability::Power : Durability::Process;
}

void Request::replyWithCursor(Builder& reply, Cursor cursor) const
{
    constexpr int64_t defaultBatchSize = 101;
    // The batch size stands in "cursor" if the request has one, as for aggregate, and otherwise in
    // the body, as for find. Wrapping either as a request lets getCount check it.
    const Request options{session, database, body["cursor"] ? getDocument("cursor") : body};
    getDocument("cursor").allowOnly("batchSize", "cursor option");
    // Copied now, as the cursor may be moved away before the name is added.
    const std::string name = cursor.name.toString();
    // takeCursor later finds the cursor only for this identity.
    cursor.owner = session.login.getIdentity();
    cursor.holder = session.login.getMemoryHolder();
    cursor.expires = !body["noCursorTimeout"].asFlag();

    reply.open("cursor").openArray("firstBatch");
    const bool hasMore = cursor.fillBatch(Snapshot(getStore()).getConnection(), reply,
                                          options.getCount("batchSize").value_or(defaultBatchSize));
    // With "singleBatch" the rest is given up: the cursor is not kept and the id is 0.
    const bool staysOpen = hasMore && !body["singleBatch"].asFlag();
    reply.close().addInt64("id", staysOpen ? session.backend.cursors.keep(std::move(cursor)) : 0);
    reply.addString("ns", name).close();
}

} // namespace bv::docserver
