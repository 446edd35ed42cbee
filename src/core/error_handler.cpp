// Placeholder bodies: replaced by the subsystem's real code.
#include "core/error_handler.h"
#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

Resume handle_error(Station& st, Platform&, const QevaError& e) {
    st.loop.last_error = e.number();
    ++st.loop.error_count;
    return Resume::Next;
}
void fatal_error(Station&, Platform&, int code) { throw FatalError(code); }
}  // namespace qeva
