#include "platform/runtime/system_library.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

TEST(SystemLibraryTest, FindsFunctionsOfALibraryThatLoads) {
  SystemLibrary libm("libm.so.6");
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(libm.Find(cosine, "cos")) << libm.Error();
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(libm.Error(), "");

  double (*absent)(double) = cosine;
  EXPECT_FALSE(libm.Find(absent, "velmaro_no_such_function"));
  EXPECT_EQ(absent, nullptr);
  EXPECT_EQ(libm.Error(), "libm.so.6 has no velmaro_no_such_function");
}

TEST(SystemLibraryTest, AMissingLibraryIsNamedWithTheReasonOnOneLine) {
  SystemLibrary missing("libvelmaro-absent.so.9");
  int (*function)() = nullptr;
  EXPECT_FALSE(missing.Find(function, "anything"));
  EXPECT_EQ(function, nullptr);
  EXPECT_EQ(missing.Error(),
            "cannot load libvelmaro-absent.so.9: cannot open shared object file: No such file or "
            "directory");
}

}  // namespace
}  // namespace platform
