// Weather-service files: the site positions and the observation files.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Loads the weather-service site positions.
void load_nws_sites(Station& st, Platform& pf);
// Loads a weather-service observation file.
void load_weather_file(Station& st, Platform& pf);

}  // namespace qeva
