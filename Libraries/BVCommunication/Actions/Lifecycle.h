#pragma once

namespace bv::actions::lifecycle {

/// To a freshly started service, with IniData.
inline constexpr char Initialize[] = "Initialize";

/// To every confirmed service of a session, with RunData.
inline constexpr char Run[] = "Run";

} // namespace bv::actions::lifecycle

namespace bv::keys::lifecycle {

/// A ServiceInitData.
inline constexpr char IniData[] = "IniData";

/// A ServiceRunData.
inline constexpr char RunData[] = "RunData";

} // namespace bv::keys::lifecycle
