#include "BVDataStorage/Mongo/Cursor.h"

#include "BVDataStorage/Mongo/Native.h"

namespace bv::mongo {

Cursor::Cursor(std::shared_ptr<mongoc_client_t> connection, mongoc_cursor_t* cursor)
    // The deleter keeps the connection, which the driver needs to close the cursor on the server.
    : m_cursor(cursor, [connection](mongoc_cursor_t* owned) { mongoc_cursor_destroy(owned); })
{
    advance();
}

std::vector<bson::Document> Cursor::toVector()
{
    std::vector<bson::Document> documents;
    for (const bson::Document& document : *this)
        documents.push_back(document);
    return documents;
}

void Cursor::advance()
{
    m_current.reset();
    const bson_t* document = nullptr;
    bson_error_t error{};
    if (mongoc_cursor_next(m_cursor.get(), &document))
        m_current.emplace(bson::Native::view(document));
    else if (mongoc_cursor_error_document(m_cursor.get(), &error, &document))
        throwError(error, bson::Document(bson::Native::view(document)));
}

} // namespace bv::mongo
