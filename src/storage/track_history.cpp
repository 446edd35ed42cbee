#include "storage/track_history.h"

#include "core/station.h"
#include "core/store_hooks.h"
#include "platform/platform.h"

namespace qeva {

// Until the track history files exist the buffer simply starts again empty.
void flush_track_buffer(Station& st, Platform&) {
    st.tables.track_count = 0;
}

}  // namespace qeva
