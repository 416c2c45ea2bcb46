#pragma once

#include "DocumentServer/Bson/Builder.h"
#include "DocumentServer/Query/Filter.h"

namespace bv::docserver {

/// A change to a document: a replacement, or "$set", "$setOnInsert", "$push" and "$pull". It refers to the bytes it was
/// parsed from.
class Update {
public:
    explicit Update(Document definition);

    bool isReplacement() const { return !m_definition.holdsOperators(); }

    /// The changed document, without what "$setOnInsert" sets. Throws when the change does not fit the document or
    /// would alter its "_id".
    std::string apply(Document document) const;

    /// The document that an upsert inserts: the query's equalities with this change applied.
    std::string makeNewDocument(Document query) const;

private:
    enum class Operator { Set, Push, Pull };

    struct Operation {
        Operator kind;
        FieldPath path;
        Value operand;
        Filter condition{};
        /// Only in the document that an upsert inserts.
        bool isForInsertOnly = false;

        std::string apply(Document document) const;
        void changeContainer(Builder& result, const Value& container, size_t step) const;
        void changeMember(Builder& result, const Value& value, size_t step) const;
        void changeTarget(Builder& result, std::string_view name, const Value& value) const;
    };

    std::string apply(Document document, bool isInsert) const;
    void addOperations(const Member& group);
    static void collectEqualities(Document query, std::vector<Operation>& operations);
    static void refuseOverlaps(const std::vector<Operation>& operations);

    Document m_definition;
    std::vector<Operation> m_operations;
};

} // namespace bv::docserver
