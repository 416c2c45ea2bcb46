/*
 * Starts the embedded CPython interpreter once, then creates modules and runs text and functions
 * in them. A later initialization only extends the running interpreter's search path. Text
 * executed in a module leaves its definitions in that module's dictionary, where function lookup
 * finds them by name afterwards. Python failures become C++ exceptions at this boundary, and owned
 * references are returned to the caller. The first start ends by giving up the interpreter lock,
 * so the calls that follow must take it again.
 */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "ScriptHost/Interpreter/PythonWrapper.h"

#include "BVCore/Logging/Log.h"
#include "BVScriptHostLink/Framing/Frame.h"
#include "BVSystem/Processes/OutputPipe.h"
#include "ScriptHost/Application/Application.h"
#include "ScriptHost/Interpreter/PythonException.h"
#include "ScriptHost/Module/ScriptModule.h"
#include "ScriptHost/Output/OutputPipeline.h"

#include <csignal>
#include <memory>

namespace bv::scripthost {

namespace {

/// Points the interpreter's streams at the redirected descriptors, with line buffering, and sends the root logger's
/// records there too.
constexpr char RebindStreams[] = R"(
import sys, os, logging
sys.stdout = open(1, "w", buffering=1, closefd=False, encoding="utf-8", errors="backslashreplace")
sys.stderr = open(2, "w", buffering=1, closefd=False, encoding="utf-8", errors="backslashreplace")
for _stream in (sys.stdout, sys.stderr):
    try:
        _stream.reconfigure(line_buffering=True)
    except Exception:
        pass
_root = logging.getLogger()
for _handler in list(_root.handlers):
    _root.removeHandler(_handler)
_root.addHandler(logging.StreamHandler(sys.stdout))
_root.setLevel(logging.INFO)
del _stream, _root
)";

// Each flush is tried on its own, so a stream that a script has closed or replaced does not keep
// the other from being flushed.
constexpr char FlushStreams[] = R"(
import sys
for _stream in (sys.stdout, sys.stderr):
    try:
        _stream.flush()
    except Exception:
        pass
)";

// Must run after Py_PreInitialize, whose UTF-8 mode decides how Py_DecodeLocale reads the bytes.
// The decoded buffer comes from Python's raw allocator, so it is copied and then released with
// PyMem_RawFree.
std::wstring toWide(const std::string& text)
{
    wchar_t* decoded = Py_DecodeLocale(text.c_str(), nullptr);
    if (!decoded)
        throw std::runtime_error("Cannot decode the path " + text);
    std::wstring result(decoded);
    PyMem_RawFree(decoded);
    return result;
}

} // namespace

PythonWrapper::PythonWrapper()
{
    // The interpreter's fatal errors end in an abort; the service learns of it before the process ends.
    onAbortWriteAndExit(encodeFrame("OUTPUT:Abort was called and interpreter is being closed."),
                        &Application::instance().getLink().getDescriptorForEmergencies(), 7700);
    OutputPipeline::instance().setupOutputPipeline();
}

void PythonWrapper::initializePythonInterpreter(const InterpreterPathSettings& settings)
{
    BV_LOG_DETAILED("Intializing Python interpreter");
    if (const std::string folder = settings.getEnvironmentFolder(); !folder.empty())
        BV_LOG_DETAILED("Custom environment: " << folder);

    if (m_started) {
        // The running interpreter keeps its modules; the new environment's folders go first on its search path.
        const GilLock lock;
        // Borrowed from the sys module, so it is not released here.
        PyObject* path = PySys_GetObject("path");
        const std::vector<std::string> folders = settings.getEnvironmentPaths();
        // Inserting at index 0 in reverse keeps the folders' own order: with folders A, B and a
        // path of X, B gives B, X and then A gives A, B, X.
        for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
            PyObject* text = PyUnicode_FromString(folder->c_str());
            if (path && text)
                PyList_Insert(path, 0, text);
            // PyList_Insert takes its own reference, so this one is given up whether or not the
            // insertion happened.
            Py_XDECREF(text);
        }
        // A folder that could not be converted or inserted is passed over; its pending error must
        // not surface in the next Python call.
        PyErr_Clear();
        rebindStreams();
        return;
    }

    // Preinitialization fixes the text encoding and has to precede every other use of the
    // interpreter, including the path decoding in toWide. Isolated mode and the ignored
    // environment keep the user's PYTHON* variables from changing the setup.
    PyPreConfig preconfig;
    PyPreConfig_InitPythonConfig(&preconfig);
    preconfig.utf8_mode = 1;
    preconfig.isolated = 1;
    preconfig.use_environment = 0;
    if (PyStatus status = Py_PreInitialize(&preconfig); PyStatus_Exception(status))
        throw std::runtime_error("The interpreter cannot be prepared");

    PyConfig config;
    PyConfig_InitPythonConfig(&config);
    config.isolated = 1;
    config.use_environment = 0;
    config.site_import = 1;
    config.install_signal_handlers = 0;
    // As in Python of its own, a write past the run's file size limit fails in the script as an OSError ("File too
    // large") instead of ending the runner, which the interpreter's handlers would have arranged.
    std::signal(SIGXFSZ, SIG_IGN);
    // Tells Python to take the list below as the complete sys.path instead of computing one
    // itself.
    config.module_search_paths_set = 1;
    std::string logged;
    for (const std::string& path : settings.getModuleSearchPaths()) {
        PyWideStringList_Append(&config.module_search_paths, toWide(path).c_str());
        logged += path + ";";
    }
    PyConfig_SetString(&config, &config.home, toWide(settings.pythonHome).c_str());
    BV_LOG_DETAILED("Python path: " << logged << "Python home: " << settings.pythonHome);

    // The built-in module table is read during initialization, so "Bravine" has to be registered
    // before the next call for scripts to import it.
    PyImport_AppendInittab("Bravine", &PyInit_Bravine);
    Py_InitializeFromConfig(&config);
    // The configuration owns copies of the strings set above; it is cleared before the check so
    // that a failed start releases them too.
    PyConfig_Clear(&config);
    if (!Py_IsInitialized())
        throw PythonException();
    // Set only after a successful start, because later calls take the short path above on the
    // strength of it.
    m_started = true;

    OutputPipeline::instance().redirectOutput();
    rebindStreams();
    // Other threads take the lock when they need it; the message thread too, through GilLock.
    PyEval_SaveThread();
}

