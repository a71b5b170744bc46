#pragma once

// The rules for IP addresses. A field that is left empty is never at fault.

#include <string_view>

namespace glancer::installer {

enum class AddressError { None, Syntax, Class, Mask, Subnet };

AddressError checkAddress(std::string_view address);
AddressError checkMask(std::string_view mask);
AddressError checkRouter(std::string_view router, std::string_view address, std::string_view mask);

/// Empty unless the address is of class A, B or C.
std::string_view defaultMask(std::string_view address);

} // namespace glancer::installer
