// The Qt desktop: the tree widget filled with a project's tree, the start of the program up to its
// main window drawn (in this process and as the real executable), and the peak memory of the
// program's window holding a project of 100,000 files.

#include "StartUp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "IniSectionDialog/IniSectionForm.h"
#include "RequirementDialog/RequirementForm.h"
#include "components/TApplication.h"
#include "components/TMenuItem.h"
#include "components/TTreeView.h"
#include "qt/QtDesktop.h"
#include "qt/QtPeerFactory.h"
#include "support/TempDir.h"
#include "system/Paths.h"

#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>

extern char** environ;

namespace bench {

namespace {

// Notes the first paint of one widget.
class PaintWatch : public QObject {
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

QWidget* TopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

std::string ProgramPath(const TempDir& dir) {
    return PathTextOf(dir.Path().string()) + "\\kelvane";
}

}  // namespace

double OpenMainWindow(TApplication& app) {
    const double start = NowMs();
    app.Initialize();
    app.SetTitle("Kelvane");
    app.CreateForm(MainForm);
    app.CreateForm(RequirementForm);
    app.CreateForm(IniSectionForm);
    QWidget* window = TopLevel("MainForm");
    if (!window)
        return -1;
    PaintWatch watch;
    window->installEventFilter(&watch);
    // What the message loop does first: show, expose and paint the window.
    while (!watch.painted && NowMs() - start < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    window->removeEventFilter(&watch);
    return watch.painted ? NowMs() - start : -1;
}

ColdStart& TheColdStart() {
    static ColdStart figures;
    return figures;
}

namespace {

void BM_StartInProcessFirst(benchmark::State& state) {
    const ColdStart& cold = TheColdStart();
    for (auto _ : state)
        state.SetIterationTime((cold.qapplicationMs + cold.windowMs) / 1000.0);
    if (cold.windowMs < 0)
        state.SkipWithError("the main window was not drawn at the start");
    state.counters["qapplication_ms"] = cold.qapplicationMs;
    state.counters["window_ms"] = cold.windowMs;
}
BENCHMARK(BM_StartInProcessFirst)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Start-up again in the same process: the desktop, the application object and the three forms,
// up to the main window drawn (Qt's fonts and styles are loaded by then).
void BM_StartInProcessAgain(benchmark::State& state) {
    TempDir programDir;
    programDir.Write("Kelvane.ini", LastGameSettings);
    for (auto _ : state) {
        const double start = NowMs();
        QtDesktop desktop;
        TApplication app(desktop, ProgramPath(programDir));
        const double shown = OpenMainWindow(app);
        state.SetIterationTime((NowMs() - start) / 1000.0);
        app.DestroyForms();
        QCoreApplication::processEvents();
        if (shown < 0) {
            state.SkipWithError("the main window was not drawn");
            break;
        }
    }
}
BENCHMARK(BM_StartInProcessAgain)->UseManualTime()->Unit(benchmark::kMillisecond);

// The real executable: from the spawn to the moment its main thread first waits in the message
// loop, which it does once the window is shown and drawn and nothing else is pending. The main
// thread's system call is read from /proc while it runs: the loop waits in poll or ppoll on the
// wake-up eventfd of Qt's event dispatcher (with a time limit or none), whereas X round trips at
// start-up wait on the X connection, and the polls made while events are pending return at once.
bool WaitsInEventLoop(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/task/%d/syscall", pid, pid);
    std::ifstream in(path);
    std::string number, fds, count, timeout;
    if (!(in >> number >> fds >> count >> timeout))
        return false;
    const unsigned long long limit = std::strtoull(timeout.c_str(), nullptr, 16);
    if (!((number == "7" && limit != 0) || number == "271"))
        return false;
    const unsigned long long address = std::strtoull(fds.c_str(), nullptr, 16);
    const unsigned long long n = std::strtoull(count.c_str(), nullptr, 16);
    if (n == 0 || n > 64)
        return false;
    std::snprintf(path, sizeof path, "/proc/%d/mem", pid);
    const int mem = open(path, O_RDONLY | O_CLOEXEC);
    if (mem < 0)
        return false;
    std::vector<pollfd> polled(n);
    const auto size = static_cast<ssize_t>(n * sizeof(pollfd));
    bool waits = pread(mem, polled.data(), static_cast<size_t>(size), static_cast<off_t>(address)) == size;
    if (waits && number == "271" && limit != 0) {
        timespec left{};
        waits = pread(mem, &left, sizeof left, static_cast<off_t>(limit)) == sizeof left &&
                (left.tv_sec != 0 || left.tv_nsec != 0);
    }
    close(mem);
    if (!waits)
        return false;
    for (const pollfd& p : polled) {
        std::snprintf(path, sizeof path, "/proc/%d/fd/%d", pid, p.fd);
        std::error_code ec;
        if (std::filesystem::read_symlink(path, ec).string() == "anon_inode:[eventfd]")
            return true;
    }
    return false;
}

// The environment with some variables set (NAME=value), for a child process.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& s : settings)
            replaced = replaced || entry.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), settings.begin(), settings.end());
    return env;
}

// Starts build/kelvane, a copy in a folder of its own (its settings and "mod info" land there),
// once per run, and times each start until the program waits in its message loop.
void TimeExecutableStarts(benchmark::State& state, const std::vector<std::string>& settings) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path exe = self.parent_path() / "kelvane";
    if (ec || !std::filesystem::exists(exe)) {
        state.SkipWithError("build/kelvane is missing (build it first)");
        return;
    }
    TempDir programDir;
    programDir.Write("Kelvane.ini", LastGameSettings);
    const std::filesystem::path copy = programDir.Path() / "kelvane";
    std::filesystem::copy_file(exe, copy);
    const std::string program = copy.string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    std::vector<std::string> env = EnvironmentWith(settings);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    for (auto _ : state) {
        const double start = NowMs();
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("the program could not be started");
            break;
        }
        double waited = -1;
        while (NowMs() - start < 10000) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                break;
            }
            if (WaitsInEventLoop(pid)) {
                waited = NowMs() - start;
                break;
            }
            const timespec pause{0, 20000};
            nanosleep(&pause, nullptr);
        }
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (waited < 0) {
            state.SkipWithError("the program did not reach its message loop");
            break;
        }
        state.SetIterationTime(waited / 1000.0);
    }
}

