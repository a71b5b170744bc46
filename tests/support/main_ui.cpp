/*
 * Runs the tests with a sandbox and an application, which are destroyed in reverse order, the
 * sandbox last.
 */
#include "platform/ui/application.h"
#include "tests/support/support.h"

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const glancer::Temporary sandbox = glancer::test::enterSandbox();
    const glancer::ui::Application application("Glancer");
    return RUN_ALL_TESTS();
}
