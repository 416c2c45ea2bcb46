#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "ScriptHost/Interpreter/PythonException.h"

#include <sys/resource.h>

#include <filesystem>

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

/// The threads of all processes that this one sees; in a sandbox, those of the run.
rlim_t countThreads()
{
    rlim_t count = 0;
    std::error_code error;
    for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = process.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        for (auto thread = std::filesystem::directory_iterator(process.path() / "task", error);
             !error && thread != std::filesystem::directory_iterator(); thread.increment(error))
            ++count;
        error.clear();
    }
    return count;
}

/// Which of the run's limits, set from the back end's settings, a failure of this type reached, with the setting's
/// name; empty for none. A failed allocation under a bounded address space reached it; a process or thread that
/// could not start reached its limit when the run has that many.
std::string describeLimitReached(PyObject* type, PyObject* value)
{
    rlimit limit{};
    if (PyErr_GivenExceptionMatches(type, PyExc_MemoryError)) {
        if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
            return {};
        return "a run may use " + std::to_string(limit.rlim_cur >> 20) + " MiB of memory (BRAVINE_RUN_MEMORY_MIB)";
    }
    const bool refusedToStart =
        PyErr_GivenExceptionMatches(type, PyExc_BlockingIOError) ||
        (PyErr_GivenExceptionMatches(type, PyExc_RuntimeError) && textOf(value) == "can't start new thread");
    if (!refusedToStart || ::getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        countThreads() + 1 < limit.rlim_cur)
        return {};
    return "a run may have " + std::to_string(limit.rlim_cur) +
           " processes and threads together (BRAVINE_RUN_PROCESSES)";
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
        if (const std::string limit = describeLimitReached(type, value); !limit.empty())
            message += (valueText.empty() ? "" : "; ") + limit;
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
