// SPDX-License-Identifier: GPL-3.0-or-later
// Speed and memory of the program beside a bare Qt window of the menu's size (tools/bare_window).
// Run it through scripts/bench, which builds it and gives it a display; docs/performance.md says
// what each figure means.
//
// usage: bench [--runs N] [--screen-runs N] [--no-callgrind] [--startup-only] [--program PATH]
//
// The driver starts child processes and prints medians:
//   start-up      process start to the first painted frame of the menu (this executable drives the
//                 same runtime, the same way, as the program's main), and of the bare window;
//                 instructions of a start-and-quit under callgrind, for both; process start to
//                 the window mapped at its size with its title, watched through the X server, for
//                 the program itself (or the build given with --program) and the bare window; and
//                 the instructions of both up to their window's map request;
//   first showing of each exercise (the menu's button clicked: window created, pictures rendered,
//                 first frame painted), at scale 1 and 2;
//   clicks        every graphical control with a Click handler of exercises 2 and 8, in stored
//                 order: handler, then the repaint of what changed;
//   keystrokes    the right words typed into three fields of exercise 4, one character at a time;
//   memory        resident set after start, and after all ten screens have been shown (scale 2);
//   size          of the program's executable.
// --startup-only stops after the start-up figures.
// Internal: bench --child startup | --child screens [SCREEN] (QT_SCALE_FACTOR set by the driver;
// with SCREEN, only that screen's first showing, for callgrind --instr-atstart=no).
#include <QApplication>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif
#if __has_include(<xcb/xcb.h>)
#include <poll.h>
#include <signal.h>
#include <xcb/xcb.h>
#define SMK_BENCH_XCB 1
#endif
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <elf.h>
#include <sys/resource.h>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "screens/screens.h"
#include "runtime/actions.h"
#include "runtime/qt/host.h"
#include "runtime/qt/pictures.h"
#include "runtime/qt/units.h"

extern char** environ;

using namespace smk;
using Clock = std::chrono::steady_clock;

namespace {

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A line of /proc/self/status in kB ("VmRSS", "RssAnon", "RssFile", "RssShmem"), or -1.
long statusKb(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    const std::size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') kb = std::atol(line + n + 1);
    std::fclose(f);
    return kb;
}

long residentKb() { return statusKb("VmRSS"); }

// CPU time of the whole process (every thread), ms: the work, without the waits of a busy machine.
double cpuMs() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// ================================================================================================
// Children: the program's runtime, driven in-process.

// Counts paint events per widget; the paint of a child counts for each of its ancestors too (a
// button for its screen's page, a page for the program window).
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            for (QWidget* w = static_cast<QWidget*>(o); w; w = w->parentWidget()) ++counts[w];
            if (onPaint) onPaint(static_cast<QWidget*>(o)->window());
        }
        return QObject::eventFilter(o, e);
    }
    std::map<QWidget*, int> counts;
    std::function<void(QWidget*)> onPaint;
};

