#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

typedef struct _object PyObject;

class PythonParameter;

namespace bv {
class Variable;
} // namespace bv

namespace bv::scripthost {

/// Reads Python values with type tests, and builds Python values, for the script module and the script calls.
///
/// A reader throws std::runtime_error "The variable <name> is not of the requested type." for another type. Builders
/// return new references. All need the interpreter lock.
class PythonObjectBuilder {
public:
    static std::string getStringFromTuple(PyObject* tuple, int position, const std::string& name);
    static int32_t getInt32FromTuple(PyObject* tuple, int position, const std::string& name);
    static bool getBoolFromTuple(PyObject* tuple, int position, const std::string& name);
    /// A new reference.
    static PyObject* getObjectFromTuple(PyObject* tuple, int position, const std::string& name);

    static std::string getString(PyObject* object, const std::string& name);
    static int32_t getInt32(PyObject* object, const std::string& name);
    static double getDouble(PyObject* object, const std::string& name);
    static bool getBool(PyObject* object, const std::string& name);
    /// Borrowed keys and values, in the dictionary's order.
    static std::vector<std::pair<PyObject*, PyObject*>> getDictItems(PyObject* object);

    static PyObject* setBool(bool value);
    static PyObject* setString(const std::string& text);
    static PyObject* setStringList(const std::list<std::string>& texts);
    /// Throws for a variable that holds no number, text or flag.
    static PyObject* setVariable(const Variable& variable);

    /// The keyword arguments of a script call. Throws PythonException when they cannot be built.
    static PyObject* setParameterDictionary(const PythonParameter& parameter);

private:
    [[noreturn]] static void throwWrongType(const std::string& name);
    static PyObject* itemOf(PyObject* tuple, int position);
};

/// Owns one reference.
class PyReference {
public:
    explicit PyReference(PyObject* object = nullptr) : m_object(object) {}
    ~PyReference();
    PyReference(const PyReference&) = delete;
    PyReference& operator=(const PyReference&) = delete;
    PyReference& operator=(PyReference&& other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    PyObject* get() const { return m_object; }
    PyObject* release() { return std::exchange(m_object, nullptr); }
    explicit operator bool() const { return m_object != nullptr; }

private:
    PyObject* m_object;
};

} // namespace bv::scripthost
