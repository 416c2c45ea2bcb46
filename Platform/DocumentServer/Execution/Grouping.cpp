/*
 * Groups documents by a key expression and sums up expressions for each group. The first call of
 * `produce` reads the whole input and turns the groups into a list of finished documents; that
 * call and later ones deliver from the list. Memory is tracked throughout: an estimate while
 * groups are built, then the size of the results that remain. Expressions are limited to constants
 * and plain field paths, and "$sum" is the only accumulator.
 */
#include "DocumentServer/Execution/Grouping.h"

#include "DocumentServer/Bson/OrderKey.h"
#include "DocumentServer/Runtime/HeldMemory.h"
#include "DocumentServer/Runtime/Operation.h"

namespace bv::docserver {

namespace {

// A constant or a path to a field: "$a.b" reads member b of member a, while "a.b" without the
// dollar sign is just that text.
class Expression {
public:
    explicit Expression(const Value& value) : m_type(value.type), m_bytes(value.bytes)
    {
        if (value.isContainer())
            refuse("expression",
                   value.getContent().holdsOperators() ? value.getContent().begin()->name : value.describe());
        if (value.type == Type::String && value.asString().starts_with('$'))
            m_path = FieldPath::plain(value.asString().substr(1));
    }

    /// A missing member gives null.
    Value evaluate(Document document) const
    {
        if (!m_path)
            return {m_type, m_bytes};
        Value value = document.asValue();
        for (const std::string& step : m_path->getSteps()) {
            // Tested before each step, so an array at the end of the path is still returned as a
            // value.
            if (value.type == Type::Array)
                refuse("expression through an array", m_path->getText());
            value = value.getContent()[step];
        }
        return value ? value : Value{Type::Null, {}};
    }

private:
    Type m_type;
    std::string m_bytes;
    std::optional<FieldPath> m_path;
};

/// Has the widest type among its terms, or a wider one if it would overflow. Other values than numbers are passed over.
class Sum {
public:
    void add(const Value& term)
    {
        if (term.type == Type::Decimal)
            refuse("sum of the type", "decimal");
        if (!term.isNumber())
            return;
        // The real sum runs along from the first term, so the result can still become a double at
        // a later one: 2, 3 and 0.5 give 5.5.
        m_real += term.type == Type::Double ? term.asDouble() : static_cast<long double>(term.asInteger());
        m_isWide |= term.type == Type::Int64;
        // For a double the right side is not evaluated, so the integer sum takes only integers.
        // Adding 1 to the largest 64-bit integer overflows; the wrapped integer is then no longer
        // used, since `write` looks at this flag first.
        m_isReal |= term.type == Type::Double || __builtin_add_overflow(m_integer, term.asInteger(), &m_integer);
    }

    void write(Builder& result, std::string_view name) const
    {
        if (m_isReal)
            result.addDouble(name, static_cast<double>(m_real));
        else if (m_isWide)
            result.addInt64(name, m_integer);
        else
            result.addInteger(name, m_integer);
    }

private:
    int64_t m_integer = 0;
    long double m_real = 0;
    bool m_isWide = false;
    bool m_isReal = false;
};

class Grouping : public Source {
public:
    Grouping(SourcePtr input, Document definition) : m_input(std::move(input)), m_key(definition.require("_id"))
    {
        for (const auto& [name, accumulator] : definition) {
            if (name == "_id")
                continue;
            accumulator.asDocument().allowOnly("$sum", "accumulator");
            m_terms.emplace_back(name, Expression(accumulator.asDocument().require("$sum")));
            // A sum while grouping, then a member of the result, which is copied once more into the list.
            m_termBytes += sizeof(Sum) + 2 * (name.size() + 10);
        }
    }

    void produce(Sqlite& connection, const Sink& sink) override
    {
        // Computed once. Later batches go on in the same list, since the input has been used up.
        if (!m_results)
            m_results = fromList(computeGroups(connection));
        m_results->produce(connection, sink);
    }

private:
    struct Group {
        Builder result;
        std::vector<Sum> sums;
    };

    /// The groups are held in memory, as much as a sort may hold.
    std::vector<std::string> computeGroups(Sqlite& connection)
    {
        // The map's node with the headers of the key, the result and the sums, beside their bytes.
        constexpr size_t overheadPerGroup = 128;
        std::map<std::string, Group> groups;
        size_t held = 0;
        m_input->produce(connection, [&](Document document) {
            const Value key = m_key.evaluate(document);
            // The map is sorted by the encoded key, so the groups also come out in that order. The
            // "_id" shown is the key value of the group's first document.
            const auto [entry, isNew] = groups.try_emplace(keyOf(key));
            Group& group = entry->second;
            if (isNew) {
                group.result.add("_id", key);
                group.sums.resize(m_terms.size());
                // Only a new group adds to the estimate, as further documents just change its
                // sums. The key's value counts twice, for the result being built and for its copy
                // in the list.
                held += overheadPerGroup + entry->first.size() + 2 * key.bytes.size() + m_termBytes;
                if (held > maxSortBytes) {
                    // Noted here as well, because the throw skips the call at the end.
                    Operation::noteHeldMemory(held);
                    throw Error(codes::QueryExceededMemoryLimitNoDiskUseAllowed, "Exceeded memory limit of ",
                                std::to_string(maxSortBytes),
                                " bytes for $group, and this server does not group on disk.");
                }
                m_memory.resize(held);
            }
            for (size_t index = 0; index < m_terms.size(); ++index)
                group.sums[index].add(m_terms[index].second.evaluate(document));
            return true;
        });

        std::vector<std::string> results;
        for (auto& [key, group] : groups) {
            // The sums follow "_id" in the order of the definition, and only now, when the input
            // has ended and their types are final.
            for (size_t index = 0; index < m_terms.size(); ++index)
                group.sums[index].write(group.result, m_terms[index].first);
            results.push_back(group.result.finish());
        }
        Operation::noteHeldMemory(held);
        // The groups go with this function; their results stay with the cursor until they are fetched.
        size_t kept = results.capacity() * sizeof(std::string);
        for (const std::string& result : results)
            kept += result.capacity();
        // Replaces the estimate by what the list really takes, string headers included, so that
        // the share no longer covers the map.
        m_memory.resize(kept);
        return results;
    }

    SourcePtr m_input;
    Expression m_key;
    std::vector<std::pair<std::string, Expression>> m_terms;
    size_t m_termBytes = 0;
    SourcePtr m_results;
    HeldMemory::Share m_memory{"$group"};
};

} // namespace

SourcePtr grouped(SourcePtr input, Document definition)
{
    // Nothing is read from the input yet, but a definition with an unsupported expression or
    // accumulator already throws here.
    return std::make_unique<Grouping>(std::move(input), definition);
}

} // namespace bv::docserver
