/*
 * Loads modules by file name and looks up their functions by ordinal and by name; a bare name must
 * not pick up a file in the working directory.
 */
#include "platform/module.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

TEST(Module, IsFoundInTheInstallationAndCalledByOrdinalOrName)
{
    const Module module = Module::load("MRIFUTIL.DLL");
    auto* isStream = module.entry<bool(const void*)>(14);
    ASSERT_TRUE(isStream);
    EXPECT_TRUE(isStream("\3"));
    EXPECT_EQ(module.entry<bool(const void*)>("MrIsIoObj"), isStream);
    EXPECT_FALSE(module.entry<void()>(99));
    EXPECT_FALSE(module.entry<void()>("malloc"));
}

TEST(Module, IsNeverTakenFromTheWorkingDirectory)
{
    // The copy ends in `.so`, yet the absolute path below finds it under `.dll`.
    std::filesystem::copy(Module::fileOf("mrifutil.dll"), "planted.so");
    EXPECT_FALSE(Module::load("planted.dll"));
    EXPECT_FALSE(Module::load("planted.dll").entry<void()>(1));
    EXPECT_TRUE(Module::load(std::filesystem::absolute("planted.dll")));
}

} // namespace
} // namespace glancer::test
