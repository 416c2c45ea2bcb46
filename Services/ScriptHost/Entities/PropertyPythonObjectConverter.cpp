/*
 * Carries one property's value between the entity model and Python. The constructor finds the
 * property's concrete type by trying casts in turn and keeps the pointer that fits; reading and
 * writing then branch on which pointer is set. Numbers and texts are checked on their way in, so a
 * script's value of the wrong type ends in an exception before the property is touched.
 */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "ScriptHost/Entities/PropertyPythonObjectConverter.h"

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Properties/EntityPropertiesBoolean.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/Properties/EntityPropertiesInteger.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/Properties/EntityPropertiesString.h"
#include "BVScriptHostLink/Framing/Frame.h"
#include "ScriptHost/Application/Application.h"
#include "ScriptHost/Module/PythonObjectBuilder.h"

#include <stdexcept>

namespace bv::scripthost {

namespace {
constexpr char ParameterName[] = "Parameter";
}

// Each failed cast stores null again, so a constructed converter has exactly one pointer set. A
// null property fails all six casts and ends in the exception as well.
PropertyPythonObjectConverter::PropertyPythonObjectConverter(EntityPropertiesBase* property)
{
    if ((m_double = dynamic_cast<EntityPropertiesDouble*>(property)))
        return;
    if ((m_integer = dynamic_cast<EntityPropertiesInteger*>(property)))
        return;
    if ((m_boolean = dynamic_cast<EntityPropertiesBoolean*>(property)))
        return;
    if ((m_string = dynamic_cast<EntityPropertiesString*>(property)))
        return;
    if ((m_selection = dynamic_cast<EntityPropertiesSelection*>(property)))
        return;
    if ((m_entityList = dynamic_cast<EntityPropertiesEntityList*>(property)))
        return;
    throw std::runtime_error("Not supported entity type");
}

PyObject* PropertyPythonObjectConverter::GetValue() const
{
    if (m_double)
        return PyFloat_FromDouble(m_double->getValue());
    if (m_integer)
        return PyLong_FromLong(m_integer->getValue());
    if (m_boolean)
        return PythonObjectBuilder::setBool(m_boolean->getValue());
    if (m_string)
        return PythonObjectBuilder::setString(m_string->getValue());
    if (m_selection)
        return PythonObjectBuilder::setString(m_selection->getValue());
    // No check is needed here: the constructor would have thrown if none of the six casts had
    // fitted.
    return PythonObjectBuilder::setString(m_entityList->getValueName());
}

void PropertyPythonObjectConverter::SetValue(PyObject* value)
{
    if (m_double) {
        m_double->setValueInRange(PythonObjectBuilder::getDouble(value, ParameterName));
    } else if (m_integer) {
        // An int beyond 32 bits would be cut to another number without a word.
        if (!PyLong_Check(value))
            throw std::runtime_error(std::string("The variable ") + ParameterName + " is not of the requested type.");
        // A bool gets this far too, because Python's bool is a subclass of int; True is written as
        // 1.
        int overflow = 0;
        const long long number = PyLong_AsLongLongAndOverflow(value, &overflow);
        // For 2**70 the call returns -1 and reports the excess in overflow alone, so the range
        // test by itself would accept -1. 3000000000 fits a long long but exceeds 2147483647 and
        // is refused by the range test.
        if (overflow != 0 || number < INT32_MIN || number > INT32_MAX)
            throw std::runtime_error("The value does not fit an integer property: it holds 32-bit signed numbers.");
        m_integer->setValueInRange(static_cast<int32_t>(number));
    } else if (m_boolean) {
        m_boolean->setValue(PythonObjectBuilder::getBool(value, ParameterName));
    } else if (m_string) {
        m_string->setValue(PythonObjectBuilder::getString(value, ParameterName));
    } else if (m_selection) {
        const std::string text = PythonObjectBuilder::getString(value, ParameterName);
        // A refused text raises nothing, unlike a value that is no string, so the calling script
        // runs on.
        if (!m_selection->setValue(text)) {
            const std::string refusal =
                "Failed to set value for selection property: " + m_selection->getName() + " to value: " + text;
            BV_LOG_ERROR(refusal);
            // An output message, so that the service shows it and goes on waiting for the reply.
            Application::instance().getLink().writeToServer(std::string(OutputPrefix) + refusal + "\n");
        }
    } else {
        // Entity lists can be read through GetValue but not written.
        throw std::runtime_error("Entitylist are not supported by the Python Interface, yet.");
    }
}

} // namespace bv::scripthost
