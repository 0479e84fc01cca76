#include "hostlibs/VynLogging.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

TEST(VynLogging, RecordsCarrySourceLineLevelAndFormattedMessage) {
  const dex_test::LogCapture log;
  vyn_logging::vyn_err_log(L"ieUtils\\IEParsersLoader", 132, L"");
  vyn_logging::vyn_err_log(nullptr, 1, nullptr);
  VYN_TRACE_ALWAYS(L"file %ls cannot be removed", L"/tmp/a.csv");
  LOGMESSAGE(3, L"%d points, %.2f m", 12, 1.5);
  const auto records = log.records();
  ASSERT_EQ(4u, records.size());
  const struct {
    std::wstring source;
    int line;
    int level;
    std::wstring message;
  } expected[] = {{L"ieUtils\\IEParsersLoader", 132, vyn_logging::kErrorLevel, L""},
                  {L"", 1, vyn_logging::kErrorLevel, L""},
                  {L"", 0, vyn_logging::kTraceLevel, L"file /tmp/a.csv cannot be removed"},
                  {L"", 0, 3, L"12 points, 1.50 m"}};
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(expected[i].source, records[i].source) << i;
    EXPECT_EQ(expected[i].line, records[i].line) << i;
    EXPECT_EQ(expected[i].level, records[i].level) << i;
    EXPECT_EQ(expected[i].message, records[i].message) << i;
  }
}

TEST(VynLogging, RecordsFromManyThreadsAreAllDelivered) {
  const dex_test::LogCapture log;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 250; ++i)
        vyn_logging::vyn_err_log(L"worker", t);
    });
  }
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(1000u, log.size());
  EXPECT_EQ(250, log.count(L"worker", 2));
}

TEST(VynLogging, ASinkThatLogsOrThrowsDoesNotHangOrUnwind) {
  int calls = 0;
  vyn_logging::setLogSink([&calls](const vyn_logging::LogRecord&) {
    ++calls;
    vyn_logging::vyn_err_log(L"nested", 1);  // reaches the default sink
    throw 1;
  });
  vyn_logging::vyn_err_log(L"outer", 1);
  vyn_logging::vyn_err_log(L"outer", 2);
  vyn_logging::setLogSink({});
  EXPECT_EQ(2, calls);
}

TEST(VynLogging, DefaultSinkAppendsToTheFileNamedByTheEnvironment) {
  const dex_test::TempDir folder;
  const std::string logFile = folder.file("dex.log");
  ::setenv("DEXCHANGE_LOG", logFile.c_str(), 1);
  vyn_logging::vyn_err_log(L"ieUtils\\IImporter", 92, L"");
  VYN_TRACE_ALWAYS(L"file %ls cannot be removed", L"\u00E9.csv");
  ::unsetenv("DEXCHANGE_LOG");
  const std::string text = dex_test::readFile(logFile);
  EXPECT_NE(std::string::npos, text.find("ieUtils\\IImporter(92)"));
  EXPECT_NE(std::string::npos, text.find("file \xC3\xA9.csv cannot be removed"));
}
