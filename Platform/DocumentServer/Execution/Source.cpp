/*
 * Builds the links of a result chain, each a source that pulls from its input and pushes documents
 * into the sink it is given. A sink's false travels back up through the stages to the collection
 * or list, which stops there. Positions and counters live in the function objects between calls of
 * produce, so the next call goes on where the last one paused.
 */
#include "DocumentServer/Execution/Source.h"

namespace bv::docserver {

namespace {

/// A source whose state lives in a function object.
template <typename Function>
SourcePtr makeSource(Function function)
{
    struct FunctionSource : Source {
        explicit FunctionSource(Function function) : function(std::move(function)) {}
        void produce(Sqlite& connection, const Sink& sink) override { function(connection, sink); }
        Function function;
    };
    return std::make_unique<FunctionSource>(std::move(function));
}

/// A source that calls `step(document, sink)` for each document of its input.
template <typename Step>
SourcePtr makeStage(SourcePtr input, Step step)
{
    return makeSource(
        [input = std::move(input), step = std::move(step)](Sqlite& connection, const Source::Sink& sink) mutable {
            input->produce(connection, [&](Document document) { return step(document, sink); });
        });
}

} // namespace

SourcePtr fromCollection(Namespace name, Query query)
{
    return makeSource([name = std::move(name), search = Search(std::move(query)),
                       existed = false](Sqlite& connection, const Source::Sink& sink) mutable {
        // Looked up anew on each call, as the stream may go on in a later snapshot. A collection
        // not found yet gives nothing, but one that vanishes after it was found is an error.
        if (const std::optional<Collection> collection = Collection::find(connection, name)) {
            existed = true;
            search.resume(*collection, [&](RecordId, Document document) { return sink(document); });
        } else if (existed) {
            throw Error(codes::QueryPlanKilled, "The collection was dropped during the query");
        }
    });
}

SourcePtr fromList(std::vector<std::string> documents)
{
    return makeSource([documents = std::move(documents), next = size_t{0}](Sqlite&, const Source::Sink& sink) mutable {
        // The position moves on before the sink answers, so a document on which it pauses is not
        // handed on twice.
        while (next < documents.size() && sink(Document(documents[next++]))) {
        }
    });
}

SourcePtr filtered(SourcePtr input, Filter filter)
{
    return makeStage(std::move(input), [filter = std::move(filter)](Document document, const Source::Sink& sink) {
        // True for a rejected document keeps the input going.
        return !filter.matches(document) || sink(document);
    });
}

SourcePtr skipped(SourcePtr input, int64_t count)
{
    return makeStage(std::move(input), [count](Document document, const Source::Sink& sink) mutable {
        // With a count of 2, the first two documents see 2 and 1 and are dropped; the third sees 0
        // and goes on.
        return count-- > 0 || sink(document);
    });
}

SourcePtr limited(SourcePtr input, int64_t count)
{
    return makeSource([input = std::move(input), count](Sqlite& connection, const Source::Sink& sink) mutable {
        if (count > 0)
            input->produce(connection, [&](Document document) {
                --count;
                // The last document is still delivered, then false stops the input at once, so
                // that it does not search for one more.
                return sink(document) && count > 0;
            });
    });
}

SourcePtr projected(SourcePtr input, Projection projection)
{
    return makeStage(std::move(input),
                     [projection = std::move(projection)](Document document, const Source::Sink& sink) {
                         return sink(Document(projection.apply(document)));
                     });
}

} // namespace bv::docserver
