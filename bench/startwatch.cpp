// Starts a program on the X display and times it from its exec to the moment
// one of its windows is mapped, and to the moment it first draws into it;
// then keeps it running for a while, samples the resident memory of its
// whole process tree (the program and every helper process it started) and
// ends the tree.
//
// bench_startwatch [--hold SECONDS] PROGRAM [ARGUMENT...]
//
// Prints one line: "map_ms=<ms> paint_ms=<ms> peak_rss_kib=<KiB>
// peak_pss_kib=<KiB> processes=<most processes seen at once>"; peak_* are 0
// without --hold. The map is seen as an X MapNotify event on the root window
// (a window manager's frame or the window itself) whose window tree holds a
// window with the program's _NET_WM_PID; the first paint as the first DAMAGE
// event of a top-level window of the program. Exit code 0, or 1 when the
// program did not map and paint a window within 60 seconds or could not be
// started.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

extern char **environ;

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

bool windowHasPid(Display *display, Window window, Atom pidAtom, pid_t pid)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data)
            == Success
        && data) {
        found = format == 32 && count == 1 && pid_t(*reinterpret_cast<unsigned long *>(data)) == pid;
        XFree(data);
    }
    return found;
}

// True when `window` or a window inside it belongs to `pid`: a window manager
// maps its frame, with the program's window inside.
bool treeHasPid(Display *display, Window window, Atom pidAtom, pid_t pid, int depth = 0)
{
    if (windowHasPid(display, window, pidAtom, pid))
        return true;
    if (depth > 3)
        return false;
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = treeHasPid(display, children[i], pidAtom, pid, depth + 1);
    if (children)
        XFree(children);
    return found;
}

// A window that disappeared while it was looked at is no reason to stop.
int ignoreXErrors(Display *, XErrorEvent *)
{
    return 0;
}

// Every process whose parent chain leads to `top`, `top` included.
std::set<pid_t> processTree(pid_t top)
{
    std::map<pid_t, std::vector<pid_t>> children;
    if (DIR *proc = opendir("/proc")) {
        while (dirent *entry = readdir(proc)) {
            const pid_t pid = pid_t(std::atoi(entry->d_name));
            if (pid <= 0)
                continue;
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string line;
            if (!std::getline(stat, line))
                continue;
            // pid (name) state ppid ...: the name may hold spaces and parentheses.
            const auto close = line.rfind(')');
            if (close == std::string::npos)
                continue;
            char state = 0;
            int parent = 0;
            if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2)
                children[pid_t(parent)].push_back(pid);
        }
        closedir(proc);
    }
    std::set<pid_t> tree;
    std::vector<pid_t> pending{top};
    while (!pending.empty()) {
        const pid_t pid = pending.back();
        pending.pop_back();
        if (!tree.insert(pid).second)
            continue;
        for (pid_t child : children[pid])
            pending.push_back(child);
    }
    return tree;
}

// The value in KiB of the line starting with `key` in a /proc file, or 0.
long kibField(const std::string &path, const std::string &key)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.compare(0, key.size(), key) == 0)
            return std::atol(line.c_str() + key.size());
    }
    return 0;
}

struct Memory
{
    long rssKib = 0;
    long pssKib = 0;
    int processes = 0;
};

Memory treeMemory(pid_t top)
{
    Memory memory;
    for (pid_t pid : processTree(top)) {
        const std::string base = "/proc/" + std::to_string(pid);
        memory.rssKib += kibField(base + "/status", "VmRSS:");
        memory.pssKib += kibField(base + "/smaps_rollup", "Pss:");
        ++memory.processes;
    }
    return memory;
}

void endTree(pid_t top)
{
    // Helpers first noted, then the whole group: a helper that left the
    // group is still ended.
    const std::set<pid_t> tree = processTree(top);
    kill(-top, SIGKILL);
    for (pid_t pid : tree)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(top, &status, 0);
    // Gone for good, memory returned, before the next start is timed.
    for (int wait = 0; wait < 500; ++wait) {
        bool alive = false;
        for (pid_t pid : tree)
            alive = alive || kill(pid, 0) == 0;
        if (!alive)
            break;
        usleep(10 * 1000);
    }
}

} // namespace

int main(int argc, char **argv)
{
    double holdSeconds = 0;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--hold") == 0) {
        holdSeconds = std::atof(argv[2]);
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--hold SECONDS] PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_startwatch: cannot open the X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);
    const Window root = DefaultRootWindow(display);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    int damageEvents = 0;
    int damageErrors = 0;
    if (!XDamageQueryExtension(display, &damageEvents, &damageErrors)) {
        std::fprintf(stderr, "bench_startwatch: the X server has no DAMAGE extension\n");
        return 1;
    }
    // New top-level windows are reported as they are created, before they
    // are mapped or drawn into.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    // Its own process group, so that the whole tree can be ended at once.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const double started = nowMs();
    if (posix_spawn(&pid, argv[first], nullptr, &attributes, argv + first, environ) != 0) {
        std::fprintf(stderr, "bench_startwatch: cannot start %s\n", argv[first]);
        return 1;
    }
    posix_spawnattr_destroy(&attributes);

    double mapped = -1;
    double painted = -1;
    const double deadline = started + 60000;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while ((mapped < 0 || painted < 0) && nowMs() < deadline) {
        if (!XPending(display)) {
            poll(&connection, 1, 100);
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "bench_startwatch: %s ended before it mapped a window\n", argv[first]);
                return 1;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const double at = nowMs();
        if (event.type == CreateNotify) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify) {
            if (mapped < 0 && treeHasPid(display, event.xmap.window, pidAtom, pid))
                mapped = at - started;
        } else if (event.type == damageEvents + XDamageNotify) {
            const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
            if (painted < 0 && windowHasPid(display, damage.drawable, pidAtom, pid))
                painted = at - started;
        }
    }
    if (mapped < 0 || painted < 0) {
        std::fprintf(stderr, "bench_startwatch: %s mapped and painted no window within 60 s\n", argv[first]);
        endTree(pid);
        return 1;
    }

    Memory peak;
    const double holdUntil = started + holdSeconds * 1000;
    while (nowMs() < holdUntil) {
        const Memory now = treeMemory(pid);
        if (now.rssKib > peak.rssKib)
            peak.rssKib = now.rssKib;
        if (now.pssKib > peak.pssKib)
            peak.pssKib = now.pssKib;
        if (now.processes > peak.processes)
            peak.processes = now.processes;
        usleep(100 * 1000);
    }
    endTree(pid);
    XCloseDisplay(display);
    std::printf("map_ms=%.1f paint_ms=%.1f peak_rss_kib=%ld peak_pss_kib=%ld processes=%d\n", mapped, painted,
                peak.rssKib, peak.pssKib, peak.processes);
    return 0;
}
