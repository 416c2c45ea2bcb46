#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Variable/Variable.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace bv {

/// Variables in some shape. The JSON form names the class, so that a receiver can create the right one.
class BV_CORE_EXPORT GenericDataStruct : public Serializable {
public:
    /// A static object of this type makes a class known to fromJson while its library loads.
    template <typename T>
    struct Registrar {
        explicit Registrar(const std::string& name)
        {
            registerClass(name, [] { return std::make_unique<T>(); });
        }
    };

    /// Logs an unknown class and returns null. Values that cannot be read throw.
    static std::unique_ptr<GenericDataStruct> fromJson(const ConstJsonObject& object);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    virtual size_t getNumberOfEntries() const = 0;
    virtual std::string getClassName() const = 0;

protected:
    /// The member of the values that writeValues writes and readValues reads.
    static constexpr char valuesKey[] = "values";

    static void writeValues(const std::vector<Variable>& values, JsonValue& object, JsonAllocator& allocator);
    static std::vector<Variable> readValues(const ConstJsonObject& object);

    using Factory = std::function<std::unique_ptr<GenericDataStruct>()>;

    static void registerClass(const std::string& name, Factory factory);
    static std::map<std::string, Factory>& getRegisteredClasses();
};

} // namespace bv