void setUpLikeTheProgram() {
    QApplication::setApplicationName(QStringLiteral("smekalka"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.smekalka.Smekalka"));
}

// Start-up exactly as the program's main, quitting once the menu's first frame is painted.
int childStartup(int argc, char** argv) {
    QApplication qapp(argc, argv);
    setUpLikeTheProgram();
    PaintCounter pc;
    bool seen = false;
    pc.onPaint = [&](QWidget*) {
        if (seen) return;
        seen = true;
        // The paint and the flush to the display finish before the event loop turns again.
        QTimer::singleShot(0, [] {
            std::printf("painted %lld rss %ld cpu %.3f\n", nowNs(), residentKb(), cpuMs());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    };
    qapp.installEventFilter(&pc);
    qt::QtHost host;
    App app(host, screens::program());
    app.start();
    return QApplication::exec();
}

// Runs the event loop until `top` has been painted (and flushed) once more; false after 5 s.
bool waitForPaint(PaintCounter& pc, QWidget* top) {
    const int before = pc.counts[top];
    const auto t0 = Clock::now();
    while (pc.counts[top] == before) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (msSince(t0) > 60000) return false;  // a hang guard, long enough for valgrind
    }
    QCoreApplication::processEvents();  // whatever the paint posted (nothing, usually)
    return true;
}

// Sends the events, then turns the event loop until a repaint of `top` has happened, or 50 ms
// without one (a click that changes nothing). Returns the time in ms, negative without a repaint.
template <class Send>
double timedWithRepaint(PaintCounter& pc, QWidget* top, Send send) {
    const int before = pc.counts[top];
    const auto t0 = Clock::now();
    send();
    while (pc.counts[top] == before) {
        QCoreApplication::processEvents();
        if (msSince(t0) > 50) return -1;
    }
    return msSince(t0);
}

void clickEveryPicture(Screen& s, qt::ScreenWindow* w, PaintCounter& pc) {
    const ScreenDef& def = s.def();
    for (const Handler& h : def.handlers) {
        if (h.event != Event::Click) continue;
        const int i = def.find(h.control);
        if (i < 0 || isWindowed(def.controls[static_cast<std::size_t>(i)].kind)) continue;
        if (!s.state(i).visible) continue;
        const Control& c = def.controls[static_cast<std::size_t>(i)];
        const QPointF at = w->pointOf(c.Left + c.Width / 2, c.Top + c.Height / 2);
        const double ms = timedWithRepaint(pc, w, [&] {
            QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &release);
        });
        std::printf("click %.*s %.*s %.4f\n", int(def.name.size()), def.name.data(), int(h.control.size()), h.control.data(), ms);
    }
}

void typeWords(Screen& s, qt::ScreenWindow* w, PaintCounter& pc) {
    const std::pair<const char*, const char16_t*> words[] = {{"Text1", u"шар"}, {"Text2", u"заяц"}, {"Text3", u"дом"}};
    for (auto [field, word] : words) {
        QWidget* f = w->widget(s.def().find(field));
        if (!f) continue;
        f->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        for (const char16_t* c = word; *c; ++c) {
            const QString text(QChar(static_cast<char16_t>(*c)));
            const double ms = timedWithRepaint(pc, w, [&] {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
                QCoreApplication::sendEvent(f, &press);
                QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
                QCoreApplication::sendEvent(f, &release);
            });
            std::printf("key %.*s %s %.4f\n", int(s.def().name.size()), s.def().name.data(), field, ms);
        }
    }
}

// The button of a screen whose handler row runs `action` (on `target`, where given).
QPushButton* buttonRunning(qt::QtHost& host, Screen& s, Action action, std::string_view target = {}) {
    const Handler* h = s.def().handlerRunning(action, target);
    return h ? qobject_cast<QPushButton*>(host.window(s)->widget(s.def().find(h->control))) : nullptr;
}

// Opens each exercise from the menu in turn, times its first showing, clicks or types where asked,
// and goes back to the menu.
int childScreens(int argc, char** argv) {
    QApplication qapp(argc, argv);
    setUpLikeTheProgram();
    PaintCounter pc;
    qapp.installEventFilter(&pc);
    qt::QtHost host;
    App app(host, screens::program());
    app.start();
    Screen& menu = *app.find(app.startScreen());
    qt::ScreenWindow* menuWindow = host.window(menu);
    if (!waitForPaint(pc, menuWindow)) { std::fprintf(stderr, "bench: the menu was never painted\n"); return 1; }
    std::printf("rss start %ld\n", residentKb());
    int shown = 1;
    // With a screen's name after "screens", only that screen is opened, and only its first showing
    // is measured by callgrind (started with --instr-atstart=no).
    const std::string only = argc > 3 ? argv[3] : "";
    for (std::size_t k = 1; k < app.screens().size(); ++k) {
        const ScreenDef* def = app.screens()[k];
        if (!only.empty() && def->name != only) continue;
        QPushButton* open = buttonRunning(host, menu, actions::open, def->name);
        if (!open) { std::fprintf(stderr, "bench: the menu has no button for %.*s\n", int(def->name.size()), def->name.data()); return 1; }
        const auto t0 = Clock::now();
        const double c0 = cpuMs();
        rusage u0;
        getrusage(RUSAGE_SELF, &u0);
        CALLGRIND_START_INSTRUMENTATION;
        open->click();
        Screen* s = app.find(def->name);
        qt::ScreenWindow* w = s ? host.window(*s) : nullptr;
        if (!w || !waitForPaint(pc, w)) { std::fprintf(stderr, "bench: %.*s was never painted\n", int(def->name.size()), def->name.data()); return 1; }
        CALLGRIND_STOP_INSTRUMENTATION;
        if (!only.empty()) {
            rusage u1;
            getrusage(RUSAGE_SELF, &u1);
            auto ms = [](timeval a, timeval b) { return (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_usec - a.tv_usec) / 1e3; };
            std::printf("show %.*s %.1f ms: user %.1f ms, system %.1f ms, %ld page faults\n", int(def->name.size()),
                        def->name.data(), msSince(t0), ms(u0.ru_utime, u1.ru_utime), ms(u0.ru_stime, u1.ru_stime),
                        u1.ru_minflt - u0.ru_minflt);
            return 0;
        }
        std::printf("show %.*s %.4f %.4f\n", int(def->name.size()), def->name.data(), msSince(t0), cpuMs() - c0);
        ++shown;
        if (def->name == "FrmZ2" || def->name == "FrmZ8") clickEveryPicture(*s, w, pc);
        if (def->name == "FrmZ4") typeWords(*s, w, pc);
        QPushButton* back = buttonRunning(host, *s, actions::menu);
        if (!back) { std::fprintf(stderr, "bench: %.*s has no menu button\n", int(def->name.size()), def->name.data()); return 1; }
        back->click();
        if (!waitForPaint(pc, menuWindow)) { std::fprintf(stderr, "bench: the menu was not painted again\n"); return 1; }
    }
    std::printf("rss all %ld shown %d\n", residentKb(), shown);
    std::printf("rss parts anon %ld file %ld shmem %ld\n", statusKb("RssAnon"), statusKb("RssFile"), statusKb("RssShmem"));
    return 0;
}

// ================================================================================================
// The driver.

std::string selfDir() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    std::string p(buf);
    return p.substr(0, p.rfind('/'));
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

struct Run {
    long long startNs = 0;
    pid_t pid = 0;
    std::string out, err;
    int status = -1;
};

std::string readAll(int fd) {
    std::string s;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<std::size_t>(n));
    return s;
}

// Runs a process with extra environment entries; captures stdout and (to a file) stderr.
Run spawn(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) {
        std::string s(*e);
        bool replaced = false;
        for (const auto& x : env)
            if (s.substr(0, s.find('=') + 1) == x.substr(0, x.find('=') + 1)) replaced = true;
        if (!replaced) envs.push_back(s);
    }
    for (const auto& x : env) envs.push_back(x);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : envs) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return {};
    char errPath[] = "/tmp/bench-stderr-XXXXXX";
    int errFd = mkstemp(errPath);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, errFd, 2);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    Run r;
    r.startNs = nowNs();
    if (posix_spawn(&r.pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) {
        std::fprintf(stderr, "bench: cannot start %s\n", argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&fa);
    ::close(out[1]);
    r.out = readAll(out[0]);
    ::close(out[0]);
    waitpid(r.pid, &r.status, 0);
    lseek(errFd, 0, SEEK_SET);
    r.err = readAll(errFd);
    ::close(errFd);
    ::unlink(errPath);
    return r;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double maxOf(const std::vector<double>& v) { return v.empty() ? -1 : *std::max_element(v.begin(), v.end()); }

struct Startup {
    double ms = -1;
    double rssMb = -1;
    double cpuMs = -1;
};

Startup parseStartup(const Run& r) {
    long long painted = 0;
    long rss = -1;
    double cpu = -1;
    if (std::sscanf(r.out.c_str(), "painted %lld rss %ld cpu %lf", &painted, &rss, &cpu) != 3) {
        std::fprintf(stderr, "bench: a start-up run failed:\n%s%s\n", r.out.c_str(), r.err.c_str());
        std::exit(1);
    }
    return {(painted - r.startNs) / 1e6, rss / 1024.0, cpu};
}

// Instructions executed under callgrind, or -1.
long long instructions(const std::vector<std::string>& args, const std::string& outFile) {
    std::vector<std::string> a{"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=" + outFile};
    a.insert(a.end(), args.begin(), args.end());
    Run r = spawn(a);
    // Only the process started here: a child forked on the way (a helper Qt or D-Bus starts) reports
    // its own count, which includes the parent's up to the fork.
    const std::string key = "==" + std::to_string(r.pid) + "== Collected : ";
    auto at = r.err.find(key);
    if (at == std::string::npos) {
        std::fprintf(stderr, "bench: callgrind failed:\n%s\n", r.err.c_str());
        return -1;
    }
    return std::atoll(r.err.c_str() + at + key.size());
}

// Instructions from the process's start to its first map request (the window asked for), under
// callgrind, which writes the profile of that part to `outFile`.1 when the request is made; the
// process is then ended. -1 if no window was asked for within a minute.
long long instructionsToMap(const std::vector<std::string>& args, const std::string& outFile) {
    const std::string part = outFile + ".1";
    ::unlink(part.c_str());
    std::vector<std::string> a{"/usr/bin/valgrind", "--tool=callgrind", "--dump-before=xcb_map_window",
                               "--callgrind-out-file=" + outFile};
    a.insert(a.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const auto& x : a) argv.push_back(const_cast<char*>(x.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (spawned != 0) return -1;
    long long total = -1;
    const long long t0 = nowNs();
    while (total < 0 && nowNs() - t0 < 60'000'000'000LL) {
        if (std::FILE* f = std::fopen(part.c_str(), "r")) {  // complete once its totals are written
            char line[256];
            while (std::fgets(line, sizeof line, f))
                if (std::strncmp(line, "totals:", 7) == 0) total = std::atoll(line + 7);
            std::fclose(f);
        }
        if (total < 0 && waitpid(pid, nullptr, WNOHANG) == pid) return -1;  // ended without a window
        if (total < 0) ::usleep(50'000);
    }
    ::kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return total;
}

// The size of the loadable segments of an ELF file (what the program maps), and the whole file.
std::pair<long, long> executableSize(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return {-1, -1};
    struct stat st;
    fstat(fd, &st);
    Elf64_Ehdr eh;
    long loadable = 0;
    if (pread(fd, &eh, sizeof eh, 0) == sizeof eh && std::memcmp(eh.e_ident, ELFMAG, SELFMAG) == 0) {
        for (int i = 0; i < eh.e_phnum; ++i) {
            Elf64_Phdr ph;
            if (pread(fd, &ph, sizeof ph, static_cast<off_t>(eh.e_phoff + i * eh.e_phentsize)) != sizeof ph) break;
            if (ph.p_type == PT_LOAD) loadable += static_cast<long>(ph.p_filesz);
        }
    }
    ::close(fd);
    return {loadable, static_cast<long>(st.st_size)};
}

// CPU time so far of a running process, every thread, ms (the scheduler's own count, in ns).
double processCpuMs(pid_t pid) {
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.') continue;
            if (std::FILE* f = std::fopen((dir + "/" + e->d_name + "/schedstat").c_str(), "r")) {
                unsigned long long run = 0;
                if (std::fscanf(f, "%llu", &run) == 1) ns += double(run);
                std::fclose(f);
            }
        }
        ::closedir(d);
    }
    return ns / 1e6;
}

// Page faults so far of a running process (minor and major, every thread), from /proc/PID/stat.
double processFaults(pid_t pid) {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!f) return -1;
    char buf[1024];
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    const char* p = std::strrchr(buf, ')');  // the name may hold spaces; the fields follow it
    unsigned long long minflt = 0, majflt = 0;
    if (!p || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %llu %*u %llu", &minflt, &majflt) != 2) return -1;
    return double(minflt + majflt);
}

#ifdef SMK_BENCH_XCB
// Process start to the moment its top-level window is mapped at `w`×`h` pixels with a title that
// begins with `title`, as a window manager or a test sees it: through the X server, from outside
// (the display is DISPLAY). The process is then ended. Milliseconds, or -1 after 10 s; `cpu`, the
// process's CPU time by then, and `faults` its page faults.
double mappedMs(const std::vector<std::string>& args, const std::string& title, int w, int h, double& cpu, double& faults) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // The server may refuse a connection for a moment while it lets the last client's go.
    for (int tries = 0; xcb_connection_has_error(c) && tries < 50; ++tries) {
        xcb_disconnect(c);
        ::usleep(10'000);
        c = xcb_connect(nullptr, nullptr);
    }
    if (const int error = xcb_connection_has_error(c)) {
        std::fprintf(stderr, "bench: cannot connect to the X server (xcb error %d)\n", error);
        xcb_disconnect(c);
        return -1;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootMask);
    auto atom = [&](const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    const xcb_atom_t netName = atom("_NET_WM_NAME"), utf8 = atom("UTF8_STRING");
    std::vector<xcb_window_t> created;  // the new windows at the top of the tree (frames, under a window manager)
    // Whether `win` is viewable (it and every window it is in are mapped), of the size, and titled.
    auto ready = [&](xcb_window_t win) {
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, win), nullptr);
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        if (!viewable) return false;
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, win), nullptr);
        const bool sized = g && g->width == w && g->height == h;
        std::free(g);
        if (!sized) return false;
        xcb_get_property_reply_t* p = xcb_get_property_reply(c, xcb_get_property(c, 0, win, netName, utf8, 0, 256), nullptr);
        const bool titled = p && std::string(static_cast<const char*>(xcb_get_property_value(p)),
                                             std::size_t(xcb_get_property_value_length(p))).rfind(title, 0) == 0;
        std::free(p);
        return titled;
    };
    // The program's window among the new ones and, under a window manager, inside their frames.
    auto found = [&] {
        for (xcb_window_t top : created) {
            if (ready(top)) return true;
            xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
            if (!t) continue;
            const xcb_window_t* kids = xcb_query_tree_children(t);
            bool any = false;
            for (int i = 0; i < xcb_query_tree_children_length(t) && !any; ++i) any = ready(kids[i]);
            std::free(t);
            if (any) return true;
        }
        return false;
    };
    xcb_flush(c);
    xcb_get_input_focus_reply_t* sync = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);  // the mask is set
    std::free(sync);

    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&fa, xcb_get_file_descriptor(c));
    pid_t pid = 0;
    const long long t0 = nowNs();
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "bench: cannot start %s\n", argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&fa);
    double ms = -1;
    while (ms < 0 && nowNs() - t0 < 10'000'000'000LL) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            if (xcb_connection_has_error(c)) break;
            pollfd pf{xcb_get_file_descriptor(c), POLLIN, 0};
            ::poll(&pf, 1, 100);
            continue;
        }
        const long long at = nowNs();
        bool look = false;
        switch (e->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const xcb_window_t win = reinterpret_cast<xcb_create_notify_event_t*>(e)->window;
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, win, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(c);
            created.push_back(win);
            break;
        }
        case XCB_MAP_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
        case XCB_PROPERTY_NOTIFY:
        case XCB_REPARENT_NOTIFY: look = true; break;
        default: break;
        }
        std::free(e);
        if (look && found()) {
            ms = (at - t0) / 1e6;
            cpu = processCpuMs(pid);
            faults = processFaults(pid);
        }
    }
    int status = 0;
    const bool ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) {
        ::kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    if (ms < 0)
        std::fprintf(stderr, "bench: %s: no window mapped at %dx%d titled %s after %.0f ms (%s, status %d)\n", argv[0], w, h,
                     title.c_str(), (nowNs() - t0) / 1e6, ended ? "ended" : "ended by the watcher", status);
    xcb_disconnect(c);
    return ms;
}
#else
double mappedMs(const std::vector<std::string>&, const std::string&, int, int, double&, double&) { return -1; }
#endif

