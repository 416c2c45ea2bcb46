/*
 * Compresses a vector of doubles into values and signed run counts, and expands it again.
 * setValues builds the runs, and combineInto is the one loop that walks them for copying, adding
 * and multiplying. Because that loop has no bounds checks of its own, runsAreConsistent must
 * accept runs that come from storage before they are used.
 */
#include "BVModelEntities/Vectors/EntityCompressedVector.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

#include <cmath>

BV_REGISTER_ENTITY(EntityCompressedVector);

void EntityCompressedVector::setValues(const double* values, size_t count)
{
    clearData();
    m_length = count;
    // With tolerance 0, the input 4, 5, 7, 7, 7, 9 gives the values 4, 5, 7, 9 and the runs 2, -3,
    // 1: neighbours that differ share one positive entry.
    for (size_t first = 0, end = 0; first < count; first = end) {
        // A NaN on either side fails the comparison, and so is never folded.
        end = first + 1;
        // Measured from the first value, not the previous one: with tolerance 0.5, the input 0,
        // 0.4, 0.8 ends its run before 0.8 and expands to 0, 0, 0.8.
        while (end < count && std::abs(values[first] - values[end]) <= m_tolerance)
            ++end;

        m_values.push_back(values[first]);
        if (end - first > 1)
            m_runs.push_back(-static_cast<int64_t>(end - first));
        else if (!m_runs.empty() && m_runs.back() > 0)
            ++m_runs.back();
        else
            m_runs.push_back(1);
    }
    m_values.shrink_to_fit();
    m_runs.shrink_to_fit();
}

void EntityCompressedVector::setConstantValue(double value, size_t length)
{
    clearData();
    m_length = length;
    m_values.push_back(value);
    m_runs.push_back(-static_cast<int64_t>(length));
}

void EntityCompressedVector::clearData()
{
    m_length = 0;
    // Assigning an empty vector releases the storage, which clear() would keep as capacity.
    m_values = std::vector<double>();
    m_runs = std::vector<int64_t>();
}

template <class Combine>
bool EntityCompressedVector::combineInto(double* target, size_t count, Combine combine) const
{
    if (count != m_length)
        return false;
    const double* value = m_values.data();
    for (const int64_t run : m_runs) {
        if (run > 0) {
            for (int64_t index = 0; index < run; ++index)
                combine(*target++, *value++);
        } else {
            for (int64_t index = run; index < 0; ++index)
                combine(*target++, *value);
            ++value;
        }
    }
    return true;
}

void EntityCompressedVector::getValues(double* values, size_t count) const
{
    combineInto(values, count, [](double& entry, double value) { entry = value; });
}

void EntityCompressedVector::getValues(std::vector<double>& values) const
{
    values.resize(m_length);
    getValues(values.data(), values.size());
}

bool EntityCompressedVector::add(std::vector<double>& operand) const
{
    return combineInto(operand.data(), operand.size(), [](double& entry, double value) { entry += value; });
}

bool EntityCompressedVector::multiply(std::vector<double>& operand) const
{
    return combineInto(operand.data(), operand.size(), [](double& entry, double value) { entry *= value; });
}

void EntityCompressedVector::describeFields(StoredFields& fields)
{
    size_t valueCount = m_values.size();
    size_t runCount = m_runs.size();
    fields.required("tolerance", m_tolerance).required("uncompressedLength", m_length);
    // Both sizes follow from the arrays, so they are written but not needed when reading.
    if (fields.isWriting())
        fields.required("dataValuesSize", valueCount).required("dataCountSize", runCount);
    fields.required("dataValues", m_values).required("dataCount", m_runs);

    if (fields.isReading() && !runsAreConsistent())
        throw bv::bson::Exception("The runs of the stored " + getClassName() + " do not match its length and values");
}

bool EntityCompressedVector::runsAreConsistent() const
{
    size_t lengthLeft = m_length;
    size_t valuesLeft = m_values.size();
    for (const int64_t run : m_runs) {
        // Negating after the conversion to unsigned is defined even for the smallest int64_t; -3
        // gives 3.
        const size_t length = run > 0 ? static_cast<size_t>(run) : 0 - static_cast<size_t>(run);
        const size_t taken = run > 0 ? length : 1;
        // Comparing with what is left, instead of adding up a total, means that large stored runs
        // cannot overflow it.
        if (length > lengthLeft || taken > valuesLeft)
            return false;
        lengthLeft -= length;
        valuesLeft -= taken;
    }
    return lengthLeft == 0;
}
