/*
 * A signal handler sets one flag for isInterrupted() to read; nothing here clears it, so it stays
 * set.
 */
#include "platform/interrupt.h"

#include <csignal>

namespace glancer {

namespace {

volatile std::sig_atomic_t interrupted = false;

} // namespace

void catchInterrupts()
{
    struct sigaction action {};
    action.sa_handler = [](int) { interrupted = true; };
    ::sigaction(SIGINT, &action, nullptr);
}

bool isInterrupted()
{
    return interrupted;
}

} // namespace glancer
