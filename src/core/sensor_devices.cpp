/*
 * Works out what the sensor port must do for the current settings by scanning one constant table.
 * Each row pairs a test on the settings with what holds when it passes, and the queries differ in
 * which matching row counts. Nothing is cached, so a changed setting shows in the next call.
 */
#include "core/sensor_devices.h"

#include "core/settings.h"
#include "util/text.h"

namespace qeva {

namespace {

// Row order matters to the label alone; the other queries give the same result in any order.
constexpr SensorDevice kDevices[] = {
    {"| wx  ", [](const Settings& s) { return s.weather_station != 0; }, true, true,
     SensorStep::WeatherStation},
    {"| T/M ", mouse_configured, true, false, SensorStep::Mouse},
    {"| df  ", [](const Settings& s) { return s.df_unit != 0; }, true, true, SensorStep::DfUnit},
    {"| spm ", [](const Settings& s) { return s.gps_via_tnc != 0; }, false, false,
     SensorStep::None},
    {"| hsp ", [](const Settings& s) { return s.hsp != 0; }, false, false,
     SensorStep::HspSwitching},
    {"| gps ", [](const Settings& s) { return s.gps_on_sensor != 0; }, true, true,
     SensorStep::GpsPoll},
    {"|strts", [](const Settings& s) { return s.klynas != 0; }, false, false, SensorStep::None},
    {"|arnav", [](const Settings& s) { return s.arnav != 0; }, false, false, SensorStep::None},
    {"|dlrme", [](const Settings& s) { return s.nmea_output != 0; }, true, false,
     SensorStep::None},
    // The 600-baud option opens the port for whatever device runs at that rate.
    {"", [](const Settings& s) { return s.sensor_600 != 0; }, true, false, SensorStep::None},
};

// A step not listed here is never returned by sensor_service_step, even when its device is
// configured.
constexpr SensorStep kServiceOrder[] = {SensorStep::GpsPoll, SensorStep::HspSwitching,
                                        SensorStep::WeatherStation, SensorStep::DfUnit};

}  // namespace

std::span<const SensorDevice> sensor_devices() { return kDevices; }

bool mouse_configured(const Settings& s) { return val(s.mouse) != 0; }

std::string_view sensor_device_label(const Settings& s) {
    std::string_view label = "| TNC ";
    // The scan goes on past a match: with weather_station and gps_on_sensor both set, "| gps "
    // replaces "| wx  ". Skipping empty labels keeps the 600-baud row from blanking one already
    // found.
    for (const SensorDevice& d : kDevices)
        if (!d.label.empty() && d.configured(s)) label = d.label;
    return label;
}

bool sensor_port_needed(const Settings& s) {
    for (const SensorDevice& d : kDevices)
        if (d.opens_port && d.configured(s)) return true;
    return false;
}

bool sensor_terminal_device(const Settings& s) {
    for (const SensorDevice& d : kDevices)
        if (d.terminal && d.configured(s)) return true;
    return false;
}

SensorStep sensor_service_step(const Settings& s) {
    if (s.no_gps) return SensorStep::None;
    // Steps form the outer loop so that kServiceOrder sets the priority: with hsp and
    // weather_station both set, HspSwitching is returned although the weather row comes first.
    for (SensorStep step : kServiceOrder)
        for (const SensorDevice& d : kDevices)
            if (d.step == step && d.configured(s)) return step;
    return SensorStep::None;
}

}  // namespace qeva
