#pragma once

#include "DocumentServer/Commands/Session.h"

namespace bv::docserver {

/// A command as it arrived. It refers to the bytes of its message.
struct Request {
    Session& session;
    std::string_view database{};
    Document body{};
    /// Arrays of documents that were sent beside the body.
    std::map<std::string_view, std::vector<Document>> sequences{};

    std::string_view getName() const { return body.begin()->name; }
    /// The value that goes with the command's name.
    Value getSubject() const { return body.begin()->value; }
    Store& getStore() const { return session.backend.store; }

    /// The collection that the command names.
    Namespace getNamespace() const;
    /// The same, after checking that the action is allowed on it.
    Namespace authorize(Action action) const;
    void authorize(Action action, const Namespace& target) const;
    [[noreturn]] void deny() const;

    /// An optional document; empty when it is missing.
    Document getDocument(std::string_view name) const;
    /// An optional number that must not be negative.
    std::optional<int64_t> getCount(std::string_view name) const;
    /// The documents of a write, from the body or from a sequence.
    std::vector<Document> getBatch(std::string_view name) const;
    /// What the write concern asks for.
    Durability getDurability() const;

    /// Replies with the cursor's first batch, and keeps the cursor if there is more.
    void replyWithCursor(Builder& reply, Cursor cursor) const;
};

} // namespace bv::docserver