const char* verdict(bool ok) { return ok ? "met" : "MISSED"; }

struct Options {
    int runs = 9, screenRuns = 5;
    bool callgrind = true, startupOnly = false;
    std::string program;  // another build of the program to watch start (for comparing two builds)
};

// The executables measured, beside this one, and the menu's size for the bare window.
struct Subjects {
    std::string dir, self, bare, program, size;
};

// What the start-up runs leave for the memory section.
struct StartupSamples {
    std::vector<double> progRss, bareRss;
};

// What the runs of the screens collect, by scale (1 and 2).
struct ScreenSamples {
    std::map<std::string, std::vector<double>> show[3], showCpu[3];
    std::vector<double> keys[3];
    std::map<std::string, std::vector<double>> clickBy[3];
    std::vector<double> rssStart2, rssAll2, bareRss2, bareSecond[3];
    std::string memoryParts;
    int shown = 0;
};

void printAll(const char* label, const std::vector<double>& v) {
    std::printf("%s", label);
    for (double x : v) std::printf("%.0f ", x);
}

// 1. Start-up of the program and of the bare window, interleaved; instructions under callgrind.
StartupSamples measureStartup(const Subjects& x, const Options& o) {
    StartupSamples r;
    std::vector<double> progMs, bareMs, progCpu, bareCpu;
    spawn({x.self, "--child", "startup"});  // warm the file cache and the font caches
    spawn({x.bare, "--size", x.size});
    // The window as the desktop sees it: the program itself, and the bare window kept open.
    const std::string title = "Главное меню";
    int w = 0, h = 0;
    std::sscanf(x.size.c_str(), "%dx%d", &w, &h);
    const std::vector<std::string> prog{x.program}, bare{x.bare, "--size", x.size, "--title", title, "--stay"};
    std::vector<double> progMapped, bareMapped, progMappedCpu, bareMappedCpu, progMappedFaults, bareMappedFaults;
    for (int i = 0; i < o.runs; ++i) {
        Startup p = parseStartup(spawn({x.self, "--child", "startup"}));
        Startup b = parseStartup(spawn({x.bare, "--size", x.size}));
        progMs.push_back(p.ms), r.progRss.push_back(p.rssMb), progCpu.push_back(p.cpuMs);
        bareMs.push_back(b.ms), r.bareRss.push_back(b.rssMb), bareCpu.push_back(b.cpuMs);
        double cpu = 0, faults = 0;
        if (const double m = mappedMs(prog, title, w, h, cpu, faults); m >= 0)
            progMapped.push_back(m), progMappedCpu.push_back(cpu), progMappedFaults.push_back(faults);
        if (const double m = mappedMs(bare, title, w, h, cpu, faults); m >= 0)
            bareMapped.push_back(m), bareMappedCpu.push_back(cpu), bareMappedFaults.push_back(faults);
    }
    const double pm = median(progMs), bm = median(bareMs);
    std::printf("1. Start-up, process start to the menu's first painted frame\n");
    std::printf("   program %8.1f ms   bare window %8.1f ms   ratio %.2f (target <= 1.15: %s)\n", pm, bm, pm / bm, verdict(pm / bm <= 1.15));
    std::printf("   CPU time to that frame: program %.1f ms   bare window %.1f ms   ratio %.2f\n",
                median(progCpu), median(bareCpu), median(progCpu) / median(bareCpu));
    printAll("   (all runs, program: ", progMs);
    printAll("; bare: ", bareMs);
    std::printf("ms)\n");
    if (progMapped.empty() || bareMapped.empty()) {
        std::printf("   window mapped: not measured (needs an X display and libxcb)\n");
    } else {
        const double pw = median(progMapped), bw = median(bareMapped);
        std::printf("   process start to the window mapped at its size with its title, seen through the X server:\n"
                    "   program %8.1f ms   bare window %8.1f ms   ratio %.2f (target <= 1.15: %s)\n",
                    pw, bw, pw / bw, verdict(pw / bw <= 1.15));
        printAll("   (all runs, program: ", progMapped);
        printAll("; bare: ", bareMapped);
        std::printf("ms)\n");
        std::printf("   CPU time to the window mapped: program %.1f ms   bare window %.1f ms   ratio %.2f\n",
                    median(progMappedCpu), median(bareMappedCpu), median(progMappedCpu) / median(bareMappedCpu));
        std::printf("   page faults by then: program %.0f   bare window %.0f\n", median(progMappedFaults), median(bareMappedFaults));
    }
    if (!o.callgrind || !exists("/usr/bin/valgrind")) {
        std::printf("   instructions: skipped (no valgrind, or --no-callgrind)\n");
        return r;
    }
    const long long pi = instructions({x.self, "--child", "startup"}, x.dir + "/callgrind.program.out");
    const long long bi = instructions({x.bare, "--size", x.size}, x.dir + "/callgrind.bare.out");
    if (pi > 0 && bi > 0)
        std::printf("   instructions of start-and-quit: program %.1f M   bare window %.1f M   ratio %.2f (target <= 1.2: %s)\n"
                    "   (profiles: %s/callgrind.{program,bare}.out)\n",
                    pi / 1e6, bi / 1e6, double(pi) / double(bi), verdict(double(pi) / double(bi) <= 1.2), x.dir.c_str());
    // The same up to the window being asked for: what decides when it appears.
    const long long pmi = instructionsToMap({x.program}, x.dir + "/callgrind.program-map.out");
    const long long bmi = instructionsToMap({x.bare, "--size", x.size, "--stay"}, x.dir + "/callgrind.bare-map.out");
    if (pmi > 0 && bmi > 0)
        std::printf("   instructions from the start to the window asked for: program %.1f M   bare window %.1f M   ratio %.2f\n"
                    "   (profiles: %s/callgrind.{program,bare}-map.out.1)\n",
                    pmi / 1e6, bmi / 1e6, double(pmi) / double(bmi), x.dir.c_str());
    return r;
}

