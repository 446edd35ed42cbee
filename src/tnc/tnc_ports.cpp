#include "tnc/tnc_ports.h"

#include "core/sensor_devices.h"

#include "core/error_handler.h"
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
};

PortSide tnc_side(Station& st) {
    TncState& t = st.tnc;
    return {t.tnc_port, t.tnc_com, t.tnc_open_text, t.tnc_retry_at, t.tnc_fault};
}

PortSide sensor_side(Station& st) {
    TncState& t = st.tnc;
    return {t.sensor_port, t.sensor_com, t.sensor_open_text, t.sensor_retry_at, t.sensor_fault};
}

// A port that failed where the error could not be reported: dropped, reported later.
void drop(PortSide side, const QevaError& e) {
    side.port.reset();
    side.fault = e.number();
    side.retry_at = -2;  // scheduled when the fault is reported
}

void schedule_retry(PortSide side, Platform& pf) {
    side.port.reset();
    side.retry_at = pf.clock.elapsed() + kPortRetrySeconds;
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

bool open_side(Station& st, Platform& pf, PortSide side, const std::string& port_text,
               const std::string& baud) {
    const int com = port_number(port_text);
    if (com == 0) return false;
    side.com = com;
    side.open_text = driver_open_text(st, com, baud);
    const std::string saved_file = st.loop.current_file;
    st.loop.current_file = "COMM";
    bool ok = guarded(st, pf, [&] { side.port = pf.serial.open(com, baud); });
    st.loop.current_file = saved_file;
    if (!ok || !side.port) {
        schedule_retry(side, pf);
        return false;
    }
    side.retry_at = -1;
    side.fault = 0;
    return true;
}

int waiting_on(PortSide side) {
    if (!side.port) return 0;
    if (side.port->is_gone()) {
        drop(side, QevaError(ErrorCode::DeviceIO, "serial port gone"));
        return 0;
    }
    try {
        return side.port->waiting();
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

void send_to(Station& st, Platform& pf, PortSide side, std::string_view bytes) {
    if (!side.port || bytes.empty()) return;
    std::shared_ptr<SerialPort> port = side.port;
    if (!guarded(st, pf, [&] { port->write(bytes); })) schedule_retry(side, pf);
}

// Reports a noted fault through the central handler and schedules the port's next try.
void report_fault(Station& st, Platform& pf, PortSide side) {
    if (side.fault == 0) return;
    const int code = side.fault;
    side.fault = 0;
    Resume r = handle_error(st, pf, QevaError(static_cast<ErrorCode>(code), "serial port"));
    if (r == Resume::Fatal) fatal_error(st, pf, code);
    schedule_retry(side, pf);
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

void keep_ports_open(Station& st, Platform& pf) {
    report_fault(st, pf, tnc_side(st));
    report_fault(st, pf, sensor_side(st));
    if (retry_due(tnc_side(st), pf) && open_tnc_port(st, pf)) initialise_tnc(st, pf);
    if (retry_due(sensor_side(st), pf)) open_sensor_port(st, pf);
}

int tnc_waiting(Station& st) { return waiting_on(tnc_side(st)); }
int sensor_waiting(Station& st) { return waiting_on(sensor_side(st)); }
std::string tnc_read(Station& st, int n) { return read_from(tnc_side(st), n); }
std::string sensor_read(Station& st, int n) { return read_from(sensor_side(st), n); }

void tnc_send(Station& st, Platform& pf, std::string_view bytes) {
    send_to(st, pf, tnc_side(st), bytes);
}

void sensor_send(Station& st, Platform& pf, std::string_view bytes) {
    send_to(st, pf, sensor_side(st), bytes);
}

int tnc_modem_control(Station& st) {
    if (!st.tnc.tnc_port) return 3;
    try {
        return st.tnc.tnc_port->modem_control();
    } catch (const QevaError& e) {
        if (e.code() == ErrorCode::IllegalFunctionCall) return 3;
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
        if (!guarded(st, pf, [&] { port->set_modem_control(bits); }))
            schedule_retry(tnc_side(st), pf);
    }
}

}  // namespace qeva
