#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Variable/Variable.h"

#include <functional>
#include <map>
#include <memory>

namespace bv {

/// One numeric step of a ValueProcessing. Its JSON form names its class, by which it is created again.
class BV_CORE_EXPORT ValueProcessor : public Serializable {
public:
    /// A static object of this type makes a class known to fromJson while its library loads.
    template <typename T>
    struct Registrar {
        explicit Registrar(const std::string& name)
        {
            registerClass(name, [] { return std::make_unique<T>(); });
        }
    };

    /// Logs and throws ObjectNotFoundException for an unknown class.
    static std::unique_ptr<ValueProcessor> fromJson(const ConstJsonObject& object);

    /// Also throws DeserializationException for a text that is no JSON object.
    static std::unique_ptr<ValueProcessor> fromJson(std::string_view text);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Throws std::runtime_error for a value that is no number.
    virtual Variable execute(const Variable& value) const = 0;

    virtual std::unique_ptr<ValueProcessor> inverse() const = 0;
    virtual std::unique_ptr<ValueProcessor> createCopy() const = 0;
    virtual std::string getClassName() const = 0;

private:
    using Factory = std::function<std::unique_ptr<ValueProcessor>()>;

    static void registerClass(const std::string& name, Factory factory);
    static std::map<std::string, Factory>& getRegisteredClasses();
};

} // namespace bv