// One line of a screens run's output into the samples.
void collectLine(const std::string& line, int scale, bool firstRun, ScreenSamples& s) {
    char name[64], control[64];
    double ms, cpu;
    long kb;
    int n;
    if (std::sscanf(line.c_str(), "show %63s %lf %lf", name, &ms, &cpu) == 3) {
        s.show[scale][name].push_back(ms), s.showCpu[scale][name].push_back(cpu);
    } else if (std::sscanf(line.c_str(), "click %63s %63s %lf", name, control, &ms) == 3) {
        if (ms >= 0) s.clickBy[scale][name].push_back(ms);
    } else if (std::sscanf(line.c_str(), "key %63s %63s %lf", name, control, &ms) == 3) {
        if (ms >= 0) s.keys[scale].push_back(ms);
    } else if (std::sscanf(line.c_str(), "rss start %ld", &kb) == 1) {
        if (scale == 2) s.rssStart2.push_back(kb / 1024.0);
    } else if (std::sscanf(line.c_str(), "rss all %ld shown %d", &kb, &n) == 2) {
        if (scale == 2) s.rssAll2.push_back(kb / 1024.0);
        s.shown = n;
    } else if (line.rfind("rss parts", 0) == 0) {
        if (scale == 2 && firstRun) s.memoryParts = line.substr(10);
    }
}

