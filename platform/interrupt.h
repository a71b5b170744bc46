#pragma once

// A program can turn Ctrl+C into a request to stop, which long work in any module looks at between its steps.

namespace glancer {

/// For programs only: a library installs no signal handler. A read that is waiting fails when the signal comes.
void catchInterrupts();
bool isInterrupted();

} // namespace glancer
