/*
 * Checks that the message service can be replaced from one thread while another thread keeps
 * asking it questions. Every answer must come from one of the two installed services. TearDown
 * puts the default service back after each test.
 */
#include "hostlibs/VynUi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "hostlibs/winport.h"

namespace {

// A host service that answers as told.
class ScriptedUi final : public vyn_ui::IMsgUi {
 public:
  explicit ScriptedUi(int answer) : answer_(answer) {}
  int question(const wchar_t* /*text*/, unsigned /*flags*/) override { return answer_; }

 private:
  const int answer_;
};

// Every test leaves the default service in place.
class VynUi : public ::testing::Test {
 protected:
  void TearDown() override { vyn_ui::setMsgUi(nullptr); }
};

}  // namespace

TEST_F(VynUi, ServiceMayBeSwappedWhileAnotherThreadAsks) {
  ScriptedUi yes(IDYES);
  ScriptedUi no(IDNO);
  std::atomic<bool> stop{false};
  std::atomic<int> unexpected{0};
  vyn_ui::setMsgUi(&no);
  std::thread asker([&] {
    while (!stop) {
      const int answer = vyn_ui::msg_ui().question(L"?", 0);
      if (answer != IDYES && answer != IDNO) ++unexpected;
    }
  });
  // Swaps between the two services a thousand times while the asker runs.
  for (int i = 0; i < 1000; ++i)
    vyn_ui::setMsgUi(i % 2 == 0 ? &yes : &no);
  stop = true;
  // Joined so that no question reaches the stack-held services after they are destroyed.
  asker.join();
  EXPECT_EQ(unexpected.load(), 0);
}
