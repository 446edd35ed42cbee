// The two serial ports of the station as the rest of the program uses them: opening under the
// driver's open text, bytes waiting, reading and writing, the modem-control bits, and a port
// that fails being dropped, reported once (shown until it works again) and opened again a
// little later.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qeva {

struct Station;
struct Platform;

// 1..4 for "COM1:".."COM4:", 0 for anything else ("NONE").
int port_number(std::string_view port_text);
bool tnc_port_configured(const Station& st);
// A GPS or LORAN receiver, weather station, DF unit, NMEA output device, serial mouse or the
// 600-baud option on the sensor port.
bool sensor_device_configured(const Station& st);
// Opens the port (under the central error handler); false when it could not be opened, in
// which case it is tried again later by keep_ports_open.
bool open_tnc_port(Station& st, Platform& pf);
bool open_sensor_port(Station& st, Platform& pf);
// Opens the TNC port and sets the TNC up as soon as the port is ready (a TCP connect may still
// be going on: then the set-up waits for a later pass instead of holding the loop).
void open_and_set_up_tnc(Station& st, Platform& pf);
void set_up_tnc_when_ready(Station& st, Platform& pf);
// Reports a failure noted where no platform was at hand and opens failed ports again once
// their retry time has come (the TNC is initialised again after it comes back). Cheap; meant
// for every pass of the main loop.
void keep_ports_open(Station& st, Platform& pf);

// Bytes waiting on the TNC / sensor port (0 when the port is not open).
int tnc_waiting(Station& st);
int sensor_waiting(Station& st);
// Reads at most n waiting bytes ("" when the port is not open).
std::string tnc_read(Station& st, int n);
std::string sensor_read(Station& st, int n);
// How bytes go out. Text is one line the station composed, often with received calls and
// texts in it: only printable ASCII and the line's end (CR, or CR LF) leave; any other byte
// is dropped and counted, so that nothing a remote station sends can reach a TNC's command
// interpreter (a control-C) or stop its port (an XOFF). Bytes go as they are: the station's
// own attention characters, the keys the operator types into a terminal, the operator's own
// TNC command files, and DGPS corrections, which are relayed unchanged.
enum class SendAs { Text, Bytes };
// Writes to the port; nothing when the port is not open.
void tnc_send(Station& st, Platform& pf, std::string_view bytes, SendAs as = SendAs::Text);
void sensor_send(Station& st, Platform& pf, std::string_view bytes, SendAs as = SendAs::Text);
// The cleaning of a Text write: printable ASCII, and a CR or CR LF at its end. Each byte left
// out adds 1 to dropped.
std::string sendable_text(std::string_view bytes, uint64_t& dropped);
// Modem-control register of the TNC port (bit 0 DTR, bit 1 RTS). A port without modem lines
// reads as DTR and RTS up, and setting them there does nothing.
int tnc_modem_control(Station& st);
void set_tnc_modem_control(Station& st, Platform& pf, int bits);

}  // namespace qeva
