/*
 * Runs a program in a forked child whose standard input is one end of a socket pair, whose
 * standard output is a pipe, and whose standard error goes to /dev/null. Processor, address-space,
 * file-size and core limits are set in the child before exec. The parent polls both non-blocking
 * ends, sending the input in pieces of up to 64 KiB and collecting output until the child closes
 * its output, the deadline passes, or the output grows too long. It then reaps the child, killing
 * it if needed. Output and exit code are kept only for a child that exited by itself.
 */
#include "platform/boundedchild.h"

#include "platform/folders.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Address-space limits cannot apply under AddressSanitizer, whose shadow memory alone is terabytes
// of address space; there the helper's memory is bounded by what it is given.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimits = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSpaceLimits = false;
#else
constexpr bool kAddressSpaceLimits = true;
#endif
#else
constexpr bool kAddressSpaceLimits = true;
#endif

// Setting the descriptor to -1 makes repeated calls harmless. The poll loop also reads -1 as an
// end that is already closed.
void closeQuietly(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// In the forked child, before exec: only calls safe there.
[[noreturn]] void execChild(const char* path, char* const* argv, int in, int out, const TChildLimits& limits) {
    // The child's standard input and output become the socket and pipe ends. Exit status 127
    // reports that this, or the exec below, failed.
    if (::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0) ::_exit(127);
    // If /dev/null cannot be opened, standard error stays as inherited.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDERR_FILENO);
    // Nothing else of the program's open files goes with it.
    const int most = static_cast<int>(::sysconf(_SC_OPEN_MAX));
    // Closes everything above standard error. The loop is capped at 65536 so a huge descriptor
    // limit cannot make it run for long.
    for (int fd = 3; fd < most && fd < 65536; ++fd) ::close(fd);
    // A CpuSeconds of 0 or less still becomes a one-second limit, never none. The soft limit
    // raises SIGXCPU, and the hard limit one second later ends the child.
    const rlim_t cpu = static_cast<rlim_t>(limits.CpuSeconds > 0 ? limits.CpuSeconds : 1);
    const rlimit cpuLimit{cpu, cpu + 1};
    ::setrlimit(RLIMIT_CPU, &cpuLimit);
    if (kAddressSpaceLimits && limits.MemoryBytes > 0) {
        const rlimit memory{static_cast<rlim_t>(limits.MemoryBytes), static_cast<rlim_t>(limits.MemoryBytes)};
        ::setrlimit(RLIMIT_AS, &memory);
    }
    // A zero file-size limit stops the child from growing any file it writes.
    const rlimit noFiles{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &noFiles);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::execv(path, argv);
    ::_exit(127);
}

} // namespace

// Returns an empty string when the executable's folder is unknown.
QString HelperProgram(const QString& name) {
    const QString folder = executableFolder();
    if (folder.isEmpty()) return {};
    return folder + QLatin1Char('/') + name;
}

