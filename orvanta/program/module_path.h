// The program's own full path, read once at start.
#pragma once

#include <cstdint>

namespace orvanta {

// The buffer GetModuleFileNameA fills; a path that fills it whole was cut.
constexpr uint32_t kModulePathSize = 128;

}  // namespace orvanta
