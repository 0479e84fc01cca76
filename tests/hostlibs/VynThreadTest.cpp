/*
 * Tests vyn::thread::startThread and the handle functions that go with it: ResumeThread,
 * WaitForSingleObject, GetExitCodeThread, CloseHandle and Sleep. Probe is the state a thread body
 * shares with the test: the test sets result and holdUntilOpened before the start, the thread sets
 * started and finished, and open releases a held thread. Helpers wait with a ten-second limit,
 * finish off a handle, and let a thread report the name and stack size it sees. The tests cover
 * suspension, exit codes, concurrent waiters, names and stack sizes, failure logging, bad handles
 * and when thread state is freed.
 */
#include "hostlibs/VynThread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"

namespace {

// What ResumeThread answers for a handle it does not know.
constexpr DWORD kBadHandleAnswer = 0xFFFFFFFFu;
// The source passed to the starts here, so log records can be counted by it.
const wchar_t* const kSource = L"tests\\VynThreadTest";

// What a test thread reports back, and a gate that holds it until the test opens it.
struct Probe {
  // Atomic because the test polls them while the thread writes them.
  std::atomic<bool> started{false};
  std::atomic<bool> finished{false};
  unsigned result = 0;
  bool holdUntilOpened = false;
  std::mutex mutex;
  std::condition_variable changed;
  // Guarded by mutex, so the wait in runProbe cannot miss a call to open.
  bool opened = false;

  void open() {
    const std::lock_guard<std::mutex> lock(mutex);
    opened = true;
    changed.notify_all();
  }
};

unsigned runProbe(void* argument) {
  auto& probe = *static_cast<Probe*>(argument);
  probe.started = true;
  if (probe.holdUntilOpened) {
    std::unique_lock<std::mutex> lock(probe.mutex);
    // The predicate also covers an open that came before the wait, and spurious wake-ups.
    probe.changed.wait(lock, [&probe] { return probe.opened; });
  }
  probe.finished = true;
  return probe.result;
}

// Flags pass through unchanged, so CREATE_SUSPENDED starts a thread that does not run yet.
HANDLE startProbe(Probe& probe, unsigned flags = 0) {
  return vyn::thread::startThread(kSource, 1, L"probe", runProbe, &probe, flags, 0);
}

// Polls every millisecond and gives up after ten seconds, answering false.
bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

DWORD exitCodeOf(HANDLE thread) {
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  return code;
}

// Waits for the thread to end, closes its handle and gives its exit code.
DWORD finish(HANDLE thread) {
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  const DWORD code = exitCodeOf(thread);
  EXPECT_TRUE(CloseHandle(thread));
  return code;
}

// What a thread started with the name and stack size sees of itself.
struct Seen {
  std::string name;
  std::size_t stackSize = 0;
};

unsigned recordSelf(void* argument) {
  auto& seen = *static_cast<Seen*>(argument);
  char name[32] = {};
  // pthread names hold at most 15 bytes plus the terminator, so 32 bytes is ample.
  pthread_getname_np(pthread_self(), name, sizeof name);
  seen.name = name;
  pthread_attr_t attributes;
  void* address = nullptr;
  // pthread_getattr_np reports the stack the running thread really has.
  if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
    pthread_attr_getstack(&attributes, &address, &seen.stackSize);
    pthread_attr_destroy(&attributes);
  }
  return 0;
}

Seen seenBy(const wchar_t* name, unsigned flags, unsigned stackSize) {
  Seen seen;
  const HANDLE thread = vyn::thread::startThread(kSource, 2, name, recordSelf, &seen, flags, stackSize);
  // A suspended thread must be resumed here, or finish would wait forever.
  if ((flags & CREATE_SUSPENDED) != 0) ResumeThread(thread);
  finish(thread);
  return seen;
}

