/*
 * Registers FakeEngine as the window class of the engines when static objects are constructed, so
 * no call is needed.
 */
#include "viewer/tests/fake_engine.h"

static const glancer::ui::WindowClass engineClass(vapi::windowClass, glancer::test::FakeEngine::make);
