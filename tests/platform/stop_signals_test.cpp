#include "platform/stop_signals.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "util/errors.h"
#include "platform/files.h"
#include "support/fake_platform.h"

namespace qeva::test {
namespace {

std::string contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Under a file-size limit (ulimit -f) a save fails with an error the program reports, the old
// file stays byte for byte, and the program goes on: the signal the limit raises is ignored.
TEST(StopSignals, AFileSizeLimitFailsTheWriteInsteadOfKillingTheProgram) {
    const auto dir = fresh_test_folder("qeva-xfsz", {});
    Files files(dir);
    const std::string old_text = "the old backup\r\n";
    files.write_all("BACKUP.BK", old_text);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        install_stop_signals();
        rlimit lim{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
        int code = 0;
        try {
            files.write_all("BACKUP.BK", std::string(100000, 'x'));
        } catch (const QevaError& e) {
            code = e.number();
        }
        _exit(code == 57 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not report error 57";
    EXPECT_EQ(contents(dir / "BACKUP.BK"), old_text);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qeva::test
