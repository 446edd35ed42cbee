// Arbitrary bytes as the configuration file: every line applied to the settings and tables of a
// fresh station, and the same bytes read from the data directory by the start-up loader.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/config_file.h"
#include "core/error_handler.h"
#include "core/station.h"
#include "fuzz_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static auto* fake = new qeva::fuzz::FuzzPlatform(qeva::fuzz::make_data_dir("config"));
    fake->reset();
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    auto st = std::make_unique<qeva::Station>();
    if (data[0] & 1) {
        // Through the file, as at start-up.
        fake->files.write_all(st->settings.config_name, bytes);
        qeva::guarded(*st, fake->pf, [&] { qeva::load_configuration(*st, fake->pf); });
    } else {
        qeva::apply_config_lines(*st, qeva::fuzz::split_lines(bytes));
    }
    // What was taken in must also be written back out.
    (void)qeva::config_lines(*st);
    return 0;
}
