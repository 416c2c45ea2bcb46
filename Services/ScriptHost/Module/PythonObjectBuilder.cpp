#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "ScriptHost/Module/PythonObjectBuilder.h"

#include "BVCore/Scripts/PythonParameterBuilders.h"
#include "BVCore/Variable/Variable.h"
#include "ScriptHost/Interpreter/PythonException.h"
#include "ScriptHost/Module/ModuleTypes.h"

#include <limits>
#include <stdexcept>

namespace bv::scripthost {

PyReference::~PyReference()
{
    Py_XDECREF(m_object);
}

void PythonObjectBuilder::throwWrongType(const std::string& name)
{
    throw std::runtime_error("The variable " + name + " is not of the requested type.");
}

PyObject* PythonObjectBuilder::itemOf(PyObject* tuple, int position)
{
    PyObject* item = PyTuple_GetItem(tuple, position); // borrowed
    if (!item)
        throw PythonException();
    Py_INCREF(item);
    return item;
}

std::string PythonObjectBuilder::getStringFromTuple(PyObject* tuple, int position, const std::string& name)
{
    const PyReference item(itemOf(tuple, position));
    return getString(item.get(), name);
}

int32_t PythonObjectBuilder::getInt32FromTuple(PyObject* tuple, int position, const std::string& name)
{
    const PyReference item(itemOf(tuple, position));
    return getInt32(item.get(), name);
}

bool PythonObjectBuilder::getBoolFromTuple(PyObject* tuple, int position, const std::string& name)
{
    const PyReference item(itemOf(tuple, position));
    return getBool(item.get(), name);
}

PyObject* PythonObjectBuilder::getObjectFromTuple(PyObject* tuple, int position, const std::string& name)
{
    PyObject* item = PyTuple_GetItem(tuple, position);
    if (!item)
        throw PythonException("For " + name + " :");
    Py_INCREF(item);
    return item;
}

std::string PythonObjectBuilder::getString(PyObject* object, const std::string& name)
{
    if (!PyUnicode_Check(object))
        throwWrongType(name);
    Py_ssize_t size = 0;
    const char* text = PyUnicode_AsUTF8AndSize(object, &size);
    if (!text)
        throw PythonException();
    return std::string(text, static_cast<size_t>(size));
}

int32_t PythonObjectBuilder::getInt32(PyObject* object, const std::string& name)
{
    if (!PyLong_Check(object))
        throwWrongType(name);
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(object, &overflow);
    // A value beyond 32 bits reads as -1, which every index check refuses, as it does on a platform with 32-bit longs.
    if (overflow != 0 || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return -1;
    return static_cast<int32_t>(value);
}

double PythonObjectBuilder::getDouble(PyObject* object, const std::string& name)
{
    if (!PyFloat_Check(object))
        throwWrongType(name);
    return PyFloat_AsDouble(object);
}

bool PythonObjectBuilder::getBool(PyObject* object, const std::string& name)
{
    if (!PyBool_Check(object))
        throwWrongType(name);
    return object == Py_True;
}

std::vector<std::pair<PyObject*, PyObject*>> PythonObjectBuilder::getDictItems(PyObject* object)
{
    if (!PyDict_Check(object))
        throw std::runtime_error("PythonObjectBuilder received invalid type. Expected type: PyDict.");
    std::vector<std::pair<PyObject*, PyObject*>> items;
    Py_ssize_t position = 0;
    PyObject *key, *value;
    while (PyDict_Next(object, &position, &key, &value))
        items.emplace_back(key, value);
    return items;
}

PyObject* PythonObjectBuilder::setBool(bool value)
{
    return PyBool_FromLong(value ? 1 : 0);
}

PyObject* PythonObjectBuilder::setString(const std::string& text)
{
    PyObject* result = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
    if (!result)
        throw PythonException();
    return result;
}

PyObject* PythonObjectBuilder::setStringList(const std::list<std::string>& texts)
{
    PyReference list(PyList_New(0));
    for (const std::string& text : texts) {
        const PyReference item(setString(text));
        if (PyList_Append(list.get(), item.get()) != 0)
            throw PythonException();
    }
    return list.release();
}

PyObject* PythonObjectBuilder::setVariable(const Variable& variable)
{
    if (variable.isInt32())
        return PyLong_FromLong(variable.getInt32());
    if (variable.isInt64())
        return PyLong_FromLongLong(variable.getInt64());
    if (variable.isDouble())
        return PyFloat_FromDouble(variable.getDouble());
    if (variable.isFloat())
        return PyFloat_FromDouble(variable.getFloat());
    if (variable.isConstCharPtr())
        return setString(variable.getString());
    if (variable.isBool())
        return setBool(variable.getBool());
    throw std::runtime_error("Type is not supported by the python service.");
}

PyObject* PythonObjectBuilder::setParameterDictionary(const PythonParameter& parameter)
{
    // A script called without the parameters it was given would compute with its defaults or fail beside the point,
    // so a dictionary that cannot be built fails the call with the interpreter's reason.
    const char* failure = "The parameters of the script cannot be handed over: ";
    PyReference dictionary(PyDict_New());
    if (!dictionary)
        throw PythonException(failure);
    const std::string& type = parameter.getPythonParameterType();
    if (type == PyhonParameterBuilderGeneric::getTypeName()) {
        for (const auto& [name, values] : PyhonParameterBuilderGeneric::extract(parameter)) {
            PyReference list(PyList_New(0));
            if (!list)
                throw PythonException(failure);
            for (const Variable& value : values) {
                const PyReference item(setVariable(value));
                if (!item || PyList_Append(list.get(), item.get()) != 0)
                    throw PythonException(failure);
            }
            if (PyDict_SetItemString(dictionary.get(), name.c_str(), list.get()) != 0)
                throw PythonException(failure);
        }
    } else if (type == PyhonParameterBuilderValueComparisons::getTypeName()) {
        // The objects' type is readied with the module, which the script may not have imported yet. Without the
        // module, making the first object says why.
        if (PyObject* module = PyImport_ImportModule("Bravine"))
            Py_DECREF(module);
        else
            PyErr_Clear();
        PyReference list(PyList_New(0));
        if (!list)
            throw PythonException(failure);
        for (const ValueComparisonDescription& comparison : PyhonParameterBuilderValueComparisons::extract(parameter)) {
            const PyReference item(makeValueComparison(comparison));
            if (!item || PyList_Append(list.get(), item.get()) != 0)
                throw PythonException(failure);
        }
        if (PyDict_SetItemString(dictionary.get(), "comparisons", list.get()) != 0)
            throw PythonException(failure);
    }
    return dictionary.release();
}

} // namespace bv::scripthost
