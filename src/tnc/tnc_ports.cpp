#include "tnc/tnc_ports.h"

#include "core/sensor_devices.h"

#include "core/error_handler.h"
#include "core/status_field.h"
#include "core/station.h"
#include "platform/platform.h"
#include "tnc/tnc_control.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kModemRegister[5] = {0, 1020, 764, 1004, 748};

// Which of the two ports an operation works on.
struct PortSide {
    std::shared_ptr<SerialPort>& port;
    int& com;
    std::string& open_text;
    double& retry_at;
    int& fault;
    std::string& failure;
    double& failure_shown;
    bool& told;
    SentCounts& sent;
};

PortSide tnc_side(Station& st) {
    TncState& t = st.tnc;
    return {t.tnc_port, t.tnc_com,   t.tnc_open_text,    t.tnc_retry_at,
            t.tnc_fault, t.tnc_failure, t.tnc_failure_shown, t.tnc_failure_told, t.tnc_sent};
}

PortSide sensor_side(Station& st) {
    TncState& t = st.tnc;
    return {t.sensor_port,  t.sensor_com,     t.sensor_open_text,    t.sensor_retry_at,
            t.sensor_fault, t.sensor_failure, t.sensor_failure_shown, t.sensor_failure_told,
            t.sensor_sent};
}

// How often a port that is down says so again in the status field, which other messages share.
constexpr double kFailureReshow = 5;

std::string failure_text(const SerialPort& port, const QevaError& e) {
    std::string why = port.failure();
    return why.empty() ? std::string(e.what()) : why;
}

// A port that failed where the error could not be reported: dropped, reported later.
void drop(PortSide side, const QevaError& e) {
    std::string why = side.port ? failure_text(*side.port, e) : std::string(e.what());
    side.port.reset();
    side.fault = e.number();
    side.failure = why;
    side.retry_at = -2;  // scheduled when the fault is reported
}

// " COM1 I/O error": the port and the reason, the last part of the failure text.
std::string status_text(int com, const std::string& failure) {
    size_t cut = failure.rfind(": ");
    std::string why = cut == std::string::npos ? failure : failure.substr(cut + 2);
    return " COM" + std::to_string(com) + " " + why;
}

void show_failure(Station& st, Platform& pf, PortSide side) {
    side.failure_shown = pf.clock.elapsed();
    show_in_status_field(st, pf, status_text(side.com, side.failure), 12);
}

// A port that could not be opened or failed: closed, shown until it works again, logged once
// (not on every retry), and opened again in a while.
void port_failed(Station& st, Platform& pf, PortSide side, const std::string& why) {
    side.port.reset();
    side.retry_at = pf.clock.elapsed() + kPortRetrySeconds;
    side.failure = why;
    if (!side.told && pf.diagnostic)
        pf.diagnostic("qeva: " + pf.clock.date_text() + " " + pf.clock.time_text() + " " + why);
    side.told = true;
    show_failure(st, pf, side);
}

void port_working(Station& st, Platform& pf, PortSide side) {
    side.retry_at = -1;
    side.fault = 0;
    const bool told = side.told;
    side.told = false;
    if (side.failure.empty()) return;
    side.failure.clear();
    if (told && pf.diagnostic)
        pf.diagnostic("qeva: " + pf.clock.date_text() + " " + pf.clock.time_text() + " COM" +
                      std::to_string(side.com) + ": working again");
    show_in_status_field(st, pf, "", st.settings.bg_colour);
}

// The serial driver knows COM1 and COM2 only: COM3 and COM4 go by the base address of COM1 or
// COM2 patched in the BIOS table. Our ports open directly; the open text and the table bytes
// keep the patch observable and are put back at quit.
std::string driver_open_text(Station& st, int com, const std::string& baud) {
    int name = com;
    if (com == 3) {
        st.tnc.bios_com1_low = 0xE8;
        name = 1;
    } else if (com == 4) {
        st.tnc.bios_com2_low = 0xE8;
        name = 2;
    }
    return "COM" + std::to_string(name) + ":" + baud + ",N,8,1,CS0,DS0,CD0";
}