TEST(VynThread, SuspendedThreadRunsOnlyWhenResumedAndGivesItsExitCode) {
  Probe probe;
  probe.result = 0xFFFFD8F0u;  // -10000 as the unsigned exit code
  const HANDLE thread = startProbe(probe, CREATE_SUSPENDED);
  ASSERT_NE(thread, INVALID_HANDLE_VALUE);
  // 50 ms is enough to show that the suspended thread has not run.
  EXPECT_EQ(WaitForSingleObject(thread, 50), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_FALSE(probe.started);
  EXPECT_EQ(exitCodeOf(thread), STILL_ACTIVE);
  // ResumeThread answers the previous suspend count: 1 for the suspended thread, 0 once it is
  // running.
  EXPECT_EQ(ResumeThread(thread), 1u);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(exitCodeOf(thread), 0xFFFFD8F0u);
  EXPECT_EQ(ResumeThread(thread), 0u);
  // A null output pointer is refused.
  EXPECT_FALSE(GetExitCodeThread(thread, nullptr));
  finish(thread);
}

TEST(VynThread, ManyRunningThreadsEachGiveTheirOwnExitCodeAlsoToAWaiterInAnotherThread) {
  std::vector<Probe> probes(6);
  std::vector<HANDLE> threads;
  for (std::size_t i = 0; i < probes.size(); ++i) {
    probes[i].result = static_cast<unsigned>(100 + i);
    probes[i].holdUntilOpened = true;
    threads.push_back(startProbe(probes[i]));
  }
  // Only the first probe is waited for; that is enough to show a started thread still counts as
  // active.
  ASSERT_TRUE(eventually([&] { return probes[0].started.load(); }));
  EXPECT_EQ(exitCodeOf(threads[0]), STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(threads[0], 0), WAIT_TIMEOUT);
  std::atomic<DWORD> waited{WAIT_FAILED};
  // A second thread waits on the same handle, showing that waiting is not tied to the thread that
  // started it.
  std::thread waiter([&] { waited = WaitForSingleObject(threads[0], INFINITE); });
  for (Probe& probe : probes)
    probe.open();
  waiter.join();
  EXPECT_EQ(waited.load(), WAIT_OBJECT_0);
  for (std::size_t i = 0; i < threads.size(); ++i)
    EXPECT_EQ(finish(threads[i]), 100 + i);
}

TEST(VynThread, StackSizeAndNameAreHonouredWithinTheSystemsLimits) {
  constexpr unsigned kOneMiB = 0x100000;
  const Seen big = seenBy(L"ImportFunction", CREATE_SUSPENDED | STACK_SIZE_PARAM_IS_A_RESERVATION, kOneMiB);
  EXPECT_EQ(big.name, "ImportFunction");
  EXPECT_GE(big.stackSize, kOneMiB);
  // The reservation is honoured with at most 64 KiB of slack.
  EXPECT_LT(big.stackSize, kOneMiB + 0x10000);
  // A stack of 1 byte is raised to the system minimum.
  EXPECT_GE(seenBy(L"tiny", 0, 1).stackSize, static_cast<std::size_t>(PTHREAD_STACK_MIN));
  // Names are cut to 15 bytes, leaving exportFunctionW.
  EXPECT_EQ(seenBy(L"exportFunctionWorker", 0, 0).name, "exportFunctionW");
  // Eight two-byte characters: the eighth would end on byte 16, so seven remain.
  EXPECT_EQ(seenBy(L"ÄÄÄÄÄÄÄÄ", 0, 0).name, "ÄÄÄÄÄÄÄ");
}

unsigned throwFromThread(void*) {
  throw std::runtime_error("thrown in a worker");
}

TEST(VynThread, FailuresAreLoggedOnceWithTheCallersLine) {
  const dex_test::LogCapture capture;
  const HANDLE thrower = vyn::thread::startThread(kSource, 77, L"thrower", throwFromThread, nullptr, 0, 0);
  // An exception escaping the thread body ends the thread with exit code 0xFFFFFFFF and one log
  // record.
  EXPECT_EQ(finish(thrower), 0xFFFFFFFFu);
  // A null function is refused without starting anything.
  EXPECT_EQ(vyn::thread::startThread(kSource, 5, L"none", nullptr, nullptr, 0, 0), INVALID_HANDLE_VALUE);
  Probe refused;
  vyn::thread::failNextStartForTesting();
  EXPECT_EQ(vyn::thread::startThread(L"ieUtils\\IImporter", 41, L"ImportFunction", runProbe, &refused,
                                     CREATE_SUSPENDED, 0),
            INVALID_HANDLE_VALUE);
  EXPECT_FALSE(refused.started);
  // Each of the three failures logs exactly one record, under the caller's source and line.
  EXPECT_EQ(capture.size(), 3u);
  EXPECT_EQ(capture.count(kSource, 77) + capture.count(kSource, 5) + capture.count(L"ieUtils\\IImporter", 41),
            3);
  Probe accepted;  // the refusal applies to the next start only
  finish(startProbe(accepted));
}

TEST(VynThread, InvalidAndClosedHandlesAnswerFailureValues) {
  Probe probe;
  const HANDLE closed = startProbe(probe);
  finish(closed);
  int notAHandle = 0;
  for (const HANDLE handle :
       {HANDLE{nullptr}, INVALID_HANDLE_VALUE, static_cast<HANDLE>(&notAHandle), closed}) {
    DWORD code = 12345;
    EXPECT_EQ(ResumeThread(handle), kBadHandleAnswer);
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(handle, INFINITE), WAIT_FAILED);
    EXPECT_FALSE(GetExitCodeThread(handle, &code));
    // A failure leaves the output untouched.
    EXPECT_EQ(code, 12345u);
    EXPECT_FALSE(CloseHandle(handle));
  }
}

TEST(VynThread, ClosingTheHandleOfARunningSuspendedOrEndedThreadFreesItsStateWhenItEnds) {
  const auto noneLive = [] {
    return eventually([] { return vyn::thread::liveThreadCountForTesting() == 0; });
  };
  ASSERT_TRUE(noneLive());
  Probe running;
  running.holdUntilOpened = true;
  const HANDLE thread = startProbe(running);
  ASSERT_TRUE(eventually([&] { return running.started.load(); }));
  // Closing a running thread's handle keeps its state until the thread ends.
  EXPECT_TRUE(CloseHandle(thread));
  EXPECT_TRUE(vyn::thread::liveThreadCountForTesting() == 1 && !running.finished);
  running.open();
  EXPECT_TRUE(noneLive());
  Probe suspended;
  // Closing the handle of a suspended thread still lets it run to its end.
  EXPECT_TRUE(CloseHandle(startProbe(suspended, CREATE_SUSPENDED)));
  EXPECT_TRUE(noneLive() && suspended.finished);
  Probe ended;
  const HANDLE endedThread = startProbe(ended);
  EXPECT_EQ(WaitForSingleObject(endedThread, INFINITE), WAIT_OBJECT_0);
  // An ended thread keeps its state for as long as its handle is open.
  EXPECT_EQ(vyn::thread::liveThreadCountForTesting(), 1);
  EXPECT_TRUE(CloseHandle(endedThread));
  EXPECT_TRUE(noneLive());
}

TEST(VynThread, SleepWaitsAtLeastTheGivenTime) {
  const auto start = std::chrono::steady_clock::now();
  Sleep(30);
  // Sleep takes milliseconds.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

}  // namespace
