#pragma once

#include <functional>

class QObject;

// A termination request from outside (SIGTERM, SIGHUP when the desktop
// session ends, SIGINT) calls quit on the event loop instead of killing the
// program, so it closes as the exit command does. The one place with POSIX
// signal calls; elsewhere this does nothing.
namespace Termination {

// context must live as long as the program; a later call replaces quit.
void onRequest(QObject *context, std::function<void()> quit);

} // namespace Termination
