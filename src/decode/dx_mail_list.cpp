/*
 * Sorts path texts 1 to mail_count in descending order by exchanging entries; slot 0 is left
 * alone.
 */
#include "decode/dx_mail_list.h"

#include <algorithm>
#include <utility>

#include "core/station.h"

namespace qeva {

void sort_mail_list(Station& st) {
    auto& paths = st.tables.paths;
    // The clamp keeps the loops inside the table.
    const int n = std::clamp(st.dx.mail_count, 0, kHeardSlots - 1);
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (paths[j] > paths[i]) std::swap(paths[i], paths[j]);
}

}  // namespace qeva
