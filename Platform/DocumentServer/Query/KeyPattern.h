#pragma once

#include "DocumentServer/Query/FieldPath.h"

namespace bv::docserver {

/// Paths with directions, such as {"Quantity": 1, "Series": -1}: what an index covers, or a sort order.
class KeyPattern {
public:
    struct Field {
        FieldPath path;
        bool descending;
    };

    KeyPattern() = default;
    explicit KeyPattern(Document pattern);

    const std::vector<Field>& getFields() const { return m_fields; }

    /// Replaces `keys` by the document's keys in an index, each after the prefix: one, or one for each different
    /// element of an array. Index keys always ascend. Throws when more than one field has several values.
    void makeIndexKeys(Document document, std::string_view prefix, std::vector<std::string>& keys) const;

    /// A key that ascends in this order. An array sorts by the element that comes first.
    std::string makeSortKey(Document document) const;

private:
    std::vector<Field> m_fields;
};

} // namespace bv::docserver
