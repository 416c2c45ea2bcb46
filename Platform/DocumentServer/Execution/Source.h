#pragma once

#include "DocumentServer/Execution/Search.h"
#include "DocumentServer/Query/Projection.h"

#include <memory>

namespace bv::docserver {

/// A stream of documents that can pause and go on in a later snapshot. Results are chains of these.
class Source {
public:
    /// Takes a document, which is valid during the call, and returns false to pause the stream.
    using Sink = std::function<bool(Document)>;

    virtual ~Source() = default;

    /// Hands on further documents until the sink pauses or none is left.
    virtual void produce(Sqlite& connection, const Sink& sink) = 0;
};

using SourcePtr = std::unique_ptr<Source>;

/// A collection that does not exist is empty.
SourcePtr fromCollection(Namespace name, Query query);
SourcePtr fromList(std::vector<std::string> documents);

SourcePtr filtered(SourcePtr input, Filter filter);
SourcePtr skipped(SourcePtr input, int64_t count);
SourcePtr limited(SourcePtr input, int64_t count);
SourcePtr projected(SourcePtr input, Projection projection);

} // namespace bv::docserver
