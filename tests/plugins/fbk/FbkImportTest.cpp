#include <gtest/gtest.h>
TEST(FbkImport, Placeholder) {}
