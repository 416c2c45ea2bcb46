#pragma once

typedef struct _object PyObject;

class EntityPropertiesBase;
class EntityPropertiesBoolean;
class EntityPropertiesDouble;
class EntityPropertiesEntityList;
class EntityPropertiesInteger;
class EntityPropertiesSelection;
class EntityPropertiesString;

namespace bv::scripthost {

/// Maps one entity property to a Python value and back. It borrows the property, for one read or one write.
class PropertyPythonObjectConverter {
public:
    /// Throws std::runtime_error "Not supported entity type" for colours, project lists and painters.
    explicit PropertyPythonObjectConverter(EntityPropertiesBase* property);

    /// A new reference.
    PyObject* GetValue() const;
    /// Throws std::runtime_error for a value of another type, or for an entity list. A refused selection is told to
    /// the user and leaves the property as it was.
    void SetValue(PyObject* value);

private:
    EntityPropertiesDouble* m_double = nullptr;
    EntityPropertiesInteger* m_integer = nullptr;
    EntityPropertiesBoolean* m_boolean = nullptr;
    EntityPropertiesString* m_string = nullptr;
    EntityPropertiesSelection* m_selection = nullptr;
    EntityPropertiesEntityList* m_entityList = nullptr;
};

} // namespace bv::scripthost
