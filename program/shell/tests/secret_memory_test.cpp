// secret_memory_test.cpp: no core dump once the password may be in memory, and a wiped secret leaves no byte.
#include "zephyn/shell/secret_memory.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zephyn::shell {
namespace {

TEST(SecretMemory, CoreDumpsAreOffAndTheProcessIsNotDumpable) {
  pid_t child = fork();   // the test process itself keeps its settings
  if (child == 0) {
    struct rlimit some {1 << 20, RLIM_INFINITY};
    setrlimit(RLIMIT_CORE, &some);
    if (!keepSecretsOutOfCoreDumps()) _exit(1);
    struct rlimit now {};
    getrlimit(RLIMIT_CORE, &now);
    if (now.rlim_cur != 0 || now.rlim_max != 0) _exit(2);
    if (prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0) _exit(3);
    _exit(keepSecretsOutOfCoreDumps() ? 0 : 4);   // a second call changes nothing
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SecretMemory, AWipedSecretLeavesNoByteInItsBuffer) {
  std::string secret(64, 'x');
  secret = "demo-secret";   // shorter, in the same buffer: the old tail is there too
  const char* buffer = secret.data();
  size_t capacity = secret.capacity();
  wipeSecret(secret);
  EXPECT_TRUE(secret.empty());
  ASSERT_EQ(secret.data(), buffer) << "cleared in place";
  for (size_t i = 0; i < capacity; ++i) EXPECT_EQ(buffer[i], '\0') << i;
}

}  // namespace
}  // namespace zephyn::shell
