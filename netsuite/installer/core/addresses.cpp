#include "netsuite/installer/core/addresses.h"

#include "platform/text.h"

#include <algorithm>
#include <bit>

namespace glancer::installer {

namespace {

std::optional<uint32_t> parse(std::string_view text)
{
    const auto parts = split(text, '.');
    if (parts.size() != 4)
        return std::nullopt;
    uint32_t value = 0;
    for (const std::string_view part : parts) {
        const auto number = leadingNumber(part);
        if (!std::ranges::all_of(part, isDigit) || !number || *number > UINT8_MAX)
            return std::nullopt;
        value = value << 8 | uint32_t(*number);
    }
    return value;
}

AddressError check(std::string_view text, AddressError fault, auto isValid)
{
    if (text.empty())
        return AddressError::None;
    const auto value = parse(text);
    if (!value)
        return AddressError::Syntax;
    return isValid(*value) ? AddressError::None : fault;
}

} // namespace

AddressError checkAddress(std::string_view address)
{
    return check(address, AddressError::Class, [&](uint32_t) { return !defaultMask(address).empty(); });
}

AddressError checkMask(std::string_view mask)
{
    // The ones need not be contiguous.
    return check(mask, AddressError::Mask,
                 [](uint32_t bits) { return bits >> 24 == UINT8_MAX && std::popcount(~bits) >= 2; });
}

AddressError checkRouter(std::string_view router, std::string_view address, std::string_view mask)
{
    return check(router, AddressError::Subnet, [host = parse(address), subnet = parse(mask)](uint32_t bits) {
        return !host || !subnet || ((bits ^ *host) & *subnet) == 0;
    });
}

std::string_view defaultMask(std::string_view address)
{
    // The class is the number of ones that an address begins with.
    constexpr std::string_view masks[] = {"255.0.0.0", "255.255.0.0", "255.255.255.0"};
    const auto value = parse(address);
    return value && std::countl_one(*value) < std::ssize(masks) ? masks[std::countl_one(*value)] : "";
}

} // namespace glancer::installer
