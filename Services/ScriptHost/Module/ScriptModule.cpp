#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "ScriptHost/Module/ScriptModule.h"

#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Files/EntityFile.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "ScriptHost/Entities/EntityBuffer.h"
#include "ScriptHost/Interpreter/PythonException.h"
#include "ScriptHost/Module/ModuleTypes.h"
#include "ScriptHost/Module/PythonObjectBuilder.h"
#include "ScriptHost/Ports/PortDataBuffer.h"
#include "ScriptHost/Scripts/PythonLoadedModules.h"

#include <functional>
#include <new>
#include <stdexcept>

using bv::scripthost::EntityBuffer;
using bv::scripthost::PortDataBuffer;
using bv::scripthost::PyReference;
using Builder = bv::scripthost::PythonObjectBuilder;

namespace {

const std::string ModuleDoc = "This module holds functions that call c++ functions, provided by the Bravine "
                              "framework. These functions enable the access to Bravine's entities and their "
                              "properties.";

std::string parameter(int position)
{
    return "Parameter " + std::to_string(position);
}

/// Checks the number of arguments and turns every standard exception into a RuntimeError with its text, except that
/// memory that the run may not have is a MemoryError, which names the run's bound.
PyObject* guarded(PyObject* arguments, std::initializer_list<Py_ssize_t> counts, const char* countMessage,
                  const std::function<PyObject*()>& work)
{
    try {
        const Py_ssize_t size = arguments ? PyTuple_Size(arguments) : 0;
        if (counts.size() > 0 && std::find(counts.begin(), counts.end(), size) == counts.end())
            throw std::runtime_error(countMessage);
        return work();
    } catch (const std::bad_alloc&) {
        return PyErr_NoMemory();
    } catch (const std::exception& error) {
        PyErr_SetString(PyExc_RuntimeError, error.what());
        return nullptr;
    }
}

PyObject* GetPropertyValue(PyObject*, PyObject* arguments)
{
    return guarded(arguments, {2, 3}, "BV_GetPropertyValue expects two arguments", [&] {
        const std::string entity = Builder::getStringFromTuple(arguments, 0, parameter(0));
        const std::string property = Builder::getStringFromTuple(arguments, 1, parameter(1));
        const std::string group =
            PyTuple_Size(arguments) == 3 ? Builder::getStringFromTuple(arguments, 2, parameter(2)) : "";
        return EntityBuffer::instance().getPropertyValue(entity, property, group);
    });
}

PyObject* GetTableCellValue(PyObject*, PyObject* arguments)
{
    return guarded(arguments, {3}, "BV_GetTableCell expects three arguments", [&] {
        const std::string table = Builder::getStringFromTuple(arguments, 0, parameter(0));
        const int32_t row = Builder::getInt32FromTuple(arguments, 1, parameter(1));
        const int32_t column = Builder::getInt32FromTuple(arguments, 2, parameter(2));
        if (row < 0 || column < 0)
            throw std::runtime_error("BV_GetTableCell requires positive indices");
        return EntityBuffer::instance().getTableCellValue(table, static_cast<uint32_t>(row),
                                                          static_cast<uint32_t>(column));
    });
}

PyObject* GetText(PyObject*, PyObject* arguments)
{
    return guarded(arguments, {1}, "BV_GetText expects one argument", [&] {
        return EntityBuffer::instance().getText(Builder::getStringFromTuple(arguments, 0, parameter(0)));
    });
}

PyObject* SetPropertyValue(PyObject*, PyObject* arguments)
{
    return guarded(arguments, {3, 4}, "BV_SetPropertyValue expects three arguments", [&] {
        const std::string entity = Builder::getStringFromTuple(arguments, 0, parameter(0));
        const std::string property = Builder::getStringFromTuple(arguments, 1, parameter(1));
        const PyReference value(Builder::getObjectFromTuple(arguments, 2, parameter(2)));
        const std::string group =
            PyTuple_Size(arguments) == 4 ? Builder::getStringFromTuple(arguments, 3, parameter(3)) : "";
        EntityBuffer::instance().setPropertyValue(entity, property, group, value.get());
        return Builder::setBool(true);
    });
}

PyObject* Flush(PyObject*, PyObject*)
{
    return guarded(nullptr, {}, "", [] {
        EntityBuffer::instance().saveChangedEntities();
        return Builder::setBool(true);
    });
}

PyObject* FlushEntity(PyObject*, PyObject* arguments)
{
    return guarded(arguments, {1}, "BV_FlushEntity expects one argument", [] {
        EntityBuffer::instance().saveChangedEntities();
        return Builder::setBool(true);
    });
}

PyObject* GetPythonScript(PyObject*, PyObject* arguments)
{
    return guarded(arguments, {1}, "BV_GetScript expects one argument", [&]() -> PyObject* {
        const std::string name = Builder::getStringFromTuple(arguments, 0, parameter(0));
        const std::shared_ptr<EntityBase> entity = EntityBuffer::instance().getEntity(name);
        auto& modules = bv::scripthost::PythonLoadedModules::instance();
        const auto known = modules.getModuleName(entity->getEntityID(), entity->getEntityStorageVersion());
        PyReference module;
        if (known) {
            module = PyReference(PyImport_ImportModule(known->c_str()));
            if (!module)
                throw bv::scripthost::PythonException();
        } else {
            auto* file = dynamic_cast<EntityFile*>(entity.get());
            if (!file)
                throw std::runtime_error(
                    "Requested script execution cannot be done, since the entity is not a python script.");
            // A file whose data cannot be read fails here, before a module is registered that would hold nothing.
            const std::shared_ptr<EntityBinaryData> data = file->getDataEntity();
            if (!data)
                throw std::runtime_error("The content of the script " + name + " cannot be read from the database.");
            const std::vector<char>& bytes = data->getData();
            const std::string text(bytes.begin(), bytes.end());
            const std::string moduleName =
                modules.addModuleForEntity(name, entity->getEntityID(), entity->getEntityStorageVersion());
            PyObject* created = PyImport_AddModule(moduleName.c_str()); // borrowed
            if (!created)
                throw bv::scripthost::PythonException();
            PyObject* dictionary = PyModule_GetDict(created);
            if (!PyDict_GetItemString(dictionary, "__builtins__"))
                PyDict_SetItemString(dictionary, "__builtins__", PyEval_GetBuiltins());
            const PyReference result(PyRun_String(text.c_str(), Py_file_input, dictionary, dictionary));
            if (!result)
                throw bv::scripthost::PythonException();
            Py_INCREF(created);
            module = PyReference(created);
        }
        const std::string entry = bv::scripthost::PythonEntryPoints::findSingleFunction(module.get());
        // A missing function leaves the interpreter's AttributeError for the script.
        return PyObject_GetAttrString(module.get(), entry.c_str());
    });
}

PyObject* GetPortData(PyObject*, PyObject* arguments)
{
    return guarded(arguments, {1}, "BV_GetPortData expects one arguments", [&] {
        return Builder::setString(
            PortDataBuffer::instance().getPortData(Builder::getStringFromTuple(arguments, 0, parameter(0))));
    });
}

PyObject* GetPortMetaData(PyObject*, PyObject* arguments)
{
    return guarded(arguments, {1}, "BV_GetPortMetaData expects one argument", [&] {
        return Builder::setString(
            PortDataBuffer::instance().getPortMetaData(Builder::getStringFromTuple(arguments, 0, parameter(0))));
    });
}

PyObject* SetPortData(PyObject*, PyObject* arguments)
{
    return guarded(arguments, {2}, "BV_SetPortData expects two arguments", [&] {
        const std::string port = Builder::getStringFromTuple(arguments, 0, parameter(0));
        PortDataBuffer::instance().setPortData(port, Builder::getStringFromTuple(arguments, 1, "port data"));
        return Builder::setBool(true);
    });
}

PyObject* SetPortMetaData(PyObject*, PyObject* arguments)
{
    return guarded(arguments, {2}, "BV_SetPortMetaData expects two arguments", [&] {
        const std::string port = Builder::getStringFromTuple(arguments, 0, parameter(0));
        PortDataBuffer::instance().setPortMetaData(port, Builder::getStringFromTuple(arguments, 1, "port data"));
        return Builder::setBool(true);
    });
}

PyObject* GetTestStruct(PyObject*, PyObject*)
{
    return bv::scripthost::makeTestStruct("A test struct", 42.0, 13);
}

PyObject* GetFolderItemNames(PyObject*, PyObject* arguments)
{
    return guarded(arguments, {2}, "BV_GetFolderItemNames expects two arguments", [&] {
        const std::string folder = Builder::getStringFromTuple(arguments, 0, parameter(0));
        const bool recursive = Builder::getBoolFromTuple(arguments, 1, parameter(1));
        return Builder::setStringList(bv::ModelServiceAPI::getListOfFolderItems(folder, recursive));
    });
}

PyObject* GetPropertyGroups(PyObject*, PyObject* arguments)
{
    return guarded(arguments, {1}, "BV_GetPropertyGroups expects one argument", [&] {
        return EntityBuffer::instance().getPropertyGroups(Builder::getStringFromTuple(arguments, 0, parameter(0)));
    });
}

PyMethodDef Functions[] = {
    {"GetPropertyValue", GetPropertyValue, METH_VARARGS,
     "Get the value of a requested property from a requested entity."},
    {"GetTableCellValue", GetTableCellValue, METH_VARARGS, "Get the value of a cell from a requested entity."},
    {"GetText", GetText, METH_VARARGS, "Get the content of a requested text file entity."},
    {"SetPropertyValue", SetPropertyValue, METH_VARARGS,
     "Set the property value of a requested property from a requested entity."},
    {"Flush", Flush, METH_NOARGS, "Apply all changes on entity properties."},
    {"FlushEntity", FlushEntity, METH_VARARGS, "Apply all changes on requested entity."},
    {"GetPythonScript", GetPythonScript, METH_VARARGS, "Executes another python script that is stored within Bravine."},
    {"GetPortData", GetPortData, METH_VARARGS, "For Block Items. Gets datachunks from the ingoing ports."},
    {"GetPortMetaData", GetPortMetaData, METH_VARARGS, "For Block Items. Gets meta data from the ingoing ports."},
    {"SetPortData", SetPortData, METH_VARARGS, "For Block Items. Sets datachunks from the outgoing ports."},
    {"SetPortMetaData", SetPortMetaData, METH_VARARGS, "For Block Items. Sets metadata of the outgoing ports."},
    {"GetTestStruct", GetTestStruct, METH_NOARGS, "Testing python/c++ classes."},
    {"GetFolderItemNames", GetFolderItemNames, METH_VARARGS, "Retrieving all entities of a given folder."},
    {"GetPropertyGroups", GetPropertyGroups, METH_VARARGS, "Lists the names of the property groups of an entity."},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef Definition = {
    PyModuleDef_HEAD_INIT, "Bravine", ModuleDoc.c_str(), -1, Functions, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

extern "C" PyObject* PyInit_Bravine()
{
    PyObject* module = PyModule_Create2(&Definition, 1013);
    if (!module)
        return nullptr;
    if (!bv::scripthost::addModuleTypes(module)) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
