// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "results/value_format.h"

#include <gtest/gtest.h>

#include "search/run_control.h"

namespace krevona {
namespace {

// Checks the texts made for sizes, durations and dates, with separators passed in as arguments,
// then RunControl's elapsed time and stop flag on a hand-set clock.
TEST(FormatSize, UnitsAndRounding) {
  // The unit is picked before rounding: 1048575 is below 1048576, so it stays in kB and 1023.999
  // rounds up to "1024.00 kB".
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0 B"},
      {1023, "1023 B"},
      {1024, "1.00 kB"},
      {1152, "1.13 kB"},  // exactly 1.125: a tie rounds away from zero
      {1536, "1.50 kB"},
      {3456, "3.38 kB"},
      {1048575, "1024.00 kB"},
      {1048576, "1.00 MB"},
      {5000000, "4.77 MB"},
      {1073741824, "1.00 GB"},
      {1099511627776, "1.00 TB"},
      {1099511627776 * 1536 / 1024, "1.50 TB"},
      {INT64_MAX, "8388608.00 TB"},
  };
  for (auto [size, text] : cases) EXPECT_EQ(FormatSize(size, '.'), text) << size;
  EXPECT_EQ(FormatSize(1536, ','), "1,50 kB");
}

TEST(FormatSeconds, SecondsThenMinutes) {
  // Here too the range is chosen first: 59999 ms shows as "60.00 s", while 60000 ms switches to
  // minutes without a suffix.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0.00 s"},   {1500, "1.50 s"}, {59999, "60.00 s"}, {60000, "1.00"},
      {90000, "1.50"}, {5, "0.01 s"},    {125, "0.13 s"},
  };
  for (auto [ms, text] : cases) EXPECT_EQ(FormatSeconds(ms, '.'), text) << ms;
  EXPECT_EQ(FormatSeconds(1500, ','), "1,50 s");
  EXPECT_EQ(CompletedText(120, '.'), "Searching completed in 0.12 s");
  EXPECT_EQ(FoundText(3), "3 file/s found");
}

TEST(FormatDateText, EvenSecondsAndTwentyFourHours) {
  // An odd second drops to the even one below, 27 to 26; the separator changes only the time part.
  EXPECT_EQ(FormatDateText({2024, 3, 7, 14, 30, 27}, ':'), "2024-03-07 14:30:26");
  EXPECT_EQ(FormatDateText({2024, 3, 7, 0, 5, 0}, '.'), "2024-03-07 00.05.00");
  EXPECT_EQ(FormatDateText({1970, 1, 1, 1, 0, 1}, ':'), "1970-01-01 01:00:00");
}

class FakeClock final : public TickClock {
 public:
  uint32_t now = 0;
  uint32_t Tick32() const override { return now; }
};

TEST(RunControl, ElapsedSurvivesTheTickWrap) {
  FakeClock clock;
  RunControl run(clock);
  clock.now = 0xFFFFFF00u;
  run.Start();
  EXPECT_FALSE(run.Stopped());
  // The counter has passed zero: 0x100 - 0xFFFFFF00 in 32-bit unsigned arithmetic is 0x200, or 512
  // ms.
  clock.now = 0x00000100u;
  EXPECT_EQ(run.ElapsedMs(), 0x200);
  clock.now = 0xFFFFFF00u + 1500;
  EXPECT_EQ(run.ElapsedMs(), 1500);
  run.Stop();
  EXPECT_TRUE(run.Stopped());
  // Starting again must clear the earlier stop, so one object can serve several runs.
  run.Start();
  EXPECT_FALSE(run.Stopped());
}

}  // namespace
}  // namespace krevona
