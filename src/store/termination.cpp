/*
 * Turns SIGTERM, SIGHUP and SIGINT into a call of the stored quit action on the Qt event loop. The
 * handler only writes a byte into a socket pair, and a QSocketNotifier on the other end drains it
 * and calls current(). The first call sets all this up, and later calls only swap the action.
 */
#include "store/termination.h"

#include <QObject>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace Termination {

#ifdef Q_OS_UNIX
namespace {
int g_pipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
void handler(int)
{
    const char byte = 1;
    // The handler writes on end 0 while the notifier reads end 1. On a full nonblocking socket the
    // write just fails, and one pending byte is enough anyway.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &byte, 1);
}
} // namespace

std::function<void()> &current()
{
    static std::function<void()> quit;
    return quit;
}

void onRequest(QObject *context, std::function<void()> quit)
{
    current() = std::move(quit);
    if (g_pipe[0] >= 0)
        return; // the notifier is in place; only the action changed
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    for (int fd : g_pipe)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    auto *notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [] {
        char byte;
        while (::read(g_pipe[1], &byte, 1) > 0) {
        }
        if (current())
            current()();
    });
    struct sigaction sa = {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        sigaction(sig, &sa, nullptr);
}
#else
void onRequest(QObject *, std::function<void()>) {}
#endif

} // namespace Termination
