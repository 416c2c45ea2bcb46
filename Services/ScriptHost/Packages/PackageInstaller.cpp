#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "ScriptHost/Packages/PackageInstaller.h"

#include "BVScriptHostLink/Framing/Frame.h"
#include "ScriptHost/Application/Application.h"
#include "ScriptHost/Interpreter/PythonException.h"
#include "ScriptHost/Module/PythonObjectBuilder.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace bv::scripthost {

namespace {

constexpr char ExtractTopLevelImports[] = R"(
def _extract_top_level_imports(tree):
    import ast
    names = set()
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            for alias in node.names:
                names.add(alias.name.split(".")[0])
        elif isinstance(node, ast.ImportFrom):
            if node.level == 0 and node.module:
                names.add(node.module.split(".")[0])
    return sorted(names)
)";

/// The distributions that the interpreter sees, and those of one folder, as (name, version) pairs; and the top-level
/// modules with the distributions that provide them.
constexpr char ReadDistributions[] = R"(
def _read_distributions(folder):
    import importlib.metadata as metadata
    from packaging.utils import canonicalize_name
    def pairs(distributions):
        found = []
        for distribution in distributions:
            try:
                name, version = distribution.metadata["Name"], distribution.version
            except Exception:
                continue
            if isinstance(name, str) and isinstance(version, str):
                found.append((canonicalize_name(name), version))
        return found
    visible = pairs(metadata.distributions())
    local = pairs(metadata.distributions(path=[folder])) if folder else []
    providers = [(module, [canonicalize_name(name) for name in names])
                 for module, names in metadata.packages_distributions().items() if isinstance(names, list)]
    return visible, local, providers
)";

constexpr char CheckRequirement[] = R"(
def _is_requirement_satisfied(line, installed):
    from packaging.requirements import Requirement
    from packaging.utils import canonicalize_name
    requirement = Requirement(line)
    name = canonicalize_name(requirement.name)
    if name not in installed:
        return False
    if requirement.url:
        return True
    if not str(requirement.specifier):
        return True
    return requirement.specifier.contains(installed[name], prereleases=True)
)";

constexpr char RunPip[] = R"(
def _run_pip(arguments):
    import runpy, sys, traceback
    saved = sys.argv
    sys.argv = ["pip"] + arguments
    try:
        runpy.run_module("pip", run_name="__main__", alter_sys=True)
    except SystemExit as ended:
        code = ended.code
        if code is None or code == 0:
            return None
        try:
            return "exit code " + str(int(code))
        except Exception:
            return str(code)
    except BaseException as error:
        traceback.print_exc()
        return type(error).__name__ + ": " + str(error)
    finally:
        sys.argv = saved
    return None
)";

/// Defines the helper once in a private module, and gives a new reference to it.
PyObject* helper(const char* name, const char* source)
{
    PyObject* module = PyImport_AddModule("_bravine_packages"); // borrowed
    if (!module)
        throw PythonException();
    PyObject* dictionary = PyModule_GetDict(module);
    if (!PyDict_GetItemString(dictionary, name)) {
        if (!PyDict_GetItemString(dictionary, "__builtins__"))
            PyDict_SetItemString(dictionary, "__builtins__", PyEval_GetBuiltins());
        const PyReference result(PyRun_String(source, Py_file_input, dictionary, dictionary));
        if (!result)
            throw PythonException();
    }
    PyObject* function = PyDict_GetItemString(dictionary, name);
    Py_XINCREF(function);
    return function;
}

std::vector<std::string> stringsOf(PyObject* list)
{
    std::vector<std::string> texts;
    if (!list || !PyList_Check(list))
        return texts;
    for (Py_ssize_t index = 0; index < PyList_Size(list); ++index)
        if (PyObject* item = PyList_GetItem(list, index); PyUnicode_Check(item))
            texts.push_back(PyUnicode_AsUTF8(item));
    return texts;
}

void readPairs(PyObject* list, std::unordered_map<std::string, std::string>& into)
{
    into.clear();
    for (Py_ssize_t index = 0; index < PyList_Size(list); ++index) {
        PyObject* pair = PyList_GetItem(list, index);
        into[PyUnicode_AsUTF8(PyTuple_GetItem(pair, 0))] = PyUnicode_AsUTF8(PyTuple_GetItem(pair, 1));
    }
}

} // namespace

std::string PackageInstaller::normaliseModuleName(const std::string& name)
{
    std::string key = name.substr(0, name.find('.'));
    for (char& character : key) {
        if (character == '-')
            character = '_';
        else if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
    }
    return key;
}