// 2-4. Fresh processes open every screen at scale 1 and 2, click and type; the bare window's memory
// at scale 2 and its second window at both scales. False when a run fails.
bool measureScreens(const Subjects& x, const Options& o, ScreenSamples& s) {
    for (int scale : {1, 2}) {
        const std::vector<std::string> env{"QT_SCALE_FACTOR=" + std::to_string(scale)};
        for (int i = 0; i < o.screenRuns; ++i) {
            Run r = spawn({x.self, "--child", "screens"}, env);
            if (r.status != 0) {
                std::fprintf(stderr, "bench: the screens run failed:\n%s%s\n", r.out.c_str(), r.err.c_str());
                return false;
            }
            for (std::size_t pos = 0; pos < r.out.size();) {
                std::size_t end = r.out.find('\n', pos);
                collectLine(r.out.substr(pos, end - pos), scale, i == 0, s);
                pos = end == std::string::npos ? r.out.size() : end + 1;
            }
        }
        if (scale == 2)
            for (int i = 0; i < o.runs; ++i)
                s.bareRss2.push_back(parseStartup(spawn({x.bare, "--size", x.size}, env)).rssMb);
        for (int i = 0; i < o.screenRuns; ++i) {
            const Run r = spawn({x.bare, "--size", x.size, "--second"}, env);
            double ms;
            if (std::sscanf(r.out.c_str(), "second %lf", &ms) == 1) s.bareSecond[scale].push_back(ms);
        }
    }
    return true;
}

