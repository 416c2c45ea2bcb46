#pragma once

#include "BVDataStorage/Bson/Document.h"

#include <optional>

struct _mongoc_client_t;
struct _mongoc_cursor_t;

namespace bv::mongo {

/// The documents that a query found, fetched in batches: `for (const bson::Document& found : collection.find())`.
/// It can be walked once, on the thread that made it. Stepping throws mongo::Exception when a batch cannot be fetched.
class BV_DATA_STORAGE_EXPORT Cursor {
public:
    class Iterator {
    public:
        explicit Iterator(Cursor& cursor) : m_cursor(&cursor) {}

        const bson::Document& operator*() const { return *m_cursor->m_current; }
        const bson::Document* operator->() const { return &**this; }
        Iterator& operator++()
        {
            m_cursor->advance();
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return !m_cursor->m_current; }

    private:
        Cursor* m_cursor;
    };

    Iterator begin() { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

    /// All documents that have not been stepped over yet.
    std::vector<bson::Document> toVector();

private:
    friend class Collection;

    /// Takes the driver's cursor over and fetches the first batch, so that a refused query throws at once.
    Cursor(std::shared_ptr<_mongoc_client_t> connection, _mongoc_cursor_t* cursor);

    void advance();

    std::shared_ptr<_mongoc_cursor_t> m_cursor;
    std::optional<bson::Document> m_current;
};

} // namespace bv::mongo
