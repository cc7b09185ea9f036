#pragma once
#include <stdexcept>

namespace engine::assets {

// A load that failed: a missing or unreadable file, bad JSON, a broken template, or a failure
// injected by a test. The text names the reference (and the field, for templates).
class AssetLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::assets
