#include "app/real_frontend.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "core/error_handler.h"
#include "control/startup.h"
#include "core/station.h"
#include "platform/data_set.h"
#include "platform/fd_io.h"
#include "platform/platform.h"
#include "platform/real_clock.h"
#include "platform/real_serial_ports.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_window.h"
#include "platform/stop_signals.h"
#include "storage/quit.h"
#include "tnc/feed_tnc.h"
#include "tnc/kiss_tnc.h"
#include "tnc/tnc_simulator.h"

namespace qeva {

namespace {

// Thrown out of the idle wait to end the run (time up, or a quit request the program did not
// get round to); not a std::exception, so no handler in the program takes it.
struct StopRun {};

// The system clock whose idle wait also keeps the window alive and watches for the end of the
// run.
class FrontendClock : public RealClock {
public:
    FrontendClock(Platform*& pf, SdlWindow* window, RealSerialPorts& ports, double run_seconds)
        : pf_(pf), window_(window), run_seconds_(run_seconds),
          window_fd_(window ? window->event_fd() : -1) {
        set_fd_source([this, &ports] {
            std::vector<int> fds = ports.poll_fds();
            if (window_fd_ >= 0) fds.push_back(window_fd_);
            return fresh_fds(fds);
        });
    }

    void idle(double max_seconds) override {
        check_stop();
        if (window_) window_->pump(pf_->keyboard);
        check_stop();
        // With the window's events among the descriptors an idle station need not wake a
        // hundred times a second to look for keys: only for a frame that waits to be drawn, and
        // often enough for a port whose partial line is left out of the wait.
        if (window_fd_ >= 0)
            set_max_idle(std::max(window_->next_frame_in(kWindowIdle), 0.001));
        RealClock::idle(max_seconds);
    }

    // A pause inside a command keeps the window alive and ends early on a stop request.
    void sleep(double seconds) override {
        const double end = elapsed() + seconds;
        for (;;) {
            check_stop();
            if (pf_ && pf_->cut_waits()) return;
            if (window_ && pf_) window_->pump(pf_->keyboard);
            const double left = end - elapsed();
            if (left <= 0) return;
            RealClock::sleep(std::min(left, kMaxIdle));
        }
    }

    // The final quit after a stop request runs with a limit of its own.
    void begin_finish() {
        finish_started_ = elapsed();
        quit_seen_ = -1;
    }

private:
    void check_stop() {
        if (!pf_) return;
        if (window_ && window_->quit_requested()) pf_->quit_requested = true;
        if (stop_signalled()) pf_->quit_requested = true;
        double t = elapsed();
        if (finish_started_ >= 0) {
            if (t - finish_started_ > kFinishLimit) throw StopRun{};
            return;
        }
        if (run_seconds_ > 0 && t >= run_seconds_) throw StopRun{};
        if (pf_->quit_requested) {
            if (quit_seen_ < 0) quit_seen_ = t;
            // The loop ends at its next pass; a wait deep inside a command gets a moment first.
            if (t - quit_seen_ > kQuitGrace) throw StopRun{};
        }
    }

    // A port holding bytes the program has already seen but not taken (a partial line) would
    // wake every wait at once; it is left out until its count changes.
    std::vector<int> fresh_fds(const std::vector<int>& fds) {
        std::vector<int> out;
        std::map<int, int> now;
        for (int fd : fds) {
            int n = fd_waiting(fd);
            now[fd] = n;
            auto it = seen_.find(fd);
            if (n == 0 || it == seen_.end() || it->second != n) out.push_back(fd);
        }
        seen_ = std::move(now);
        return out;
    }