void printFirstShowings(const ScreenSamples& s) {
    std::printf("\n2. First showing of each exercise (menu button clicked to first frame painted), ms\n");
    std::printf("   %-8s %9s %9s %9s %9s\n", "screen", "scale 1", "(CPU)", "scale 2", "(CPU)");
    double worst2 = 0, worstCpu2 = 0;
    for (const auto& [name, v] : s.show[1]) {
        const double s2 = median(s.show[2].at(name)), c2 = median(s.showCpu[2].at(name));
        worst2 = std::max(worst2, s2);
        worstCpu2 = std::max(worstCpu2, c2);
        std::printf("   %-8s %9.1f %9.1f %9.1f %9.1f\n", name.c_str(), median(v), median(s.showCpu[1].at(name)), s2, c2);
    }
    if (!s.bareSecond[1].empty() && !s.bareSecond[2].empty())
        std::printf("   %-8s %9.1f %9s %9.1f   (reference: a bare window of the menu's size shown\n"
                    "   %-8s %9s %9s %9s    after the first, to its first painted frame)\n",
                    "bare", median(s.bareSecond[1]), "", median(s.bareSecond[2]), "", "", "", "");
    std::printf("   slowest at scale 2: %.1f ms, %.1f ms of CPU (target < 30: %s)\n", worst2, worstCpu2, verdict(worst2 < 30));
}

