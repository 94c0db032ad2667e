/*
 * Checks SystemLibrary, which loads a shared library by name and looks up typed functions with
 * Find. A failed lookup or load returns nullptr, and Error() then gives one line naming the
 * library and the reason.
 */
#include "platform/runtime/system_library.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

TEST(SystemLibraryTest, FindsFunctionsOfALibraryThatLoads) {
  SystemLibrary libm("libm.so.6");
  double (*cosine)(double) = libm.Find<double(double)>("cos");
  ASSERT_NE(cosine, nullptr) << libm.Error();
  // cos(0.0) is exactly 1.0, so an exact comparison holds.
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(libm.Error(), "");

  EXPECT_EQ(libm.Find<double(double)>("velmaro_no_such_function"), nullptr);
  // A failed Find after a successful one replaces the empty error.
  EXPECT_EQ(libm.Error(), "libm.so.6 has no velmaro_no_such_function");
}

TEST(SystemLibraryTest, AMissingLibraryIsNamedWithTheReasonOnOneLine) {
  SystemLibrary missing("libvelmaro-absent.so.9");
  EXPECT_EQ(missing.Find<int()>("anything"), nullptr);
  EXPECT_EQ(missing.Error(),
            "cannot load libvelmaro-absent.so.9: cannot open shared object file: No such file or "
            "directory");
}

}  // namespace
}  // namespace platform
