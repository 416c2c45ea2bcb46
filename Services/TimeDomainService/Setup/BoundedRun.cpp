/*
 * Runs the time stepping in a second process and brings its outcome back into the caller's
 * SimulationRun. That process steps the run and sends framed messages: percentages on the way,
 * then the packed results or the text of a failure. The caller reads frames until the stream ends,
 * weighs the exit code against them, and only then overwrites its own sinks. Results travel as raw
 * bytes without names or tags, so packing and unpacking must visit the pipelines and their fields
 * in the same order and with the same types. A process-wide flag ends the waiting.
 */
#include "TimeDomainService/Setup/BoundedRun.h"

#include "BVSystem/Processes/ForkedWork.h"
#include "BVSystem/Processes/WorkFrames.h"
#include "TimeDomainService/Setup/SimulationRun.h"
#include "TimeDomainService/Setup/SolverSettings.h"

#include <atomic>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

namespace bv::fittd {

namespace {

// Nothing sets this back to false, so after a cancellation each later run is refused before a copy
// is made.
std::atomic<bool> cancelled = false;

/// What the copy sends.
enum Frame : char { Progress = 'P', Failure = 'F', Error = 'E', Results = 'R' };

// Begins with a semicolon because it is joined to the end of a clause that says what happened.
constexpr char noResults[] = "; the run was stopped, and no results were stored.";

template <typename T>
void append(std::string& out, const T& value)
{
    // The bytes are sent as they lie in memory, so a type that owns memory would send a pointer
    // that means nothing to the reader.
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void appendVector(std::string& out, const std::vector<double>& values)
{
    // The element count goes first, so that the reader knows where the vector ends: three doubles
    // take 8 + 24 = 32 bytes, an empty vector 8.
    append(out, uint64_t(values.size()));
    out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
}

/// Reads what the copy packed, in the same order.
class Unpacker {
public:
    // Only views the bytes; the string behind them must outlive the unpacker.
    explicit Unpacker(std::string_view bytes) : m_bytes(bytes) {}

    template <typename T>
    T take()
    {
        T value{};
        need(sizeof value);
        std::memcpy(&value, m_bytes.data(), sizeof value);
        m_bytes.remove_prefix(sizeof value);
        return value;
    }

    std::vector<double> takeVector()
    {
        const auto count = take<uint64_t>();
        // Checked before the allocation, and by division, so that a huge count can neither
        // overflow a product nor ask for the memory. With 20 bytes left, 20 / 8 gives 2, and a
        // count of 3 is refused.
        if (count > m_bytes.size() / sizeof(double))
            cutShort();
        std::vector<double> values(count);
        std::memcpy(values.data(), m_bytes.data(), count * sizeof(double));
        m_bytes.remove_prefix(count * sizeof(double));
        return values;
    }

    bool atEnd() const { return m_bytes.empty(); }

private:
    void need(size_t bytes) const
    {
        if (m_bytes.size() < bytes)
            cutShort();
    }
    [[noreturn]] static void cutShort()
    {
        throw RunFailure(std::string("The results that the time stepping sent back are cut short") + noResults);
    }

    std::string_view m_bytes;
};

/// The samples of an accumulating sink, and the sums of a summing one; nothing of the other sinks changes in a run.
void pack(const ResultSink& sink, std::string& out)
{
    // A sink that matches none of the types adds no bytes, and unpack takes none for it. A type
    // added here needs its counterpart there.
    if (const auto* scalar = dynamic_cast<const ResultSinkScalarAccumalating*>(&sink)) {
        appendVector(out, scalar->times);
        appendVector(out, scalar->values);
    } else if (const auto* vector = dynamic_cast<const ResultSinkVector3DAccumalating*>(&sink)) {
        for (const std::vector<double>* values : {&vector->times, &vector->xValues, &vector->yValues, &vector->zValues})
            appendVector(out, *values);
    } else if (const auto* complex = dynamic_cast<const ResultSinkScalarComplexSum*>(&sink)) {
        // The sum may be null, so a flag tells the reader whether a step and values follow; the
        // magnitudes are sent either way.
        append(out, bool(complex->sum));
        append(out, complex->sampleMagnitudes);
        if (complex->sum) {
            append(out, complex->sum->step);
            appendVector(out, complex->sum->values);
        }
    } else if (const auto* field = dynamic_cast<const ResultSinkVector3DComplexSum*>(&sink)) {
        append(out, bool(field->sum));
        if (field->sum) {
            append(out, field->sum->step);
            append(out, field->sum->count);
            for (const std::vector<double>* values : {&field->sum->x, &field->sum->y, &field->sum->z})
                appendVector(out, *values);
        }
    }
}

void unpack(ResultSink& sink, Unpacker& in)
{
    if (auto* scalar = dynamic_cast<ResultSinkScalarAccumalating*>(&sink)) {
        scalar->times = in.takeVector();
        scalar->values = in.takeVector();
    } else if (auto* vector = dynamic_cast<ResultSinkVector3DAccumalating*>(&sink)) {
        for (std::vector<double>* values : {&vector->times, &vector->xValues, &vector->yValues, &vector->zValues})
            *values = in.takeVector();
    } else if (auto* complex = dynamic_cast<ResultSinkScalarComplexSum*>(&sink)) {
        const bool summed = in.take<bool>();
        // The packing side writes the member's own type, while this side names it: a member that
        // changes its type must be changed here too.
        complex->sampleMagnitudes = in.take<double>();
        // Dropped first, so that a sum already in this sink does not remain when the copy had
        // none.
        complex->sum.reset();
        if (summed) {
            complex->sum = std::make_unique<ResultContainerScalarComplex>(in.take<int32_t>());
            complex->sum->values = in.takeVector();
        }
    } else if (auto* field = dynamic_cast<ResultSinkVector3DComplexSum*>(&sink)) {
        field->sum.reset();
        if (in.take<bool>()) {
            field->sum = std::make_unique<ResultContainerVector3DComplex>(in.take<int32_t>(), 0);
            // The container is made for no nodes and its vectors are replaced whole, so the count
            // has to be set by hand.
            field->sum->count = in.take<uint64_t>();
            for (std::vector<double>* values : {&field->sum->x, &field->sum->y, &field->sum->z})
                *values = in.takeVector();
        }
    }
}

/// The body of the copy: the run, then its results, or the reason that it has none.
int stepInCopy(SimulationRun& run, int output)
{
    // Within the copy, showing progress means sending the percentage as a frame; runBounded then
    // calls the caller's own function with it.
    if (run.progress && run.progress->show) {
        run.progress->show = [output](int percent) {
            workFrames::send(output, Progress, std::string_view(reinterpret_cast<const char*>(&percent), sizeof percent));
        };
    }
    try {
        run.run();
        std::string results;
        // The passes lead, because runBounded takes them before it goes through the sinks.
        append(results, run.passes);
        for (const auto& pipeline : run.pipelines)
            pack(pipeline->getSink(), results);
        return workFrames::send(output, Results, results) ? 0 : 1;
    } catch (const RunFailure& failure) {
        workFrames::send(output, Failure, failure.what());
    } catch (const std::bad_alloc&) {
        // Told by the exit code alone, without a frame; runBounded has the code described before
        // it looks at any message.
        return ForkedWork::MemoryBoundCode;
    } catch (const std::exception& failure) {
        workFrames::send(output, Error, failure.what());
    }
    return 2;
}

} // namespace

void cancelBoundedRuns()
{
    cancelled = true;
}

void runBounded(SimulationRun& run)
{
    const auto stopped = [] { return RunFailure(std::string("The service shuts down") + noResults); };
    if (cancelled)
        throw stopped();
    ForkedWork copy([&run](int output) { return stepInCopy(run, output); });
    workFrames::Reader reader;
    std::optional<std::string> failure, error, results;
    for (;;) {
        // Looked at before each read, and a read is given 200 ms, so a cancellation is noticed
        // even while the copy sends nothing.
        if (cancelled) {
            copy.kill();
            copy.wait();
            throw stopped();
        }
        const std::optional<std::string> bytes = copy.read(std::chrono::milliseconds(200));
        // No value means that nothing came in time; an empty string, below, means that the stream
        // has ended.
        if (!bytes)
            continue;
        if (bytes->empty())
            break;
        reader.add(*bytes);
        char kind = 0;
        std::string payload;
        // One read may bring several frames or only part of one, so the reader lives across the
        // reads and is drained after each.
        while (reader.next(kind, payload)) {
            if (kind == Progress && payload.size() == sizeof(int) && run.progress && run.progress->show) {
                int percent = 0;
                std::memcpy(&percent, payload.data(), sizeof percent);
                run.progress->show(percent);
            } else if (kind == Failure) {
                failure = std::move(payload);
            } else if (kind == Error) {
                error = std::move(payload);
            } else if (kind == Results) {
                results = std::move(payload);
            }
        }
    }
    const int end = copy.wait();
    // A reached bound is reported ahead of any message, since it explains why frames may be
    // missing.
    if (const std::string bound = copy.describeBoundReached(end); !bound.empty())
        throw RunFailure("The time stepping " + bound + noResults);
    if (failure)
        throw RunFailure(*failure);
    if (error)
        throw std::runtime_error(*error);
    // Results count only together with exit code 0; either one alone is not a finished run.
    if (end != 0 || !results)
        throw RunFailure("The time stepping ended with " + ForkedWork::describeEnd(end) + noResults);

    // SimulationRun::run set this in the copy's memory, which the caller does not see, so it is
    // repeated here.
    if (run.settings)
        run.settings->activeThreads = 1;
    Unpacker in(*results);
    run.passes = in.take<uint64_t>();
    for (const auto& pipeline : run.pipelines)
        unpack(pipeline->getSink(), in);
    if (!in.atEnd())
        throw RunFailure(std::string("The results that the time stepping sent back do not fit the run") + noResults);
}

} // namespace bv::fittd