void BM_StartExecutable(benchmark::State& state) {
    TimeExecutableStarts(state, {"QT_QPA_PLATFORM=offscreen"});
}
BENCHMARK(BM_StartExecutable)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same on an X server of its own (Xvfb), where the window is really mapped and drawn.
void BM_StartExecutableXvfb(benchmark::State& state) {
    const char* const xvfb = "/usr/bin/Xvfb";
    if (access(xvfb, X_OK) != 0) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    // A display number nobody uses: its socket is missing.
    int display = 90 + getpid() % 100;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display)))
        ++display;
    const std::string name = ":" + std::to_string(display);
    char* argv[] = {const_cast<char*>(xvfb),          const_cast<char*>(name.c_str()),
                    const_cast<char*>("-nolisten"),   const_cast<char*>("tcp"),
                    const_cast<char*>("-screen"),     const_cast<char*>("0"),
                    const_cast<char*>("1024x768x24"), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t server = 0;
    const int spawned = posix_spawn(&server, xvfb, &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    const double start = NowMs();
    while (spawned == 0 && !std::filesystem::exists(socket) && NowMs() - start < 5000) {
        const timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
    }
    if (spawned != 0 || !std::filesystem::exists(socket))
        state.SkipWithError("Xvfb did not start");
    else
        TimeExecutableStarts(state, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + name});
    if (spawned == 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
}
BENCHMARK(BM_StartExecutableXvfb)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The tree widget filled with the project's tree in one batch, as an import fills it, on page 2
// of the main window, and drawn.
void BM_QtTreeFill(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<Group> shape = ProjectShape(n);
    QtPeerFactory peers;
    BenchWindow w(&peers);
    TMainForm& f = w.Form();
    f.Page2->Click();
    w.Settle();
    TTreeNodes& items = f.TreeView1->Items();
    for (auto _ : state) {
        items.BeginUpdate();
        for (const Group& g : shape) {
            TTreeNode* group = items.Add(nullptr, g.name);
            group->SetImageIndex(0);
            group->SetSelectedIndex(0);
            for (const std::string& file : g.files) {
                TTreeNode* node = items.AddChild(group, file);
                node->SetImageIndex(1);
                node->SetSelectedIndex(1);
            }
        }
        items.EndUpdate();
        w.Settle();
        state.PauseTiming();
        const bool complete = items.Count() == NodeCount(n);
        f.ClearFileList(false);
        w.Settle();
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("the tree was not filled");
            break;
        }
    }
}
BENCHMARK(BM_QtTreeFill)->Apply(BySize)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest project saved, then loaded by a fresh process of this program on the Qt desktop;
// the child reports its peak resident memory.
void BM_PeakMemoryLoad(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchGame& game = BenchGame::Get();
    const std::string folder = "memory-" + std::to_string(n);
    std::filesystem::create_directories(game.ScratchHost(folder));
    const std::string project = game.Scratch(folder) + "\\Bench.kvpj";
    {
        BenchWindow saver;
        if (!saver.FillProject(n)) {
            state.SkipWithError("the project could not be filled");
            return;
        }
        saver.Form().SaveProjectFile(project);
    }
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    const std::string option = std::string(PeakMemoryOption) + project;
    // Under GNU time when it is there, whose own count of the child's peak is the cross-check.
    const char* const gnuTime = "/usr/bin/time";
    const bool timed = access(gnuTime, X_OK) == 0;
    std::vector<char*> argv;
    if (timed)
        for (const char* a : {gnuTime, "-f", "maxrss_kB=%M"})
            argv.push_back(const_cast<char*>(a));
    argv.push_back(const_cast<char*>(self.c_str()));
    argv.push_back(const_cast<char*>(option.c_str()));
    argv.push_back(nullptr);

    long peakKb = -1, nodes = -1, timeKb = -1;
    for (auto _ : state) {
        const double start = NowMs();
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string text;
        char buffer[256];
        for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(got));
        close(out[0]);
        int status = 1;
        if (spawned == 0)
            waitpid(pid, &status, 0);
        state.SetIterationTime((NowMs() - start) / 1000.0);
        const size_t report = text.find("nodes=");
        if (spawned != 0 || status != 0 || report == std::string::npos ||
            std::sscanf(text.c_str() + report, "nodes=%ld peak_kB=%ld", &nodes, &peakKb) != 2) {
            state.SkipWithError("the child did not report its memory");
            break;
        }
        if (const size_t at = text.find("maxrss_kB="); at != std::string::npos)
            std::sscanf(text.c_str() + at, "maxrss_kB=%ld", &timeKb);
    }
    if (nodes != NodeCount(n))
        state.SkipWithError("the child did not load the whole project");
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    if (timeKb > 0)
        state.counters["time_MB"] = static_cast<double>(timeKb) / 1024.0;
}
BENCHMARK(BM_PeakMemoryLoad)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace

int PeakMemoryChild(const std::string& projectPath) {
    TempDir programDir;
    programDir.Write("Kelvane.ini", LastGameSettings);
    QtDesktop desktop;
    TApplication app(desktop, ProgramPath(programDir));
    if (OpenMainWindow(app) < 0)
        return 2;
    MainForm->LoadProjectFile(projectPath);
    MainForm->Page2->Click();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    std::printf("nodes=%d peak_kB=%ld\n", MainForm->TreeView1->Items().Count(), PeakResidentKb());
    std::fflush(stdout);
    app.DestroyForms();
    return 0;
}

}  // namespace bench