// One try: a port that does not open is reported once through the central handler and left to
// the retry every few seconds, never tried again at once (a TCP connect or a gone device would
// only fail the same way again).
bool open_side(Station& st, Platform& pf, PortSide side, const std::string& port_text,
               const std::string& baud) {
    const int com = port_number(port_text);
    if (com == 0) return false;
    side.com = com;
    side.open_text = driver_open_text(st, com, baud);
    const std::string saved_file = st.loop.current_file;
    st.loop.current_file = "COMM";
    std::string why;
    try {
        side.port = pf.serial.open(com, baud);
        if (!side.port) why = "COM" + std::to_string(com) + ": not opened";
    } catch (const QevaError& e) {
        side.port.reset();
        why = e.what();
        if (why.empty()) why = "COM" + std::to_string(com) + ": cannot open";
        // A file behind the port that is missing (a simulator's traffic) is the one reported.
        const size_t named = why.rfind(": ");
        if (e.code() == ErrorCode::FileNotFound && named != std::string::npos && named > 0)
            st.loop.current_file = why.substr(0, named);
        if (handle_error(st, pf, e) == Resume::Fatal) fatal_error(st, pf, e.number());
    }
    st.loop.current_file = saved_file;
    if (!side.port) {
        port_failed(st, pf, side, why);
        return false;
    }
    side.retry_at = -1;
    side.fault = 0;
    // A connect still going on is not yet a port that works: a failure stays shown till then.
    if (side.port->ready()) port_working(st, pf, side);
    return true;
}

int waiting_on(PortSide side) {
    if (!side.port) return 0;
    if (side.port->is_gone()) {
        drop(side, QevaError(ErrorCode::DeviceIO, "serial port gone"));
        return 0;
    }
    try {
        int n = side.port->waiting();
        // A failed waiting count is a port failure too: the device went away.
        if (side.port->is_gone()) {
            drop(side, QevaError(ErrorCode::DeviceIO, "serial port gone"));
            return 0;
        }
        return n;
    } catch (const QevaError& e) {
        drop(side, e);
        return 0;
    }
}

std::string read_from(PortSide side, int n) {
    if (!side.port || n <= 0) return {};
    try {
        return side.port->read(n);
    } catch (const QevaError& e) {
        drop(side, e);
        return {};
    }
}

bool printable(char c) { return c >= 32 && c < 127; }

// The one place where bytes leave for a port.
void send_to(Station& st, Platform& pf, PortSide side, std::string_view bytes, SendAs as) {
    if (!side.port || bytes.empty()) return;
    std::string text;
    if (as == SendAs::Text) {
        text = sendable_text(bytes, side.sent.dropped);
        if (text.empty()) return;
        if (text.back() == '\r' || text.back() == '\n') ++side.sent.lines;
        bytes = text;
    }
    std::shared_ptr<SerialPort> port = side.port;
    try {
        port->write(bytes);
    } catch (const QevaError& e) {
        const std::string why = failure_text(*port, e);
        if (handle_error(st, pf, e) == Resume::Fatal) fatal_error(st, pf, e.number());
        port_failed(st, pf, side, why);
    }
}

// Reports a noted fault through the central handler and schedules the port's next try.
void report_fault(Station& st, Platform& pf, PortSide side) {
    if (side.fault == 0) return;
    const int code = side.fault;
    side.fault = 0;
    const std::string why = side.failure;
    Resume r = handle_error(st, pf, QevaError(static_cast<ErrorCode>(code), why));
    if (r == Resume::Fatal) fatal_error(st, pf, code);
    port_failed(st, pf, side, why);
}

// A port that is down says so again now and then: other messages share the status field.
void keep_failure_shown(Station& st, Platform& pf, PortSide side) {
    if (side.failure.empty()) return;
    if (side.port && side.port->ready()) {
        port_working(st, pf, side);
        return;
    }
    if (pf.clock.elapsed() - side.failure_shown >= kFailureReshow) show_failure(st, pf, side);
}

bool retry_due(PortSide side, Platform& pf) {
    return !side.port && side.retry_at >= 0 && pf.clock.elapsed() >= side.retry_at;
}

}  // namespace

int port_number(std::string_view port_text) {
    std::string t = ucase(rtrim(port_text));
    if (left(t, 3) != "COM") return 0;
    char d = at(t, 4);
    if (d < '1' || d > '4') return 0;
    if (length(t) > 5 || (length(t) == 5 && at(t, 5) != ':')) return 0;
    return d - '0';
}

bool tnc_port_configured(const Station& st) {
    return st.settings.tnc_in_use != 0 && port_number(st.settings.tnc_port) != 0;
}

bool sensor_device_configured(const Station& st) {
    const Settings& s = st.settings;
    if (port_number(s.sensor_port) == 0) return false;
    return sensor_port_needed(s);
}

bool open_tnc_port(Station& st, Platform& pf) {
    if (!tnc_port_configured(st)) return false;
    st.tnc.modem_register = kModemRegister[port_number(st.settings.tnc_port)];
    return open_side(st, pf, tnc_side(st), st.settings.tnc_port, st.settings.tnc_baud);
}

