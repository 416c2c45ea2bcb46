/*
 * Turns one condition that a user wrote into a filter for the server, in three steps: the
 * comparator becomes one or two operators, the text becomes typed values, and the name gains
 * suffixes for a matrix entry or tuple element. The operators must be extracted before the values
 * are read, because extraction strips the brackets of an interval from the comparison itself. The
 * final step pairs operators with values, or hands a single operator the whole list as an array.
 * Input that makes no sense is refused on the way by an exception that quotes or explains it, so
 * that it does not become a filter that quietly matches nothing.
 */
#include "BVDataStorage/Queries/AdvancedQueryBuilder.h"

#include "BVCore/Text/String.h"
#include "BVCore/Variable/ExplicitStringValueConverter.h"
#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVCore/Variable/TypeNames.h"
#include "BVSystem/Text/NumberText.h"

#include <algorithm>
#include <cmath>

using namespace bv;

namespace {

constexpr char c_valueSeparator = ',';

// Decides which values get the numeric checks; a value of another type, such as text, passes them
// unread.
bool isNumberType(const std::string& type)
{
    return type == TypeNames::Int32 || type == TypeNames::Int64 || type == TypeNames::Double ||
           type == TypeNames::Float;
}

/// A value of a query is read whole: "2x" is no 2, and "1.5" is no integer, though "2.0" is 2.
void requireWholeNumber(const std::string& text, const std::string& type)
{
    if (!isNumberType(type))
        return;
    // The text is parsed as a double even for integer types, which is what lets "2.0" through as
    // 2.
    const bool isInteger = type == TypeNames::Int32 || type == TypeNames::Int64;
    const std::optional<double> number = NumberText::parse<double>(text);
    if (!number)
        throw std::invalid_argument("The value \"" + text + "\" is not a number");
    // Every stored value lies below "inf", and none equals "nan": such a condition would only seem to hold.
    if (!std::isfinite(*number))
        throw std::invalid_argument("The value \"" + text + "\" is no finite number");
    // This relies on the finite check above: trunc leaves an infinity unchanged, so "inf" would
    // otherwise count as whole here.
    if (isInteger && *number != std::trunc(*number))
        throw std::invalid_argument("The value \"" + text + "\" is not a whole number");
}

/// "(2,3.5]" or "[1, 3]": brackets at both ends, which no number or list has.
bool isWrittenAsInterval(const std::string& value)
{
    // Blanks around the value must not hide its brackets. The size test comes first because
    // front() and back() need a text that is not empty.
    const std::string text = String::trim(value);
    return text.size() >= 2 && (text.front() == '(' || text.front() == '[') &&
           (text.back() == ')' || text.back() == ']');
}

// Looks the comparator up in the table by its exact text. The range comparator has no row there,
// so callers have to split it into its two bounds first.
std::string toOperator(const std::string& comparator)
{
    for (const auto& [text, mongoOperator] : AdvancedQueryBuilder::m_mongoDBComparators) {
        if (text == comparator)
            return std::string(mongoOperator);
    }
    throw std::invalid_argument("Unknown comparator \"" + comparator + "\".");
}

// Reads the brackets as operators and leaves only the bounds in the comparison: "(2, 3.5]" gives
// "$gt" and "$lte", and the value becomes "2,3.5". A second call on the same comparison would
// throw, since the brackets are gone by then.
std::list<std::string> extractIntervalOperators(ValueComparisonDescription& comparison)
{
    std::string interval = comparison.getValue();
    std::erase(interval, ' ');
    const bool opens = interval.starts_with('(') || interval.starts_with('[');
    const bool closes = interval.ends_with(')') || interval.ends_with(']');
    if (!opens || !closes || interval.find(c_valueSeparator) == std::string::npos) {
        throw std::invalid_argument(
            "Query for interval incorrect. The interval has to follow the English notation, e.g.: (2,3.5].");
    }
    // getListOfValuesFromString later splits this value at the comma, so a bracket left in place
    // would end up in a bound and fail as a number.
    comparison.setValue(interval.substr(1, interval.size() - 2));

    // An interval that holds no number would match nothing, which reads as "no data there".
    const std::vector<std::string> bounds = String::split(comparison.getValue(), c_valueSeparator);
    // Only two numeric bounds can be compared here. Any other number of bounds passes and is
    // refused in createComparison, where it does not match the two operators; a bound that is no
    // number is left to the check of its type.
    if (bounds.size() == 2) {
        const std::optional<double> lower = NumberText::parse<double>(bounds[0]);
        const std::optional<double> upper = NumberText::parse<double>(bounds[1]);
        // Equal bounds hold exactly one value, and only if both ends are closed: "[3,3]" matches
        // 3, while "(3,3]" is refused.
        const bool closed = interval.front() == '[' && interval.back() == ']';
        if (lower && upper && (*lower > *upper || (*lower == *upper && !closed)))
            throw std::invalid_argument("The interval \"" + interval + "\" holds no value: its lower bound " +
                                        bounds[0] + " must lie below its upper bound " + bounds[1] + '.');
    }
    return {toOperator(interval.front() == '(' ? ">" : ">="), toOperator(interval.back() == ')' ? "<" : "<=")};
}

} // namespace

