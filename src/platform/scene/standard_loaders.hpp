#pragma once

#include "platform/files/resource_cache.hpp"

namespace platform {

/// Registers the loaders of sprites (.svg, .png), sprite sheets (.json), templates (.json) and text
/// resources (.xml, .txt, .json).
void addStandardLoaders(ResourceCache& cache);

}  // namespace platform
