#include "hostlibs/VynArray.h"

#include <gtest/gtest.h>

#include <utility>

#include "hostlibs/VynString.h"
#include "support/PrintString.h"

namespace {

using StringArray = CVynArray<CVynStringT<wchar_t>, const CVynStringT<wchar_t>&>;

CVynStringT<wchar_t> joined(const StringArray& names) {
  CVynStringT<wchar_t> all;
  for (const auto& name : names)
    all += name + L"|";
  return all;
}

TEST(CVynArray, AddAppendAndInsertKeepOrderAndBadIndexesChangeNothing) {
  StringArray names;
  EXPECT_TRUE(names.IsEmpty() && names.GetUpperBound() == -1);
  EXPECT_EQ(0, names.Add(L"P1"));
  EXPECT_EQ(1, names.Add(L"P3"));
  names.InsertAt(1, L"P2");
  names.InsertAt(100, L"P4");
  names.InsertAt(-1, L"P0");
  names.InsertAt(0, L"never", 0);
  names.SetAt(7, L"X");
  names[7] = L"scratch";  // lands in a scratch element, not in the array
  EXPECT_TRUE(names.ElementAt(7).IsEmpty() && names.GetAt(-1).IsEmpty() && std::as_const(names)[5].IsEmpty());
  names.RemoveAt(5);
  names.RemoveAt(-1);
  names.RemoveAt(0, 0);
  EXPECT_EQ(joined(names), L"P0|P1|P2|P3|P4|");
  EXPECT_EQ(5, names.Append(names));
  EXPECT_EQ(10, names.GetCount());
  EXPECT_EQ(names[9], L"P4");
}

TEST(CVynArray, RemoveAtClampsTheCountAndSetAtGrowExtends) {
  CVynArray<int> values;
  for (int i = 0; i < 5; ++i)
    values.Add(i);
  values.RemoveAt(3, 100);
  EXPECT_EQ(3, values.GetSize());
  values.SetAtGrow(5, 9);
  values.SetAtGrow(-1, 1);
  ASSERT_EQ(6, values.GetSize());
  EXPECT_EQ(0, values[4]);
  values.SetAtGrow(6, values[5]);  // the argument lives in the array that grows
  EXPECT_EQ(9, values[6]);
  values.SetSize(2);
  EXPECT_EQ(2, values.GetSize());
  values.SetSize(-4);
  EXPECT_TRUE(values.IsEmpty());
  CVynArray<int> copy;
  values.Add(1);
  copy.Copy(values);
  copy[0] = 2;
  EXPECT_EQ(1, values[0]);
  EXPECT_EQ(2, *copy.begin());
}

}  // namespace