// Needs the interpreter lock: the first start still holds it at this point, and a later
// environment takes it through GilLock. PyRun_SimpleString prints and clears a Python error
// itself, so a failure is logged and leaves no exception pending.
void PythonWrapper::rebindStreams()
{
    if (OutputPipeline::instance().getMode() == OutputPipeline::OutputMode::Off)
        return;
    if (PyRun_SimpleString(RebindStreams) != 0)
        BV_LOG_ERROR("The interpreter's output cannot be redirected");
}

std::string PythonWrapper::takeOutput()
{
    // This method is static and cannot see m_started, so it asks Python itself. The inner scope
    // drops the lock before the pipeline is asked for the output, so other threads can run Python
    // meanwhile.
    if (Py_IsInitialized()) {
        const GilLock lock;
        PyRun_SimpleString(FlushStreams);
    }
    return OutputPipeline::instance().takeOutput();
}

PyObject* PythonWrapper::getModule(const std::string& moduleName)
{
    if (PyObject* module = PyImport_ImportModule(moduleName.c_str()))
        return module;
    if (moduleName == "__main__")
        throw PythonException();
    PyErr_Clear();
    PyObject* created = PyImport_AddModule(moduleName.c_str()); // borrowed
    if (!created)
        throw PythonException();
    // PyImport_AddModule returned a borrowed reference. Importing again finds the module now
    // registered in sys.modules and yields the owned reference promised to the caller.
    PyObject* module = PyImport_ImportModule(moduleName.c_str());
    if (!module)
        throw PythonException();
    return module;
}

PyObject* PythonWrapper::execute(const std::string& text, const std::string& moduleName)
{
    PyObject* module = getModule(moduleName);
    PyObject* globals = PyModule_GetDict(module); // borrowed
    // A module made by PyImport_AddModule starts without this entry, through which code reaches
    // names such as print and len.
    if (!PyDict_GetItemString(globals, "__builtins__"))
        PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
    // One dictionary serves as both globals and locals, so top-level definitions become module
    // attributes and functions can see each other. The module reference is held until the run
    // ends, which keeps the borrowed dictionary alive.
    PyObject* result = PyRun_String(text.c_str(), Py_file_input, globals, globals);
    Py_DECREF(module);
    if (!result)
        throw PythonException();
    return result;
}

PyObject* PythonWrapper::getFunction(const std::string& functionName, const std::string& moduleName)
{
    PyObject* module = getModule(moduleName);
    PyObject* function = PyObject_GetAttrString(module, functionName.c_str());
    Py_DECREF(module);
    if (!function)
        throw PythonException();
    // A missing attribute has already raised PythonException with Python's own error; an attribute
    // that is not callable sets no Python error, hence the plain runtime_error.
    if (!PyCallable_Check(function)) {
        Py_DECREF(function);
        throw std::runtime_error("Function " + functionName + " does not exist in module " + moduleName);
    }
    return function;
}

PyObject* PythonWrapper::executeFunction(const std::string& functionName, PyObject* arguments, PyObject* keywords,
                                         const std::string& moduleName)
{
    PyObject* function = getFunction(functionName, moduleName);
    // The arguments must be a tuple, empty when there are none. Both argument objects stay owned
    // by the caller.
    PyObject* result = PyObject_Call(function, arguments, keywords);
    Py_DECREF(function);
    if (!result)
        throw PythonException();
    return result;
}

} // namespace bv::scripthost
