#include "BVDataStorage/Mongo/Bucket.h"

#include "BVDataStorage/Mongo/Collection.h"
#include "BVDataStorage/Mongo/Native.h"

#include <istream>
#include <ostream>

namespace bv::mongo {

namespace {

constexpr size_t c_pieceLength = 1 << 20;

/// The driver's default, named so that the upload knows where each chunk ends.
constexpr size_t c_chunkLength = 255 * 1024;

using Stream = Handle<mongoc_stream_t, mongoc_stream_destroy>;

/// The result points into the value.
bson_value_t toNative(const bson::Value& value)
{
    bson_iter_t iterator = bson::Native::locate(value);
    return *bson_iter_value(&iterator);
}

[[noreturn]] void throwStreamError(const Stream& stream)
{
    bson_error_t error{};
    if (mongoc_gridfs_bucket_stream_error(stream.get(), &error))
        throwError(error);
    throw Exception("The GridFS file is incomplete");
}

} // namespace

/// The driver's handle of the bucket on the calling thread's connection, for one operation.
class Bucket::Opened {
public:
    explicit Opened(const Bucket& bucket) : m_connection(bucket.m_client.getConnection())
    {
        const Handle<mongoc_database_t, mongoc_database_destroy> database(
            mongoc_client_get_database(m_connection.get(), bucket.m_databaseName.c_str()));
        const bson::Document options = bson::document("bucketName", bucket.m_name, "chunkSizeBytes",
                                                      static_cast<int32_t>(c_chunkLength));
        bson_error_t error{};
        m_handle.reset(mongoc_gridfs_bucket_new(database.get(), bson::NativeView(options), nullptr, &error));
        if (!m_handle)
            throwError(error);
    }

    /// Stores the pieces that the source returns, up to the first empty one.
    bson::ObjectId upload(const std::string& fileName, const std::function<bson::Binary()>& source) const
    {
        const bson::Value id = bson::ObjectId::generate();
        const bson_value_t nativeId = toNative(id);
        bson_error_t error{};
        const Stream stream(mongoc_gridfs_bucket_open_upload_stream_with_id(m_handle.get(), &nativeId, fileName.c_str(),
                                                                            nullptr, &error));
        if (!stream)
            throwError(error);

        try {
            // The driver stores a chunk as soon as it is full. When the server refuses it, the driver keeps the full
            // buffer and, within the same write, tries to store it again for as long as bytes remain to be written:
            // for ever. So no write goes past the end of a chunk, and a refusal is reported by the next write.
            size_t written = 0;
            for (bson::Binary piece = source(); !piece.empty(); piece = source()) {
                while (!piece.empty()) {
                    const size_t length = std::min(piece.size(), c_chunkLength - written % c_chunkLength);
                    // The driver only reads through this pointer.
                    void* bytes = const_cast<uint8_t*>(piece.data());
                    if (mongoc_stream_write(stream.get(), bytes, length, 0) != static_cast<ssize_t>(length))
                        throwStreamError(stream);
                    written += length;
                    piece = piece.subspan(length);
                }
            }
            if (mongoc_stream_close(stream.get()) != 0)
                throwStreamError(stream);
        } catch (...) {
            // Destroying the stream would otherwise save what has arrived as if it were the whole file.
            mongoc_gridfs_bucket_abort_upload(stream.get());
            throw;
        }
        return id.getObjectId();
    }

    void download(const bson::Value& id, size_t length, const std::function<void(bson::Binary)>& sink) const
    {
        const bson_value_t nativeId = toNative(id);
        bson_error_t error{};
        const Stream stream(mongoc_gridfs_bucket_open_download_stream(m_handle.get(), &nativeId, &error));
        if (!stream)
            throwError(error);

        std::vector<uint8_t> piece(std::min(length, c_pieceLength));
        while (length > 0) {
            const ssize_t count = mongoc_stream_read(stream.get(), piece.data(), std::min(length, piece.size()), 0, 0);
            if (count <= 0)
                throwStreamError(stream);
            sink({piece.data(), static_cast<size_t>(count)});
            length -= static_cast<size_t>(count);
        }
    }

    void remove(const bson::Value& id) const
    {
        const bson_value_t nativeId = toNative(id);
        bson_error_t error{};
        if (!mongoc_gridfs_bucket_delete_by_id(m_handle.get(), &nativeId, &error))
            throwError(error);
    }

private:
    std::shared_ptr<mongoc_client_t> m_connection;
    Handle<mongoc_gridfs_bucket_t, mongoc_gridfs_bucket_destroy> m_handle;
};

Bucket::Bucket(Client client, std::string databaseName, std::string name)
    : m_client(std::move(client)), m_databaseName(checkedName(std::move(databaseName))),
      m_name(checkedName(std::move(name)))
{}

bson::ObjectId Bucket::upload(const std::string& fileName, bson::Binary content) const
{
    return Opened(*this).upload(fileName, [&content] { return std::exchange(content, {}); });
}

bson::ObjectId Bucket::upload(const std::string& fileName, std::istream& content) const
{
    std::vector<uint8_t> piece(c_pieceLength);
    return Opened(*this).upload(fileName, [&] {
        content.read(reinterpret_cast<char*>(piece.data()), std::ssize(piece));
        if (content.bad() || (content.fail() && !content.eof()))
            throw Exception("The content of the GridFS file could not be read");
        return bson::Binary(piece.data(), static_cast<size_t>(content.gcount()));
    });
}

std::vector<uint8_t> Bucket::download(const bson::Value& id) const
{
    const size_t length = getFileLength(id);
    std::vector<uint8_t> content;
    content.reserve(length);
    Opened(*this).download(
        id, length, [&content](bson::Binary piece) { content.insert(content.end(), piece.begin(), piece.end()); });
    return content;
}

void Bucket::download(const bson::Value& id, std::ostream& target) const
{
    Opened(*this).download(id, getFileLength(id), [&target](bson::Binary piece) {
        if (!target.write(reinterpret_cast<const char*>(piece.data()), std::ssize(piece)))
            throw Exception("The content of the GridFS file could not be written");
    });
}

void Bucket::remove(const bson::Value& id) const
{
    Opened(*this).remove(id);
}

size_t Bucket::getFileLength(const bson::Value& id) const
{
    const auto file = Collection(m_client, m_databaseName, m_name + ".files").findOne(bson::document("_id", id));
    if (!file)
        throw Exception("The GridFS file was not found in the bucket \"" + m_name + "\"");
    return (*file)["length"].get<size_t>();
}

} // namespace bv::mongo
