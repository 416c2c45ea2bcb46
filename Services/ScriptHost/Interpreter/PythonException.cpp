#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "ScriptHost/Interpreter/PythonException.h"

namespace bv::scripthost {

namespace {

/// The str of an object; empty when it has none.
std::string textOf(PyObject* object)
{
    if (!object)
        return "<NULL>";
    PyObject* text = PyObject_Str(object);
    if (!text) {
        PyErr_Clear();
        return {};
    }
    Py_ssize_t size = 0;
    const char* bytes = PyUnicode_AsUTF8AndSize(text, &size);
    std::string result = bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
    if (!bytes)
        PyErr_Clear();
    Py_DECREF(text);
    return result;
}

} // namespace

std::string PythonException::describePendingError(const std::string& prefix)
{
    if (!Py_IsInitialized())
        return prefix;
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    const std::string valueText = textOf(value);
    std::string message = prefix;
    if (valueText != "<NULL>") {
        // "<class 'ValueError'>" gives ValueError.
        std::string typeText = textOf(type);
        if (const size_t first = typeText.find('\''); first != std::string::npos) {
            const size_t second = typeText.find('\'', first + 1);
            typeText = typeText.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        }
        message += "Python exception type " + typeText + " was thrown: " + valueText;
    }
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    return message;
}

GilLock::GilLock() : m_state(static_cast<int>(PyGILState_Ensure()))
{}

GilLock::~GilLock()
{
    PyGILState_Release(static_cast<PyGILState_STATE>(m_state));
}

} // namespace bv::scripthost
