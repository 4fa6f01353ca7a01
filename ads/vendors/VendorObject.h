#pragma once

#include <memory>
#include <string>

namespace ads::vendors {

/// An object one vendor hands to another unread (a bid's response or error); `Describe` is its trace text.
class IVendorObject {
public:
    virtual ~IVendorObject() = default;
    virtual std::string Describe() const = 0;
};
using VendorObjectPtr = std::shared_ptr<const IVendorObject>;

}  // namespace ads::vendors