TChildResult RunBoundedChild(const QString& program, const QStringList& arguments, const QByteArray& input,
                             const TChildLimits& limits) {
    TChildResult result;
    // A relative or non-executable path returns the default result, kNotStarted.
    if (!QFileInfo(program).isAbsolute() || !QFileInfo(program).isExecutable()) return result;
    // strings owns the bytes that argv points into, so it must stay alive until the fork.
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> strings{path};
    for (const QString& argument : arguments) strings.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    // Its input is a socket, so a child gone before it read everything makes no SIGPIPE here.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, toChild) != 0) return result;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        closeQuietly(toChild[0]);
        closeQuietly(toChild[1]);
        return result;
    }
    const pid_t pid = ::fork();
    // execChild never returns, so only the parent goes past this line.
    if (pid == 0) execChild(path.constData(), argv.data(), toChild[0], fromChild[1], limits);
    // The parent drops the child's ends, so that end of file on fromChild[0] arrives once the
    // child closes its output.
    closeQuietly(toChild[0]);
    closeQuietly(fromChild[1]);
    if (pid < 0) {
        closeQuietly(toChild[1]);
        closeQuietly(fromChild[0]);
        return result;
    }
    ::fcntl(toChild[1], F_SETFL, O_NONBLOCK);
    ::fcntl(fromChild[0], F_SETFL, O_NONBLOCK);

    // A negative DeadlineMs gives a timer that never expires. remainingTime() is then -1, and poll
    // waits without a timeout.
    const QDeadlineTimer deadline(limits.DeadlineMs);
    qsizetype sent = 0;
    // With no input, the child sees end of input at once.
    if (input.isEmpty()) closeQuietly(toChild[1]);
    bool killed = false;
    char buffer[65536];
    while (fromChild[0] >= 0) {
        pollfd fds[2];
        nfds_t count = 0;
        fds[count++] = {fromChild[0], POLLIN, 0};
        if (toChild[1] >= 0) fds[count++] = {toChild[1], POLLOUT, 0};
        const qint64 left = deadline.remainingTime();
        if (left == 0) {
            killed = true;
            break;
        }
        // Each wait lasts at most one second. For example, with 2500 ms left, poll waits 1000 ms,
        // so the deadline is checked again at least once a second.
        const int ready = ::poll(fds, count, left < 0 ? -1 : static_cast<int>(std::min<qint64>(left, 1000)));
        if (ready < 0 && errno != EINTR) {
            killed = true;
            break;
        }
        if (ready <= 0) continue;
        // POLLERR or POLLHUP make the send fail, which closes the input end. MSG_NOSIGNAL keeps a
        // closed peer from raising SIGPIPE.
        if (count == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t written =
                ::send(toChild[1], input.constData() + sent,
                       static_cast<size_t>(std::min<qsizetype>(input.size() - sent, 65536)), MSG_NOSIGNAL);
            if (written > 0) sent += written;
            if (written < 0 && errno != EAGAIN && errno != EINTR) closeQuietly(toChild[1]);
            // Closing the input once it is all sent lets the child see end of input.
            if (sent >= input.size()) closeQuietly(toChild[1]);
        }
        if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
            const ssize_t got = ::read(fromChild[0], buffer, sizeof buffer);
            if (got > 0) {
                // Checked before appending. For example, with a limit of 100000, 90000 bytes held
                // and 20000 more read, the child is stopped. With the default limit of 0, any
                // output at all counts as too long.
                if (result.Output.size() + got > limits.MaxOutputBytes) {
                    result.Status = TChildStatus::kOutputTooLong;
                    killed = true;
                    break;
                }
                result.Output.append(buffer, got);
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                closeQuietly(fromChild[0]);
            }
        }
    }
    closeQuietly(toChild[1]);
    closeQuietly(fromChild[0]);
    if (killed) ::kill(pid, SIGKILL);
    int status = 0;
    // Its output closed: it exits now, or is killed at the deadline all the same.
    for (;;) {
        // After a kill this blocks. Otherwise it checks every 10 ms until the child exits, and
        // kills it if the deadline passes first.
        const pid_t done = ::waitpid(pid, &status, killed ? 0 : WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) break;
        if (done == 0) {
            if (deadline.hasExpired()) {
                ::kill(pid, SIGKILL);
                killed = true;
            } else {
                // A poll on no descriptors serves as a 10 ms sleep.
                pollfd none{};
                ::poll(&none, 0, 10);
            }
        }
    }
    // An overlong result keeps its status, drops its output and leaves ExitCode at -1.
    if (result.Status == TChildStatus::kOutputTooLong) {
        result.Output.clear();
        return result;
    }
    if (WIFEXITED(status) && !killed) {
        result.Status = TChildStatus::kExited;
        result.ExitCode = WEXITSTATUS(status);
    } else {
        // Covers a child ended by its own fault or its processor limit, and one killed here.
        // Partial output is never returned.
        result.Status = TChildStatus::kKilled;
        result.Output.clear();
    }
    return result;
}

} // namespace platform