    static constexpr double kWindowIdle = 0.1;
    static constexpr double kQuitGrace = 2.0;
    static constexpr double kFinishLimit = 30.0;
    double finish_started_ = -1;
    Platform*& pf_;
    SdlWindow* window_;
    double run_seconds_;
    int window_fd_;
    double quit_seen_ = -1;
    std::map<int, int> seen_;
};

}  // namespace

int run_real(const Options& o) {
    const std::filesystem::path dir = o.dir.empty() ? default_data_dir() : std::filesystem::path(o.dir);
    if (dir.empty()) {
        std::cerr << "qeva: no data directory: give --dir DIR (neither XDG_DATA_HOME nor HOME is set)\n";
        return 2;
    }
    // A new directory gets what the data set has; nothing there is ever replaced.
    const FillResult filled = fill_data_dir(dir, find_data_set(own_executable()));
    if (!filled.ok) {
        std::cerr << "qeva: " << filled.error << "\n";
        return 2;
    }
    if (!filled.added.empty()) {
        std::cout << "qeva: set up the data directory " << dir.string() << ", added:";
        for (const std::string& a : filled.added)
            if (std::count(a.begin(), a.end(), '/') <= (a.back() == '/' ? 1 : 0)) std::cout << ' ' << a;
        std::cout << " (" << filled.added.size() << " files and folders)\n";
    }
    Files files(dir);
    Screen screen;
    Keyboard keyboard;

    std::unique_ptr<SdlWindow> window;
    if (!o.headless) {
        std::string why;
        window = SdlWindow::open(screen, &why);
        if (!window) std::cerr << "qeva: no window (" << why << "); running headless\n";
    }

    RealSerialPorts ports;
    for (int com = 1; com <= 4; ++com)
        if (!o.com[com - 1].empty()) ports.set_device(com, o.com[com - 1]);

    Platform* pf_ptr = nullptr;
    double run_seconds = o.run_seconds;
    if (!window && o.headless_seconds > 0 &&
        (run_seconds <= 0 || o.headless_seconds < run_seconds))
        run_seconds = o.headless_seconds;
    FrontendClock clock(pf_ptr, window.get(), ports, run_seconds);
    ports.set_sim_factory([&clock, &files](const std::string& file, int) {
        return open_tnc_simulator(clock, files, file);
    });
    ports.set_kiss_factory(make_kiss_tnc);
    ports.set_feed_factory([&files](std::shared_ptr<SerialPort> inner, int com, const std::string& dev) {
        return open_feed_tnc(std::move(inner), com, dev, files, monotonic_seconds);
    });
    const double audio_start = monotonic_seconds();
    // A long real run keeps no tone log.
    Speaker speaker([audio_start] { return monotonic_seconds() - audio_start; }, false);
    std::optional<SdlAudio> audio;
    if (window) audio.emplace(speaker);

    Platform pf{clock, files, screen, keyboard, speaker, ports};
    pf_ptr = &pf;
    pf.shell_allowed = true;
    Station st;
    st.loop.display_kind = o.display;
    pf.diagnostic = [](const std::string& line) { std::cerr << line << std::endl; };
    install_stop_signals();

    int status = 0;
    bool ended = false;  // by a fatal error: nothing more is sent
    try {
        start_up(st, pf, o.switches);
        run_main_loop(st, pf);
    } catch (const StopRun&) {
    } catch (const FatalError& e) {
        ended = true;
        std::cerr << fatal_report(e) << "\n";
        status = 1;
    }
    // A signal or the window's close button: the quit the operator would have taken, with
    // every question at its default.
    if (!ended && pf.quit_requested && !st.loop.quit) {
        clock.begin_finish();
        try {
            if (!quit_on_stop_request(st, pf)) {
                std::cerr << "qeva: BACKUP.BK could not be saved; the old one is kept\n";
                status = 1;
            }
        } catch (const StopRun&) {
        } catch (const FatalError& e) {
            std::cerr << fatal_report(e) << "\n";
            status = 1;
        }
    }
    if (!o.snapshot.empty()) {
        try {
            screen.write_png(screen.display_page(), o.snapshot);
        } catch (const std::exception& e) {
            std::cerr << "qeva: cannot write " << o.snapshot << ": " << e.what() << "\n";
            status = 1;
        }
    }
    return status;
}

}  // namespace qeva
