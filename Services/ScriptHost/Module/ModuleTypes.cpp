/*
 * Defines three static Python types for the "Bravine" module and the C++ functions that create
 * instances of two of them. A shared helper fills each type object, and addModuleTypes must ready
 * and register the types before instances are made. Object members are owned references that may
 * be null, which the getters show as None and the representations handle separately. EntityBuilder
 * can be filled and changed from Python, while the fields of the other two are read-only there.
 */
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <structmember.h>

#include "ScriptHost/Module/ModuleTypes.h"

#include "BVCore/DataLake/ValueComparisonDescription.h"

namespace bv::scripthost {

namespace {

// PyObject_HEAD has to come first, since the code casts between PyObject* and this layout. The
// generic allocator zeroes the rest, so the members are null until entityBuilderInit runs.
struct EntityBuilderObject {
    PyObject_HEAD PyObject* name;
    PyObject* entityType;
    PyObject* data;
};

struct ValueComparisonObject {
    PyObject_HEAD PyObject* name;
    PyObject* comparator;
    PyObject* value;
};

struct TestStructObject {
    PyObject_HEAD PyObject* name;
    double value;
    int count;
};

// Set by addModuleTypes and checked by makeValueComparison, which must not allocate from a type
// that PyType_Ready has not completed.
bool g_valueComparisonReady = false;

/// Releases the object's references, then the object.
template <typename Object, PyObject* Object::*... members>
void deallocate(PyObject* self)
{
    // The fold below releases each member named in the template arguments and tolerates null. A
    // new PyObject* member must be added to that list at the type's definition, or its reference
    // leaks; plain numbers do not belong there.
    auto* object = reinterpret_cast<Object*>(self);
    (Py_XDECREF(object->*members), ...);
    Py_TYPE(self)->tp_free(self);
}

/// The member as a new reference; None while it is unset.
template <typename Object, PyObject* Object::*member>
PyObject* getMember(PyObject* self, void*)
{
    PyObject* field = reinterpret_cast<Object*>(self)->*member;
    if (!field)
        Py_RETURN_NONE;
    // A getter hands its caller an owned reference, while the object keeps its own.
    Py_INCREF(field);
    return field;
}

/// A type of the module whose objects of this size are allocated by the generic allocator.
PyTypeObject describeType(const char* name, Py_ssize_t size, destructor dealloc, reprfunc repr, const char* doc,
                          PyGetSetDef* fields)
{
    // Value initialization leaves the slots not named here null, and PyType_Ready later fills in
    // what is inherited from object.
    PyTypeObject type{};
    // The type is static storage, so it starts with a reference of its own that is not given back.
    type.ob_base.ob_base.ob_refcnt = 1;
    type.tp_name = name;
    type.tp_basicsize = size;
    type.tp_dealloc = dealloc;
    type.tp_repr = repr;
    // Without Py_TPFLAGS_BASETYPE, Python code cannot derive classes from these types.
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_doc = doc;
    type.tp_getset = fields;
    type.tp_new = PyType_GenericNew;
    return type;
}

// EntityBuilder

int entityBuilderInit(PyObject* self, PyObject* arguments, PyObject* keywords)
{
    // The order matches the format "ss|O": two required strings, then an optional object.
    // EntityBuilder("Box", "Part") is therefore accepted and leaves data as None.
    static const char* names[] = {"name", "entityType", "data", nullptr};
    const char* name = nullptr;
    const char* entityType = nullptr;
    PyObject* data = Py_None;
    if (!PyArg_ParseTupleAndKeywords(arguments, keywords, "ss|O", const_cast<char**>(names), &name, &entityType, &data))
        return -1;
    // Checked before a field is touched, so a rejected call leaves the earlier values in place.
    if (data != Py_None && !PyDict_Check(data)) {
        PyErr_SetString(PyExc_TypeError, "data must be a dict or None");
        return -1;
    }
    auto* object = reinterpret_cast<EntityBuilderObject*>(self);
    Py_XDECREF(object->name);
    Py_XDECREF(object->entityType);
    Py_XDECREF(object->data);
    object->name = PyUnicode_FromString(name);
    object->entityType = PyUnicode_FromString(entityType);
    // The parsed argument is borrowed, so the builder takes its own reference. The dictionary is
    // shared rather than copied: later changes by the script show in the builder.
    Py_INCREF(data);
    object->data = data;
    return 0;
}

// Shared by the setters for name and type. Python passes a null value for "del builder.name",
// which is refused with the same TypeError as a value that is not a string.
int setStringField(PyObject*& field, PyObject* value, const char* error)
{
    if (!value || !PyUnicode_Check(value)) {
        PyErr_SetString(PyExc_TypeError, error);
        return -1;
    }
    Py_INCREF(value);
    // Py_XSETREF stores the new value before releasing the old one, so code triggered by that
    // release does not meet a dangling field.
    Py_XSETREF(field, value);
    return 0;
}

int builderSetName(PyObject* self, PyObject* value, void*)
{
    return setStringField(reinterpret_cast<EntityBuilderObject*>(self)->name, value, "name must be a string");
}
int builderSetType(PyObject* self, PyObject* value, void*)
{
    return setStringField(reinterpret_cast<EntityBuilderObject*>(self)->entityType, value,
                          "entityType must be a string");
}
int builderSetData(PyObject* self, PyObject* value, void*)
{
    // None is a valid value and means no data; deleting the attribute arrives as null and is
    // refused.
    if (!value || (value != Py_None && !PyDict_Check(value))) {
        PyErr_SetString(PyExc_TypeError, "data must be a dict or None");
        return -1;
    }
    Py_INCREF(value);
    Py_XSETREF(reinterpret_cast<EntityBuilderObject*>(self)->data, value);
    return 0;
}

PyObject* builderBuild(PyObject* self, PyObject*)
{
    auto* object = reinterpret_cast<EntityBuilderObject*>(self);
    const char* name = object->name ? PyUnicode_AsUTF8(object->name) : nullptr;
    const char* type = object->entityType ? PyUnicode_AsUTF8(object->entityType) : nullptr;
    if (!name || !type) {
        // PyUnicode_AsUTF8 sets its own error for text it cannot encode, such as a lone surrogate.
        // That error is dropped so that the caller gets the same ValueError as for an unset field.
        PyErr_Clear();
        PyErr_SetString(PyExc_ValueError, "name and entityType must be set before calling build()");
        return nullptr;
    }
    Py_RETURN_NONE;
}

PyObject* builderRepr(PyObject* self)
{
    auto* object = reinterpret_cast<EntityBuilderObject*>(self);
    // An object made through __new__ alone has null members, which the %U and %R formats below do
    // not accept.
    if (!object->name || !object->entityType || !object->data)
        return PyUnicode_FromString("EntityDescription(unset)");
    // %U inserts the text without quotes and %R the object's repr, giving for example
    // EntityDescription(name=Box, entityType=Part, data={'a': 1}).
    return PyUnicode_FromFormat("EntityDescription(name=%U, entityType=%U, data=%R)", object->name, object->entityType,
                                object->data);
}

// Python walks this table until the all-null entry, so new fields go before it. The getters and
// setters are bound to one member each, with no closure needed.
PyGetSetDef builderFields[] = {
    {"name", getMember<EntityBuilderObject, &EntityBuilderObject::name>, builderSetName, "Entity name", nullptr},
    {"entityType", getMember<EntityBuilderObject, &EntityBuilderObject::entityType>, builderSetType, "Entity type",
     nullptr},
    {"data", getMember<EntityBuilderObject, &EntityBuilderObject::data>, builderSetData, "Entity data", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyMethodDef builderMethods[] = {
    {"build", builderBuild, METH_NOARGS, "Build the entity in Bravine."},
    {nullptr, nullptr, 0, nullptr},
};

// Built in a lambda because describeType does not cover methods or an initializer; both slots must
// be filled before addType readies the type.
PyTypeObject EntityBuilderType = [] {
    PyTypeObject type = describeType("Bravine.EntityBuilder", sizeof(EntityBuilderObject),
                                     deallocate<EntityBuilderObject, &EntityBuilderObject::name,
                                                &EntityBuilderObject::entityType, &EntityBuilderObject::data>,
                                     builderRepr, "Builder for Bravine entities.", builderFields);
    type.tp_methods = builderMethods;
    type.tp_init = entityBuilderInit;
    return type;
}();

// ValueComparison

PyObject* comparisonRepr(PyObject* self)
{
    auto* object = reinterpret_cast<ValueComparisonObject*>(self);
    // Python code can call the type directly, which yields an object with null members; those must
    // not reach the %U formats.
    if (!object->name || !object->comparator || !object->value)
        return PyUnicode_FromString("ValueComparison(unset)");
    return PyUnicode_FromFormat("ValueComparison(name=%U, comparator=%U, value=%U)", object->name, object->comparator,
                                object->value);
}

// The null setters make the fields read-only: assigning to one from Python raises AttributeError.
PyGetSetDef comparisonFields[] = {
    {"name", getMember<ValueComparisonObject, &ValueComparisonObject::name>, nullptr, "Name", nullptr},
    {"comparator", getMember<ValueComparisonObject, &ValueComparisonObject::comparator>, nullptr, "Comparator",
     nullptr},
    {"value", getMember<ValueComparisonObject, &ValueComparisonObject::value>, nullptr, "Value", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject ValueComparisonType =
    describeType("Bravine.ValueComparison", sizeof(ValueComparisonObject),
                 deallocate<ValueComparisonObject, &ValueComparisonObject::name, &ValueComparisonObject::comparator,
                            &ValueComparisonObject::value>,
                 comparisonRepr, "Holds a named value comparison: name, comparator, and value.", comparisonFields);

// TestStruct

PyObject* testGetValue(PyObject* self, void*)
{
    return PyFloat_FromDouble(reinterpret_cast<TestStructObject*>(self)->value);
}
PyObject* testGetCount(PyObject* self, void*)
{
    return PyLong_FromLong(reinterpret_cast<TestStructObject*>(self)->count);
}

PyObject* testStructRepr(PyObject* self)
{
    auto* object = reinterpret_cast<TestStructObject*>(self);
    // PyUnicode_FromFormat has no conversion for a double, so the value goes through a temporary
    // float object and %R. The result reads like TestStruct(name=a, value=1.5, count=2).
    PyObject* value = PyFloat_FromDouble(object->value);
    PyObject* name = object->name ? object->name : Py_None;
    PyObject* text = object->name
                         ? PyUnicode_FromFormat("TestStruct(name=%U, value=%R, count=%d)", name, value, object->count)
                         : PyUnicode_FromFormat("TestStruct(name=None, value=%R, count=%d)", value, object->count);
    Py_XDECREF(value);
    return text;
}

PyGetSetDef testFields[] = {
    {"name", getMember<TestStructObject, &TestStructObject::name>, nullptr, "Port name", nullptr},
    {"value", testGetValue, nullptr, "Port value", nullptr},
    {"count", testGetCount, nullptr, "Port count", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject TestStructType =
    describeType("Bravine.TestStruct", sizeof(TestStructObject), deallocate<TestStructObject, &TestStructObject::name>,
                 testStructRepr, "A test struct.", testFields);

bool addType(PyObject* module, PyTypeObject& type, const char* name)
{
    if (PyType_Ready(&type) < 0)
        return false;
    // PyModule_AddObject takes over a reference only when it succeeds. The extra one is made for
    // the module beforehand and has to be given back here on failure.
    Py_INCREF(&type);
    if (PyModule_AddObject(module, name, reinterpret_cast<PyObject*>(&type)) < 0) {
        Py_DECREF(&type);
        return false;
    }
    return true;
}

} // namespace

bool addModuleTypes(PyObject* module)
{
    // Stops at the first type that fails, with Python's error left set for the module's
    // initialization to report.
    if (!addType(module, TestStructType, "TestStruct") || !addType(module, ValueComparisonType, "ValueComparison"))
        return false;
    // Raised as soon as ValueComparison is registered, so it stays set even if adding
    // EntityBuilder then fails.
    g_valueComparisonReady = true;
    return addType(module, EntityBuilderType, "EntityBuilder");
}

PyObject* makeValueComparison(const ValueComparisonDescription& comparison)
{
    if (!g_valueComparisonReady) {
        PyErr_SetString(PyExc_RuntimeError,
                        "PythonStructValueComparisonType is not initialized - was registerType called?");
        return nullptr;
    }
    auto* object = PyObject_New(ValueComparisonObject, &ValueComparisonType);
    if (!object)
        return nullptr;
    // PyObject_New does not clear the new object's members. All three are assigned before the
    // check, because the Py_DECREF on failure runs deallocate, which reads each of them; a string
    // that could not be made is null and is skipped there.
    object->name = PyUnicode_FromString(comparison.getName().c_str());
    object->comparator = PyUnicode_FromString(comparison.getComparator().c_str());
    object->value = PyUnicode_FromString(comparison.getValue().c_str());
    if (!object->name || !object->comparator || !object->value) {
        Py_DECREF(object);
        return nullptr;
    }
    return reinterpret_cast<PyObject*>(object);
}

// The type must have been readied by addModuleTypes before this call. The name is copied into a
// Python string, so the caller's buffer need not outlive the call.
PyObject* makeTestStruct(const char* name, double value, int count)
{
    auto* object = PyObject_New(TestStructObject, &TestStructType);
    if (!object)
        return nullptr;
    object->name = PyUnicode_FromString(name);
    object->value = value;
    object->count = count;
    return reinterpret_cast<PyObject*>(object);
}

} // namespace bv::scripthost
