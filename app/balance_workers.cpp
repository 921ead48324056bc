/*
 * Runs the worker processes and gathers their output. RunWorkers starts each one through Spawn
 * with a pipe on its stdout, then a single poll loop lets ReadFrom cut the incoming bytes into
 * lines for the caller's callback, in the parent's own thread. Lines from different workers
 * interleave in order of arrival. Once the pipes are closed, every started child is waited for and
 * its exit status decides the result.
 */
#include "app/balance_workers.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

extern char** environ;

namespace app {
namespace {

struct Worker {
    pid_t pid = -1;
    int fd = -1;  // the read end of its stdout
    // Bytes read after the last newline, kept until the rest of the line comes.
    std::string pending;
};

bool Spawn(const std::filesystem::path& binary, const std::vector<std::string>& args, int slice,
           int jobs, Worker& worker, std::string& error) {
    int fds[2];
    // Close-on-exec keeps later workers from inheriting these ends. A write end held open in a
    // sibling would put off the end of stream the parent waits for. The dup2 below gives the child
    // a stdout without that flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = fmt::format("cannot make a pipe: {}", std::strerror(errno));
        return false;
    }
    std::vector<std::string> argv = {binary.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back("--slice");
    argv.push_back(fmt::format("{}/{}", slice, jobs));
    std::vector<char*> pointers;
    // The pointers refer into argv's strings, so argv must not change until the spawn is done.
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // posix_spawn returns the error number itself, so the message below uses `result` and not
    // errno.
    const int result =
        posix_spawn(&worker.pid, binary.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (result != 0) {
        ::close(fds[0]);
        error = fmt::format("cannot start {}: {}", binary.string(), std::strerror(result));
        return false;
    }
    worker.fd = fds[0];
    return true;
}

// Hands on the whole lines read so far; false at the end of the stream.
bool ReadFrom(Worker& worker, const std::function<void(std::string_view)>& onLine) {
    char buffer[1 << 16];
    const ssize_t got = ::read(worker.fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (got <= 0) return false;
    worker.pending.append(buffer, static_cast<size_t>(got));
    // One read may hold several lines or part of one: "ab\ncd" hands on "ab" and keeps "cd". The
    // view passed to onLine points into `pending` and is valid only during the call.
    size_t start = 0;
    for (size_t end = worker.pending.find('\n'); end != std::string::npos;
         end = worker.pending.find('\n', start)) {
        onLine(std::string_view(worker.pending).substr(start, end - start));
        start = end + 1;
    }
    worker.pending.erase(0, start);
    return true;
}

}  // namespace

std::filesystem::path ThisExecutable() {
    std::error_code ec;
    // Linux's link to the running binary. With `ec` given, a failure yields an empty path instead
    // of an exception.
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

bool RunWorkers(const std::filesystem::path& binary, const std::vector<std::string>& args, int jobs,
                const std::function<void(std::string_view)>& onLine, std::string& error) {
    std::vector<Worker> workers(static_cast<size_t>(jobs));
    bool ok = true;
    // Stops at the first failure; workers already started are still read to their end and waited
    // for below.
    for (int k = 0; k < jobs && ok; ++k)
        ok = Spawn(binary, args, k, jobs, workers[static_cast<size_t>(k)], error);

    std::vector<pollfd> polls;
    for (;;) {
        polls.clear();
        for (const Worker& worker : workers)
            if (worker.fd >= 0) polls.push_back({worker.fd, POLLIN, 0});
        if (polls.empty()) break;
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            error = fmt::format("poll: {}", std::strerror(errno));
            ok = false;
            break;
        }
        for (const pollfd& p : polls) {
            // A hang-up also leads to a read, which drains what is left in the pipe before it
            // reports the end.
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            for (Worker& worker : workers) {
                if (worker.fd != p.fd) continue;
                if (!ReadFrom(worker, onLine)) {
                    ::close(worker.fd);
                    worker.fd = -1;
                }
            }
        }
    }
    for (Worker& worker : workers) {
        // An fd is still open here only when poll failed. Closing it before waitpid keeps a worker
        // from blocking on a full pipe while the parent waits for it.
        if (worker.fd >= 0) ::close(worker.fd);
        if (worker.pid < 0) continue;
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Only the first failure sets `error`, yet the loop goes on so that no child is left as a
        // zombie.
        if (ok && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            error = WIFSIGNALED(status)
                        ? fmt::format("a worker was killed by signal {}", WTERMSIG(status))
                        : fmt::format("a worker exited with {}", WEXITSTATUS(status));
            ok = false;
        }
    }
    return ok;
}

}  // namespace app
