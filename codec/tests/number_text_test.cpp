#include "codec/number_text.h"
#include "tests/support/support.h"

#include <bit>
#include <cmath>
#include <fmt/format.h>
#include <random>

namespace glancer::test {
namespace {

TEST(NumberText, GivesTheFifteenDigitsOfTheExactValue)
{
    // Ties at the fifteenth digit, which go to the even one, and neighbours of every power of ten that is met.
    std::vector<double> values = {0, 5e-324, 1e-13, 0.1, 999999999999999.5, 1000000000000005, 1000000000000015, 1e40};
    for (int power = -16; power <= 42; ++power) {
        const double exact = std::pow(10.0, power);
        values.insert(values.end(), {exact, std::nextafter(exact, 0.0), std::nextafter(exact, INFINITY)});
    }
    // Amounts as sheets hold them, and any bits at all.
    std::mt19937_64 chance(5);
    for (int i = 0; i < 100'000; ++i) {
        values.push_back(double(int64_t(chance() % 2'000'000'000) - 1'000'000'000) / 100);
        if (const auto any = std::bit_cast<double>(chance()); std::isfinite(any))
            values.push_back(any);
    }
    int wrong = 0;
    for (const double value : values) {
        const std::string exact = fmt::format("{:.14E}", value);
        if (scientificText(value, 14) != exact && ++wrong <= 5)
            ADD_FAILURE() << exact << " is shown as " << scientificText(value, 14);
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace glancer::test