// Takes the comparison by value because extracting the operators of an interval rewrites it; the
// caller's object keeps its brackets.
bson::Document AdvancedQueryBuilder::createComparison(Comparison comparison)
{
    const std::list<std::string> operators = extractMongoComparators(comparison);
    const std::vector<Variable> values = getListOfValuesFromString(comparison);
    return createComparison(createFieldName(comparison), operators, {values.begin(), values.end()});
}

bson::Document AdvancedQueryBuilder::createComparison(const std::string& fieldName,
                                                      const std::list<std::string>& operators,
                                                      const std::list<Variable>& values)
{
    // The server would take such a name for an operator.
    if (fieldName.starts_with('$'))
        throw std::invalid_argument("The name \"" + fieldName + "\" cannot be queried.");
    // The loop below advances through the values once per operator without checking for the end,
    // so it depends on the counts tested here and further down.
    if (values.size() < operators.size())
        throw std::runtime_error("Not enough values defined for query.");
    // One operator takes all values as an array, as when a whole tuple is compared with "=":
    // {name: {"$eq": [1, 2]}}. "$in" and "$nin" go this way even with one value, because the
    // server accepts nothing but an array for them.
    if (operators.size() == 1 && (values.size() > 1 || operators.front() == "$in" || operators.front() == "$nin"))
        return GenerateFilterQuery(fieldName, GenerateFilterQuery(operators.front(), values));
    if (values.size() != operators.size())
        throw std::runtime_error("Failed to create comparison.");
    // Reached only when both lists are empty, as the counts are equal by now.
    if (operators.empty())
        throw std::runtime_error("No comparison to create");

    // Each operator gets its own condition on the same field, in the order of the values:
    // "(2,3.5]" becomes {"$and": [{name: {"$gt": 2}}, {name: {"$lte": 3.5}}]}. A single condition
    // is returned without the "$and".
    std::list<Document> conditions;
    auto value = values.begin();
    for (const std::string& mongoOperator : operators)
        conditions.push_back(GenerateFilterQuery(fieldName, GenerateFilterQuery(mongoOperator, *value++)));
    return conditions.size() == 1 ? conditions.front() : connectWithAND(conditions);
}

std::list<std::string> AdvancedQueryBuilder::extractMongoComparators(Comparison& comparison)
{
    const std::string& comparator = comparison.getComparator();
    if (comparator == Comparison::anyOf || comparator == Comparison::notAnyOf || comparator == Comparison::range)
        noTupleAllowedCheck(comparison);
    // Runs after the check above, so a list or range on a tuple gets the message about tuples and
    // not this one. A whole tuple can only be tested for equality.
    if (queryTargetsEntireTuple(comparison) && comparator != "=") {
        throw std::runtime_error(
            std::string("A query for a complex number requires both values specified and separated by a \"") +
            c_valueSeparator + "\".");
    }
    return comparator == Comparison::range ? extractIntervalOperators(comparison) : std::list{toOperator(comparator)};
}

