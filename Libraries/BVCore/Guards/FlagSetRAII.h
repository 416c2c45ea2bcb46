#pragma once

#include "BVCore/Guards/RAIIBase.h"
#include "BVSystem/Types/Flags.h"

namespace bv {

/// Sets a flag now and clears it when the guard ends, even if it was set before.
template <typename Enum, typename Storage = std::uint64_t>
class FlagSetRAII : public RAIIBase {
public:
    FlagSetRAII(Flags<Enum, Storage>& flags, Enum flag) : m_flags(flags), m_flag(flag) { m_flags.set(m_flag); }
    FlagSetRAII(FlagSetRAII&&) noexcept = default;
    ~FlagSetRAII() override { finalize(); }

protected:
    void execute() override { m_flags.remove(m_flag); }

private:
    Flags<Enum, Storage>& m_flags;
    Enum m_flag;
};

} // namespace bv
