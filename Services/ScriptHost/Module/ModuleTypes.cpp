#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <structmember.h>

#include "ScriptHost/Module/ModuleTypes.h"

#include "BVCore/DataLake/ValueComparisonDescription.h"

namespace bv::scripthost {

namespace {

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

bool g_valueComparisonReady = false;

// EntityBuilder

void entityBuilderDealloc(PyObject* self)
{
    auto* object = reinterpret_cast<EntityBuilderObject*>(self);
    Py_XDECREF(object->name);
    Py_XDECREF(object->entityType);
    Py_XDECREF(object->data);
    Py_TYPE(self)->tp_free(self);
}

int entityBuilderInit(PyObject* self, PyObject* arguments, PyObject* keywords)
{
    static const char* names[] = {"name", "entityType", "data", nullptr};
    const char* name = nullptr;
    const char* entityType = nullptr;
    PyObject* data = Py_None;
    if (!PyArg_ParseTupleAndKeywords(arguments, keywords, "ss|O", const_cast<char**>(names), &name, &entityType, &data))
        return -1;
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
    Py_INCREF(data);
    object->data = data;
    return 0;
}

PyObject* getField(PyObject* field)
{
    if (!field)
        Py_RETURN_NONE;
    Py_INCREF(field);
    return field;
}

int setStringField(PyObject*& field, PyObject* value, const char* error)
{
    if (!value || !PyUnicode_Check(value)) {
        PyErr_SetString(PyExc_TypeError, error);
        return -1;
    }
    Py_INCREF(value);
    Py_XSETREF(field, value);
    return 0;
}

PyObject* builderGetName(PyObject* self, void*)
{
    return getField(reinterpret_cast<EntityBuilderObject*>(self)->name);
}
int builderSetName(PyObject* self, PyObject* value, void*)
{
    return setStringField(reinterpret_cast<EntityBuilderObject*>(self)->name, value, "name must be a string");
}
PyObject* builderGetType(PyObject* self, void*)
{
    return getField(reinterpret_cast<EntityBuilderObject*>(self)->entityType);
}
int builderSetType(PyObject* self, PyObject* value, void*)
{
    return setStringField(reinterpret_cast<EntityBuilderObject*>(self)->entityType, value,
                          "entityType must be a string");
}
PyObject* builderGetData(PyObject* self, void*)
{
    return getField(reinterpret_cast<EntityBuilderObject*>(self)->data);
}
int builderSetData(PyObject* self, PyObject* value, void*)
{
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
        PyErr_Clear();
        PyErr_SetString(PyExc_ValueError, "name and entityType must be set before calling build()");
        return nullptr;
    }
    Py_RETURN_NONE;
}

PyObject* builderRepr(PyObject* self)
{
    auto* object = reinterpret_cast<EntityBuilderObject*>(self);
    if (!object->name || !object->entityType || !object->data)
        return PyUnicode_FromString("EntityDescription(unset)");
    return PyUnicode_FromFormat("EntityDescription(name=%U, entityType=%U, data=%R)", object->name, object->entityType,
                                object->data);
}

PyGetSetDef builderFields[] = {
    {"name", builderGetName, builderSetName, "Entity name", nullptr},
    {"entityType", builderGetType, builderSetType, "Entity type", nullptr},
    {"data", builderGetData, builderSetData, "Entity data", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyMethodDef builderMethods[] = {
    {"build", builderBuild, METH_NOARGS, "Build the entity in Bravine."},
    {nullptr, nullptr, 0, nullptr},
};

PyTypeObject EntityBuilderType = [] {
    PyTypeObject type{};
    type.ob_base.ob_base.ob_refcnt = 1;
    type.tp_name = "Bravine.EntityBuilder";
    type.tp_basicsize = sizeof(EntityBuilderObject);
    type.tp_dealloc = entityBuilderDealloc;
    type.tp_repr = builderRepr;
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_doc = "Builder for Bravine entities.";
    type.tp_methods = builderMethods;
    type.tp_getset = builderFields;
    type.tp_init = entityBuilderInit;
    type.tp_new = PyType_GenericNew;
    return type;
}();

// ValueComparison

void valueComparisonDealloc(PyObject* self)
{
    auto* object = reinterpret_cast<ValueComparisonObject*>(self);
    Py_XDECREF(object->name);
    Py_XDECREF(object->comparator);
    Py_XDECREF(object->value);
    Py_TYPE(self)->tp_free(self);
}

PyObject* comparisonGetName(PyObject* self, void*)
{
    return getField(reinterpret_cast<ValueComparisonObject*>(self)->name);
}
PyObject* comparisonGetComparator(PyObject* self, void*)
{
    return getField(reinterpret_cast<ValueComparisonObject*>(self)->comparator);
}
PyObject* comparisonGetValue(PyObject* self, void*)
{
    return getField(reinterpret_cast<ValueComparisonObject*>(self)->value);
}

PyObject* comparisonRepr(PyObject* self)
{
    auto* object = reinterpret_cast<ValueComparisonObject*>(self);
    if (!object->name || !object->comparator || !object->value)
        return PyUnicode_FromString("ValueComparison(unset)");
    return PyUnicode_FromFormat("ValueComparison(name=%U, comparator=%U, value=%U)", object->name, object->comparator,
                                object->value);
}

PyGetSetDef comparisonFields[] = {
    {"name", comparisonGetName, nullptr, "Name", nullptr},
    {"comparator", comparisonGetComparator, nullptr, "Comparator", nullptr},
    {"value", comparisonGetValue, nullptr, "Value", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject ValueComparisonType = [] {
    PyTypeObject type{};
    type.ob_base.ob_base.ob_refcnt = 1;
    type.tp_name = "Bravine.ValueComparison";
    type.tp_basicsize = sizeof(ValueComparisonObject);
    type.tp_dealloc = valueComparisonDealloc;
    type.tp_repr = comparisonRepr;
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_doc = "Holds a named value comparison: name, comparator, and value.";
    type.tp_getset = comparisonFields;
    type.tp_new = PyType_GenericNew;
    return type;
}();

// TestStruct

void testStructDealloc(PyObject* self)
{
    Py_XDECREF(reinterpret_cast<TestStructObject*>(self)->name);
    Py_TYPE(self)->tp_free(self);
}

PyObject* testGetName(PyObject* self, void*)
{
    return getField(reinterpret_cast<TestStructObject*>(self)->name);
}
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
    PyObject* value = PyFloat_FromDouble(object->value);
    PyObject* name = object->name ? object->name : Py_None;
    PyObject* text = object->name
                         ? PyUnicode_FromFormat("TestStruct(name=%U, value=%R, count=%d)", name, value, object->count)
                         : PyUnicode_FromFormat("TestStruct(name=None, value=%R, count=%d)", value, object->count);
    Py_XDECREF(value);
    return text;
}

PyGetSetDef testFields[] = {
    {"name", testGetName, nullptr, "Port name", nullptr},
    {"value", testGetValue, nullptr, "Port value", nullptr},
    {"count", testGetCount, nullptr, "Port count", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject TestStructType = [] {
    PyTypeObject type{};
    type.ob_base.ob_base.ob_refcnt = 1;
    type.tp_name = "Bravine.TestStruct";
    type.tp_basicsize = sizeof(TestStructObject);
    type.tp_dealloc = testStructDealloc;
    type.tp_repr = testStructRepr;
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_doc = "A test struct.";
    type.tp_getset = testFields;
    type.tp_new = PyType_GenericNew;
    return type;
}();

bool addType(PyObject* module, PyTypeObject& type, const char* name)
{
    if (PyType_Ready(&type) < 0)
        return false;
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
    if (!addType(module, TestStructType, "TestStruct") || !addType(module, ValueComparisonType, "ValueComparison"))
        return false;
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
    object->name = PyUnicode_FromString(comparison.getName().c_str());
    object->comparator = PyUnicode_FromString(comparison.getComparator().c_str());
    object->value = PyUnicode_FromString(comparison.getValue().c_str());
    if (!object->name || !object->comparator || !object->value) {
        Py_DECREF(object);
        return nullptr;
    }
    return reinterpret_cast<PyObject*>(object);
}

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