std::vector<Variable> AdvancedQueryBuilder::getListOfValuesFromString(const Comparison& comparison)
{
    const std::vector<std::string> parts = String::split(comparison.getValue(), c_valueSeparator);
    const std::vector<std::string>& types = comparison.getTupleInstance().getTupleElementDataTypes();

    // The one type of a single value serves a whole list, whereas a tuple takes one value per compared element.
    const size_t tupleValueCount = queryTargetsEntireTuple(comparison) ? types.size() : 1;
    // Refusing an empty type list here also protects the index below, where types.size() - 1 would
    // wrap around to a huge number.
    if (types.empty() || (!comparison.getTupleInstance().isSingle() && parts.size() != tupleValueCount)) {
        throw std::runtime_error("Failed to transform string to value list. Number of data type definitions mismatch "
                                 "the number of listed values.");
    }

    // An interval typed before its comparator is chosen would be read as a list or as one number.
    const std::string& comparator = comparison.getComparator();
    if (comparator != Comparison::range && isWrittenAsInterval(comparison.getValue())) {
        throw std::invalid_argument("The value \"" + comparison.getValue() + "\" is an interval, which only a \"" +
                                    Comparison::range + "\" condition reads; choose \"" + Comparison::range +
                                    "\" for it, or write a number");
    }

    // Only a list or an interval holds more than one value; in another condition a comma is a decimal comma.
    const bool takesList =
        comparator == Comparison::anyOf || comparator == Comparison::notAnyOf || comparator == Comparison::range;
    // With "=" and a number type, "1,5" is refused with the advice to write 1.5. Without this it
    // would be split into 1 and 5 and compared as an array.
    if (comparison.getTupleInstance().isSingle() && !takesList && parts.size() > 1 && !types.empty() &&
        isNumberType(types.front())) {
        std::string pointed = comparison.getValue();
        std::ranges::replace(pointed, c_valueSeparator, '.');
        throw std::invalid_argument("The value \"" + comparison.getValue() + "\" of a \"" + comparator +
                                    "\" condition is one number, and a decimal comma is not read; write " + pointed);
    }

    std::vector<Variable> values;
    for (const std::string& part : parts) {
        if (part.empty())
            throw std::invalid_argument("Value in value list is empty.");
        // One value is added per pass, so values.size() is the position of the current part. For
        // "1,2,3" with one type the index stays at 0; a tuple of two types uses 0, then 1.
        const std::string& type = types[std::min(values.size(), types.size() - 1)];
        requireWholeNumber(part, type);
        values.push_back(ExplicitStringValueConverter::setValueFromString(std::string_view(part), type));
    }
    return values;
}

// Entry 3 of "M" gives "M_3", and the second element of a tuple stored there gives "M_3.1". A
// dimension index of -1 means that no entry is chosen, and a whole tuple gets no position.
std::string AdvancedQueryBuilder::createFieldName(const Comparison& comparison)
{
    std::string name = comparison.getName();
    if (comparison.getDimensionIndex() != -1)
        name += "_" + std::to_string(comparison.getDimensionIndex());

    const TupleInstance& tuple = comparison.getTupleInstance();
    if (!tuple.isSingle() && !queryTargetsEntireTuple(comparison)) {
        const auto elements = TupleDescriptionComplex().getTupleElementNames(tuple.getTupleFormatName());
        name += "." + std::to_string(std::ranges::find(elements, comparison.getTupleTarget()) - elements.begin());
    }
    return name;
}

// Refuses every tuple, even when the condition targets just one of its elements.
void AdvancedQueryBuilder::noTupleAllowedCheck(const Comparison& comparison)
{
    if (!comparison.getTupleInstance().isSingle())
        throw std::invalid_argument("The selected comparision does not support tuple values.");
}

// A tuple is meant as a whole when the target is the name of the tuple's type instead of the name
// of an element.
bool AdvancedQueryBuilder::queryTargetsEntireTuple(const Comparison& comparison)
{
    const TupleInstance& tuple = comparison.getTupleInstance();
    return !tuple.isSingle() && comparison.getTupleTarget() == tuple.getTupleTypeName();
}