void printInput(const ScreenSamples& s) {
    std::printf("\n3. A click or keystroke, handler and repaint, ms (median / slowest over every sample)\n");
    double worstInput = 0;
    for (const char* screen : {"FrmZ2", "FrmZ8"})
        for (int scale : {1, 2}) {
            const auto it = s.clickBy[scale].find(screen);
            if (it == s.clickBy[scale].end()) continue;
            const auto& v = it->second;
            std::printf("   click %s, scale %d: %.2f / %.2f (%zu samples)\n", screen, scale, median(v), maxOf(v), v.size());
            worstInput = std::max(worstInput, median(v));
        }
    for (int scale : {1, 2}) {
        const auto& v = s.keys[scale];
        if (v.empty()) continue;
        std::printf("   keystroke FrmZ4, scale %d: %.2f / %.2f (%zu samples)\n", scale, median(v), maxOf(v), v.size());
        worstInput = std::max(worstInput, median(v));
    }
    std::printf("   slowest median: %.2f ms (target < 2: %s)\n", worstInput, verdict(worstInput < 2));
}

void printMemory(const StartupSamples& start, const ScreenSamples& s) {
    const double rs = median(s.rssStart2), ra = median(s.rssAll2), rb = median(start.bareRss), rb2 = median(s.bareRss2);
    std::printf("\n4. Resident memory, MB\n");
    std::printf("   after start, scale 1:   program %6.1f   bare window %6.1f\n", median(start.progRss), rb);
    std::printf("   after start, scale 2:   program %6.1f   bare window %6.1f\n", rs, rb2);
    std::printf("   all %d screens shown, scale 2: program %6.1f   bare window %6.1f   difference %.1f (target <= 40: %s)\n",
                s.shown, ra, rb2, ra - rb2, verdict(ra - rb2 <= 40));
    std::printf("   (program, all shown, kB: %s)\n", s.memoryParts.c_str());
}

