#include "hushed.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "language.h"

// The line is one of the picture file's reasons, in their translation context.
namespace picture_file {
namespace {

EDGELAB_DECLARE_TR("picture_file")

QByteArray crash_line(const QString& file_name) {
    return (tr("edgelab: “%1” crashed the picture reader; the file is damaged.").arg(file_name) +
            QLatin1Char('\n'))
        .toUtf8();
}

}  // namespace
}  // namespace picture_file

namespace {

constexpr std::array Fatal{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::mutex one_at_a_time;

// What the handler reads, all made before it is installed: in a signal handler only a write of
// bytes already at hand is safe.
char line[1024];
std::size_t line_size = 0;
volatile sig_atomic_t real_stderr = -1;
struct sigaction previous[Fatal.size()];
stack_t previous_stack;
// Room to run the handler in when a decoder's recursion has used up the thread's own stack.
alignas(16) char crash_stack[64 * 1024];

void write_all(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        size -= std::size_t(written);
    }
}

void crashed(int signal, siginfo_t* info, void* context) {
    const int saved = real_stderr;
    if (saved >= 0) {
        write_all(saved, line, line_size);
        // Whatever comes next (a sanitizer's report, the test runner's) is seen as well.
        ::dup2(saved, STDERR_FILENO);
    }
    std::size_t which = 0;
    while (which + 1 < Fatal.size() && Fatal[which] != signal) ++which;
    const struct sigaction before = previous[which];
    ::sigaction(signal, &before, nullptr);
    // The crash then takes the course it would have taken: the handler there was before, else
    // the default, raised again (it is delivered as soon as this returns).
    if ((before.sa_flags & SA_SIGINFO) && before.sa_sigaction) {
        before.sa_sigaction(signal, info, context);
        return;
    }
    if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler != SIG_DFL &&
        before.sa_handler != SIG_IGN) {
        before.sa_handler(signal);
        return;
    }
    ::raise(signal);
}

}  // namespace

Hushed::Hushed(const QString& file_name) {
    one_at_a_time.lock();
    const QByteArray text = picture_file::crash_line(file_name);
    line_size = std::min<std::size_t>(std::size_t(text.size()), sizeof line);
    std::memcpy(line, text.constData(), line_size);
    line[line_size - 1] = '\n';

    std::fflush(stderr);
    real_stderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
        ::dup2(nowhere, STDERR_FILENO);
        ::close(nowhere);
    }

    stack_t stack{};
    stack.ss_sp = crash_stack;
    stack.ss_size = sizeof crash_stack;
    ::sigaltstack(&stack, &previous_stack);
    struct sigaction action {};
    action.sa_sigaction = crashed;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < Fatal.size(); ++i) ::sigaction(Fatal[i], &action, &previous[i]);
}

Hushed::~Hushed() {
    for (std::size_t i = 0; i < Fatal.size(); ++i) ::sigaction(Fatal[i], &previous[i], nullptr);
    ::sigaltstack(&previous_stack, nullptr);
    std::fflush(stderr);
    const int saved = real_stderr;
    real_stderr = -1;
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    one_at_a_time.unlock();
}