std::vector<std::string> PackageInstaller::extractMissingImports(const std::string& scriptText) const
{
    std::vector<std::string> names;
    {
        const PyReference ast(PyImport_ImportModule("ast"));
        const PyReference tree(ast ? PyObject_CallMethod(ast.get(), "parse", "s", scriptText.c_str()) : nullptr);
        if (!tree) {
            PyErr_Clear(); // a script that does not parse asks for nothing
            return {};
        }
        PyObject* extract = nullptr;
        try {
            extract = helper("_extract_top_level_imports", ExtractTopLevelImports);
        } catch (const std::exception&) {
            return {};
        }
        const PyReference function(extract);
        const PyReference result(PyObject_CallOneArg(function.get(), tree.get()));
        if (!result) {
            PyErr_Clear();
            return {};
        }
        names = stringsOf(result.get());
    }

    const PyReference util(PyImport_ImportModule("importlib.util"));
    std::vector<std::string> missing;
    const auto add = [&](const std::string& candidate) {
        if (std::find(missing.begin(), missing.end(), candidate) == missing.end())
            missing.push_back(candidate);
    };
    for (const std::string& name : names) {
        const PyReference spec(util ? PyObject_CallMethod(util.get(), "find_spec", "s", name.c_str()) : nullptr);
        if (spec && spec.get() != Py_None)
            continue;
        PyErr_Clear();
        const std::string key = normaliseModuleName(name);
        const auto providers = m_importProviders.find(key);
        if (providers == m_importProviders.end() || providers->second.empty()) {
            add(key);
            continue;
        }
        for (const std::string& provider : providers->second)
            if (!m_installedDistributions.contains(provider))
                add(provider);
    }
    return missing;
}

bool PackageInstaller::loadInstalledDistributions(const std::string& environmentFolder)
{
    m_installedDistributions.clear();
    m_environmentDistributions.clear();
    m_importProviders.clear();
    for (const char* module : {"importlib.metadata", "packaging.utils"}) {
        const PyReference imported(PyImport_ImportModule(module));
        if (!imported)
            throw PythonException();
    }
    const PyReference function(helper("_read_distributions", ReadDistributions));
    const PyReference result(PyObject_CallFunction(function.get(), "s", environmentFolder.c_str()));
    if (!result || !PyTuple_Check(result.get()) || PyTuple_Size(result.get()) != 3) {
        PyErr_Clear();
        return false;
    }
    readPairs(PyTuple_GetItem(result.get(), 0), m_installedDistributions);
    readPairs(PyTuple_GetItem(result.get(), 1), m_environmentDistributions);
    PyObject* providers = PyTuple_GetItem(result.get(), 2);
    for (Py_ssize_t index = 0; index < PyList_Size(providers); ++index) {
        PyObject* entry = PyList_GetItem(providers, index);
        std::list<std::string>& list =
            m_importProviders[normaliseModuleName(PyUnicode_AsUTF8(PyTuple_GetItem(entry, 0)))];
        for (const std::string& name : stringsOf(PyTuple_GetItem(entry, 1)))
            list.push_back(name);
    }
    return true;
}

bool PackageInstaller::isRequirementSatisfied(const std::string& line) const
{
    const size_t first = line.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || line[first] == '#')
        return true;
    const size_t last = line.find_last_not_of(" \t\r\n");
    const std::string requirement = line.substr(first, last - first + 1);
    try {
        const PyReference function(helper("_is_requirement_satisfied", CheckRequirement));
        const PyReference installed(PyDict_New());
        for (const auto& [name, version] : m_installedDistributions) {
            const PyReference text(PyUnicode_FromString(version.c_str()));
            PyDict_SetItemString(installed.get(), name.c_str(), text.get());
        }
        const PyReference result(PyObject_CallFunction(function.get(), "sO", requirement.c_str(), installed.get()));
        if (!result) {
            PyErr_Clear();
            return false;
        }
        return PyObject_IsTrue(result.get()) == 1;
    } catch (const std::exception&) {
        PyErr_Clear();
        return false;
    }
}

std::string PackageInstaller::buildManifestText() const
{
    std::vector<std::pair<std::string, std::string>> sorted(m_environmentDistributions.begin(),
                                                            m_environmentDistributions.end());
    std::sort(sorted.begin(), sorted.end());
    std::string text;
    for (const auto& [name, version] : sorted)
        text += name + "==" + version + "\n";
    return text;
}

void PackageInstaller::installPackage(const std::string& requirement, const std::string& environmentFolder) const
{
    // A line such as "--index-url=..." would change where pip looks instead of naming a package.
    if (requirement.empty() || requirement.front() == '-')
        throw std::runtime_error("Refused to install '" + requirement + "': a requirement may not begin with '-'");
    Application::instance().getLink().writeToServer(std::string(OutputPrefix) + "Installing package: " + requirement +
                                                    "\n");
    const PyReference function(helper("_run_pip", RunPip));
    const PyReference arguments(PyList_New(0));
    for (const std::string& argument :
         std::vector<std::string>{"install", "--disable-pip-version-check", "--target=" + environmentFolder,
                                  std::string("--"), requirement}) {
        const PyReference text(PyUnicode_FromString(argument.c_str()));
        PyList_Append(arguments.get(), text.get());
    }
    const PyReference result(PyObject_CallOneArg(function.get(), arguments.get()));
    if (!result)
        throw PythonException("Failed to pip install package '" + requirement + "': ");
    if (result.get() != Py_None)
        throw std::runtime_error("Failed to pip install package '" + requirement + "' with " +
                                 PyUnicode_AsUTF8(result.get()));
    Application::instance().getLink().writeToServer(std::string(OutputPrefix) + "Installing completed\n");
}

} // namespace bv::scripthost