void printSize(const Subjects& x) {
    const auto [load, file] = executableSize(x.program);
    std::printf("\n5. Executable size\n");
    if (load < 0) std::printf("   %s is missing; build the smekalka target\n", x.program.c_str());
    else std::printf("   smekalka: %.2f MB loaded (code, data, embedded pictures and fonts), %.2f MB file with debug info\n"
                     "   bare window: %.3f MB loaded\n", load / 1048576.0, file / 1048576.0, executableSize(x.bare).first / 1048576.0);
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) o.runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--screen-runs" && i + 1 < argc) o.screenRuns = std::max(1, std::atoi(argv[++i]));
        else if (a == "--no-callgrind") o.callgrind = false;
        else if (a == "--startup-only") o.startupOnly = true;
        else if (a == "--program" && i + 1 < argc) o.program = argv[++i];
        else return false;
    }
    return true;
}

int driver(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::fprintf(stderr, "usage: bench [--runs N] [--screen-runs N] [--no-callgrind] [--startup-only] [--program PATH]\n");
        return 2;
    }
    Subjects x;
    x.dir = selfDir();
    x.self = x.dir + "/bench", x.bare = x.dir + "/bare_window", x.program = o.program.empty() ? x.dir + "/smekalka" : o.program;
    if (!exists(x.bare)) { std::fprintf(stderr, "bench: %s is missing; build the bare_window target\n", x.bare.c_str()); return 1; }
    const ScreenDef& menuDef = *smk::screens::program().screens[0];
    x.size = std::to_string(qt::pxRound(menuDef.ClientWidth)) + "x" + std::to_string(qt::pxRound(menuDef.ClientHeight));
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("Smekalka benchmark: platform %s, display %s, %d start-up runs, %d runs of the screens; medians.\n",
                platform ? platform : "(default)", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(none)", o.runs, o.screenRuns);
    std::printf("Reference: a bare Qt window of %s logical pixels (tools/bare_window).\n\n", x.size.c_str());

    const StartupSamples start = measureStartup(x, o);
    if (o.startupOnly) return 0;
    ScreenSamples screens;
    if (!measureScreens(x, o, screens)) return 1;
    printFirstShowings(screens);
    printInput(screens);
    printMemory(start, screens);
    printSize(x);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--child") {
        const std::string what = argv[2];
        if (what == "startup") return childStartup(argc, argv);
        if (what == "screens") return childScreens(argc, argv);
        return 2;
    }
    return driver(argc, argv);
}
