// The whole state of one running station, made of one plain struct per subsystem. A test builds a
// fresh Station in microseconds; nothing lives outside it.
#pragma once
#include "core/loop_state.h"
#include "core/settings.h"
#include "core/station_table.h"
#include "core/ui_state.h"
#include "core/decode_state.h"
#include "core/dx_state.h"
#include "core/map_state.h"
#include "core/messages_state.h"
#include "core/plot_state.h"
#include "core/screens_state.h"
#include "core/sensor_state.h"
#include "core/storage_state.h"
#include "core/tnc_state.h"
#include "core/transmit_state.h"
#include "core/util_state.h"
#include "core/weather_state.h"

namespace qeva {

struct Station {
    StationTables tables;     // station, heard, track tables, indices, time texts (core)
    LoopState loop;           // start-up and main loop (core)
    Settings settings;        // configuration (core)
    UiState ui;               // keys, menus, prompt rows (core)
    TncState tnc;             // TNC link and reception
    DecodeState decode;       // packet decoders
    DxState dx;               // DX cluster: prefixes, location request, mail list
    TransmitState transmit;   // own packets and messages
    MessagesState messages;   // received messages, bulletins and the mail ring
    SensorState sensors;      // GPS and sensor devices
    MapState maps;            // maps, plotting, symbols
    PlotState plot;           // station plotting: symbol filter, last station drawn
    ScreensState screens;     // list screens and hooked station
    StorageState storage;     // backups, tracks, logs
    UtilState util;           // Morse, viewer, status line
    WeatherState weather;     // weather station, rain history, last weather text
    DfState df;               // direction finding: beam heading, circle mode
    std::string screen_name = "OTHR";  // current screen name
    int mode = 0;             // operating mode: 0 normal, 1 MASTER, -1 SLAVE
};

}  // namespace qeva
