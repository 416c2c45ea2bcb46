#pragma once

#include "BVCore/Guards/CheckpointRAII.h"

#include <type_traits>

namespace bv {

/// Gives a variable another value until the guard ends.
template <typename T>
class ValueRAII : public CheckpointRAII<T> {
public:
    explicit ValueRAII(T& target) : CheckpointRAII<T>(target) {}
    ValueRAII(T& target, std::type_identity_t<T> value) : CheckpointRAII<T>(target) { target = std::move(value); }
};

} // namespace bv
