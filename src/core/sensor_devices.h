// The devices the sensor port can serve, one row each: the status-row label, whether the set-up
// names the device, whether it needs the sensor port opened or its terminal, and the main loop's
// service step for it. Status rows, the main loop, the port opening and the terminal all read
// this one table.
#pragma once
#include <span>
#include <string_view>

namespace qeva {

struct Settings;

// The main loop's step that serves a device (its LoopSteps member).
enum class SensorStep { None, GpsPoll, HspSwitching, WeatherStation, DfUnit, Mouse };

struct SensorDevice {
    std::string_view label;  // on the status rows; "" for an option that shows none
    bool (*configured)(const Settings&);
    bool opens_port;  // the sensor port is opened for it
    bool terminal;    // COMM's sensor terminal talks to it
    SensorStep step;
};

// In the order of the status row's label: a later configured device's label wins.
std::span<const SensorDevice> sensor_devices();

// The serial-mouse flag of the configuration is a number as text: "-1" on, "0" (or anything
// that reads as 0) off.
bool mouse_configured(const Settings& s);
// The status row's device label (before upper-casing): "| TNC " when no device is set up.
std::string_view sensor_device_label(const Settings& s);
// Whether any configured device needs the sensor port opened.
bool sensor_port_needed(const Settings& s);
// Whether COMM's sensor terminal has a device to talk to.
bool sensor_terminal_device(const Settings& s);
// The device step the main loop runs in a pass: the GPS first, then HSP switching, then the
// weather station, then the DF unit. None while No-GPS is on. The mouse has its own step.
SensorStep sensor_service_step(const Settings& s);

}  // namespace qeva
