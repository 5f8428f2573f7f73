#include "RunIdcard.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A private scratch directory for one run's standard streams.
class ScratchDir {
public:
    ScratchDir()
    {
        std::random_device random;
        m_path = fs::temp_directory_path() / ("idcard-run-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(m_path);
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    fs::path operator/(const char* name) const { return m_path / name; }

private:
    fs::path m_path;
};

// Standard input is the file in, or the read end of a pipe when pipeIn is not -1.
// Standard output is the file out, or pipeOut when it is not -1.
[[noreturn]] void RunChild(const IdcardRun& run, const fs::path& in, int pipeIn, const fs::path& out, int pipeOut,
                           const fs::path& err)
{
    const auto redirect = [](const fs::path& path, int flags, int target) {
        const int fd = ::open(path.c_str(), flags, 0644);
        if (fd < 0 || ::dup2(fd, target) < 0)
            ::_exit(126);
        ::close(fd);
    };
    if (run.inputClosed) {
        ::close(STDIN_FILENO);
    } else if (pipeIn >= 0) {
        if (::dup2(pipeIn, STDIN_FILENO) < 0)
            ::_exit(126);
    } else {
        redirect(in, O_RDONLY, STDIN_FILENO);
    }
    if (pipeOut >= 0) {
        if (::dup2(pipeOut, STDOUT_FILENO) < 0)
            ::_exit(126);
    } else {
        redirect(out, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    }
    redirect(err, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    if (::chdir(run.workingDir.c_str()) != 0)
        ::_exit(126);
    std::vector<char*> argv;
    std::string program = run.program.string();
    argv.push_back(program.data());
    std::vector<std::string> args = run.args;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

}  // namespace

IdcardResult RunIdcard(const IdcardRun& run)
{
    ScratchDir scratch;
    fs::path in = run.inputPath;
    if (in.empty()) {
        in = scratch / "stdin";
        std::ofstream(in, std::ios::binary) << run.input;
    }
    const fs::path out = run.outputPath.empty() ? scratch / "stdout" : run.outputPath;
    const fs::path err = scratch / "stderr";

    IdcardResult result;
    int pipeEnds[2] = {-1, -1};
    if (run.inputThroughPipe && ::pipe(pipeEnds) != 0)
        return result;
    // The reading end is closed before the child starts, so its first write fails.
    int closedPipe[2] = {-1, -1};
    if (run.outputToClosedPipe) {
        if (::pipe(closedPipe) != 0)
            return result;
        ::close(closedPipe[0]);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (pipeEnds[1] >= 0)
            ::close(pipeEnds[1]);
        RunChild(run, in, pipeEnds[0], out, closedPipe[1], err);
    }
    if (closedPipe[1] >= 0)
        ::close(closedPipe[1]);
    if (run.inputThroughPipe) {
        ::close(pipeEnds[0]);
        ::signal(SIGPIPE, SIG_IGN);   // a child that stops reading early fails its test, not the run
        // The child writes to files, so it never waits for us while we fill the pipe.
        for (std::size_t done = 0; child > 0 && done < run.input.size();) {
            const ssize_t written = ::write(pipeEnds[1], run.input.data() + done, run.input.size() - done);
            if (written <= 0)
                break;
            done += static_cast<std::size_t>(written);
        }
        ::close(pipeEnds[1]);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (run.outputPath.empty() && !run.outputToClosedPipe)
        result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}

IdcardResult RunIdcard(const std::vector<std::string>& args, const std::string& input)
{
    IdcardRun run;
    run.args = args;
    run.input = input;
    return RunIdcard(run);
}