bool open_sensor_port(Station& st, Platform& pf) {
    if (!sensor_device_configured(st)) return false;
    return open_side(st, pf, sensor_side(st), st.settings.sensor_port, st.settings.sensor_baud);
}

void open_and_set_up_tnc(Station& st, Platform& pf) {
    if (!open_tnc_port(st, pf)) return;
    st.tnc.tnc_setup_pending = true;
    set_up_tnc_when_ready(st, pf);
}

void set_up_tnc_when_ready(Station& st, Platform& pf) {
    if (!st.tnc.tnc_setup_pending) return;
    if (!st.tnc.tnc_port) {
        st.tnc.tnc_setup_pending = false;  // set up again when it opens again
        return;
    }
    if (!st.tnc.tnc_port->ready()) {
        if (st.tnc.tnc_port->is_gone()) drop(tnc_side(st), QevaError(ErrorCode::DeviceIO, "gone"));
        return;
    }
    st.tnc.tnc_setup_pending = false;
    initialise_tnc(st, pf);
}

void keep_ports_open(Station& st, Platform& pf) {
    // A TNC behind a pseudo-terminal that closed it and opened it again (restarted, or another
    // one now) has forgotten its set-up, as a TCP TNC that connects again has.
    if (st.tnc.tnc_port && st.tnc.tnc_port->reattached()) st.tnc.tnc_setup_pending = true;
    set_up_tnc_when_ready(st, pf);
    if (st.tnc.tnc_port) {
        const std::string notice = st.tnc.tnc_port->take_notice();
        if (!notice.empty())
            show_in_status_field(st, pf, " COM" + std::to_string(st.tnc.tnc_com) + " " + notice,
                                 14);
    }
    report_fault(st, pf, tnc_side(st));
    report_fault(st, pf, sensor_side(st));
    if (retry_due(tnc_side(st), pf)) open_and_set_up_tnc(st, pf);
    if (retry_due(sensor_side(st), pf)) open_sensor_port(st, pf);
    keep_failure_shown(st, pf, tnc_side(st));
    keep_failure_shown(st, pf, sensor_side(st));
}

int tnc_waiting(Station& st) { return waiting_on(tnc_side(st)); }
int sensor_waiting(Station& st) { return waiting_on(sensor_side(st)); }
std::string tnc_read(Station& st, int n) { return read_from(tnc_side(st), n); }
std::string sensor_read(Station& st, int n) { return read_from(sensor_side(st), n); }

std::string sendable_text(std::string_view bytes, uint64_t& dropped) {
    size_t body = bytes.size();
    // The line's end: CR, or CR LF where a device wants both.
    if (body >= 2 && bytes[body - 2] == '\r' && bytes[body - 1] == '\n') body -= 2;
    else if (body >= 1 && bytes[body - 1] == '\r') body -= 1;
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < body; ++i) {
        if (printable(bytes[i])) out += bytes[i];
        else ++dropped;
    }
    out.append(bytes.substr(body));
    return out;
}

void tnc_send(Station& st, Platform& pf, std::string_view bytes, SendAs as) {
    send_to(st, pf, tnc_side(st), bytes, as);
}

void sensor_send(Station& st, Platform& pf, std::string_view bytes, SendAs as) {
    send_to(st, pf, sensor_side(st), bytes, as);
}

int tnc_modem_control(Station& st) {
    const std::shared_ptr<SerialPort>& port = st.tnc.tnc_port;
    if (!port) return 3;
    // The same port (not merely one at the same address) as the one that had no lines.
    const std::weak_ptr<SerialPort>& without = st.tnc.tnc_port_without_lines;
    if (!without.owner_before(port) && !port.owner_before(without) && !without.expired()) return 3;
    try {
        return port->modem_control();
    } catch (const QevaError& e) {
        if (e.code() == ErrorCode::IllegalFunctionCall) {
            st.tnc.tnc_port_without_lines = port;
            return 3;
        }
        drop(tnc_side(st), e);
        return 3;
    }
}

void set_tnc_modem_control(Station& st, Platform& pf, int bits) {
    if (!st.tnc.tnc_port) return;
    std::shared_ptr<SerialPort> port = st.tnc.tnc_port;
    try {
        port->set_modem_control(bits);
    } catch (const QevaError& e) {
        if (e.code() == ErrorCode::IllegalFunctionCall) return;
        const std::string why = failure_text(*port, e);
        if (handle_error(st, pf, e) == Resume::Fatal) fatal_error(st, pf, e.number());
        port_failed(st, pf, tnc_side(st), why);
    }
}

}  // namespace qeva
