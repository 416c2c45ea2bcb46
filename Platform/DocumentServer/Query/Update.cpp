/*
 * Applies updates by writing a new document rather than changing bytes in place. The constructor
 * turns operator groups into a list of operations whose paths may not overlap. Each operation
 * reads the result of the one before and follows its path step by step, copying everything beside
 * it, until the target is changed. An upsert uses the same operations twice: first to build a seed
 * from the query's equalities, then to apply the update to it.
 */
#include "DocumentServer/Query/Update.h"

#include "DocumentServer/Bson/OrderKey.h"
#include "DocumentServer/Runtime/Error.h"

#include <algorithm>
#include <charconv>

namespace bv::docserver {

namespace {

/// Fills an array with nulls up to the position that the step names.
void padArray(Builder& result, size_t size, const std::string& step)
{
    constexpr size_t maxPadding = 1'500'000;
    size_t position = 0;
    std::from_chars(step.data(), step.data() + step.size(), position);
    // Comparing the text refuses "x", "01" and numbers that overflow, which leave the position at
    // 0. It also ensures that the subtraction below cannot wrap. With size 2 and step "4", nulls
    // go to positions 2 and 3, and the caller adds position 4.
    if (std::to_string(position) != step || position < size)
        throw Error(codes::PathNotViable, "Cannot create field '", step, "' in an array");
    if (position - size > maxPadding)
        throw Error(codes::BadValue, "The array position ", step, " lies too far behind the array's end");
    for (; size < position; ++size)
        result.add({}, {Type::Null, {}});
}

std::string replace(Document document, Document replacement)
{
    Builder result;
    // The old "_id" moves to the front when the replacement has none. One that the replacement
    // brings is compared with the old one in apply().
    if (const Value id = document["_id"]; id && !replacement["_id"])
        result.add("_id", id);
    return result.addAll(replacement).finish();
}

} // namespace

Update::Update(Document definition) : m_definition(definition)
{
    for (const Member& member : definition) {
        // All members must be of the same sort: operators in an operator update, plain fields in a
        // replacement.
        if (member.name.starts_with('$') == isReplacement())
            throw Error(codes::FailedToParse, "An update cannot mix operators and fields, as at ", member.name);
        if (!isReplacement())
            addOperations(member);
    }
    refuseOverlaps(m_operations);
}

std::string Update::apply(Document document) const
{
    return apply(document, false);
}

std::string Update::apply(Document document, bool isInsert) const
{
    std::string result = isReplacement() ? replace(document, m_definition) : std::string(document.getBytes());
    for (const Operation& operation : m_operations) {
        if (isInsert || !operation.isForInsertOnly)
            result = operation.apply(Document(result));
    }

    // A document without "_id", such as an upsert's seed, may gain one here.
    const Value oldId = document["_id"];
    const Value newId = Document(result)["_id"];
    if (oldId && keyOf(oldId) != keyOf(newId))
        throw Error(codes::ImmutableField, "The update would modify the immutable field '_id'");
    return result;
}

// The query {"a": 1, "b": {"$gt": 2}} with {"$set": {"c": 3}} gives {"a": 1, "c": 3}, as "b" has
// no equality to take over.
std::string Update::makeNewDocument(Document query) const
{
    std::vector<Operation> equalities;
    collectEqualities(query, equalities);
    // Refuses a query that asks for "a" twice, or for both "a" and "a.b", since the seed could not
    // follow both.
    refuseOverlaps(equalities);

    std::string seed(Document().getBytes());
    for (const Operation& equality : equalities)
        seed = equality.apply(Document(seed));
    // A replacement takes no more than "_id" from the seed.
    return apply(Document(seed), true);
}

void Update::addOperations(const Member& group)
{
    if (!isListed("$set $setOnInsert $push $pull", group.name))
        refuse("update operator", group.name);

    for (const auto& [name, operand] : group.value.asDocument()) {
        Operation operation{Operator::Set, FieldPath::plain(name), operand};
        operation.isForInsertOnly = group.name == "$setOnInsert";
        if (group.name == "$pull") {
            operation.kind = Operator::Pull;
            // Parsed once here, so a bad condition fails before a document is touched.
            operation.condition = Filter::parseElementCondition(operand);
        } else if (group.name == "$push") {
            operation.kind = Operator::Push;
            // Otherwise an operand such as {"$each": [1, 2]} would be stored as an element.
            if (operand.getContent().holdsOperators())
                refuse("$push modifier", operand.getContent().begin()->name);
        }
        m_operations.push_back(std::move(operation));
    }
}

void Update::collectEqualities(Document query, std::vector<Operation>& operations)
{
    // Only "$and" is followed, because all its parts must hold. Other operators at this level and
    // regular expressions fix no value and are skipped.
    for (const auto& [name, condition] : query) {
        if (name == "$and") {
            for (const Member& element : condition.asArray())
                collectEqualities(element.value.asDocument(), operations);
        } else if (!name.starts_with('$') && condition.type != Type::Regex) {
            const Document members = condition.getContent();
            // {"a": {"$eq": 5}} yields 5, while {"a": {"b": 1}} yields the whole document {"b":
            // 1}.
            if (const Value value = members.holdsOperators() ? members["$eq"] : condition)
                operations.push_back({Operator::Set, FieldPath::plain(name), value});
        }
    }
}

void Update::refuseOverlaps(const std::vector<Operation>& operations)
{
    std::vector<std::string> paths;
    // The added dot makes "a." a prefix of "a.b." but not of "ab.". After sorting, a path's
    // extensions follow it directly, so comparing neighbours finds every conflict, equal paths
    // included.
    for (const Operation& operation : operations)
        paths.push_back(operation.path.getText() + '.');
    std::ranges::sort(paths);
    for (size_t index = 1; index < paths.size(); ++index)
        if (paths[index].starts_with(paths[index - 1]))
            throw Error(codes::ConflictingUpdateOperators, "The update has a conflict at ", paths[index - 1]);
}

std::string Update::Operation::apply(Document document) const
{
    Builder result;
    changeContainer(result, document.asValue(), 0);
    if (result.getSize() >= maxDocumentSize)
        throw Error(codes::BSONObjectTooLarge, "The document would be larger than 16 MiB after the update");
    return result.finish();
}

void Update::Operation::changeContainer(Builder& result, const Value& container, size_t step) const
{
    const std::string& name = path.getSteps()[step];
    bool found = false;
    size_t size = 0;
    for (const Member& member : container.getContent()) {
        // Only the first member of this name is changed, at its old place; later ones of the same
        // name are copied as they are.
        if (!found && member.name == name) {
            found = true;
            changeMember(result, member.value, step);
        } else {
            result.add(member.name, member.value);
        }
        ++size;
    }

    // "$pull" never creates anything: a path that leads nowhere leaves the container as it was.
    if (found || kind == Operator::Pull)
        return;
    if (container.type == Type::Array)
        padArray(result, size, name);
    changeMember(result, {}, step);
}

void Update::Operation::changeMember(Builder& result, const Value& value, size_t step) const
{
    const std::string& name = path.getSteps()[step];
    if (step + 1 == path.getSteps().size()) {
        changeTarget(result, name, value);
    } else if (!value || value.isContainer()) {
        // A missing step becomes a document even if the next step is a number: setting "a.0" in an
        // empty document gives {"a": {"0": ...}}.
        changeContainer(result.open(name, value ? value.type : Type::Document), value, step + 1);
        result.close();
    } else if (kind == Operator::Pull) {
        // A plain value on the way holds nothing to pull, so it stays, where the other operators
        // throw.
        result.add(name, value);
    } else {
        throw Error(codes::PathNotViable, "Cannot create field '", path.getText(), "' in ", value.describe());
    }
}

void Update::Operation::changeTarget(Builder& result, std::string_view name, const Value& value) const
{
    if (kind == Operator::Set) {
        result.add(name, operand);
        return;
    }
    // A missing value passes, so that "$push" can start a new array.
    if (value && value.type != Type::Array)
        throw Error(codes::BadValue, "The field '", path.getText(), "' must be an array but is ", value.describe());

    result.openArray(name);
    // "$push" keeps all elements and appends its operand below; "$pull" of 1 turns [1, 2, 1] into
    // [2].
    for (const Member& element : value.getContent())
        if (kind == Operator::Push || !condition.matches(element.value))
            result.add({}, element.value);
    if (kind == Operator::Push)
        result.add({}, operand);
    result.close();
}

} // namespace bv::docserver
