#pragma once

typedef struct _object PyObject;

namespace bv {
class ValueComparisonDescription;
}

namespace bv::scripthost {

/// Readies "TestStruct", "ValueComparison" and "EntityBuilder" and adds them to the module; false when one fails.
bool addModuleTypes(PyObject* module);

/// A new "Bravine.ValueComparison"; null, with a Python error set, when the module's types are not ready.
PyObject* makeValueComparison(const ValueComparisonDescription& comparison);

/// A new "Bravine.TestStruct".
PyObject* makeTestStruct(const char* name, double value, int count);

} // namespace bv::scripthost
