/*
 * Runs the tests in a sandbox that lasts until they have ended.
 */
#include "tests/support/support.h"

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const glancer::Temporary sandbox = glancer::test::enterSandbox();
    return RUN_ALL_TESTS();
}
