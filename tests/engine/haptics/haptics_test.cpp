// What the scene's haptics tell the driver and hand to a device.
#include "engine/haptics/haptics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> g_felt;
void Record(int milliseconds) {
  g_felt.push_back(milliseconds);
}

TEST(Haptics, EveryVibrationIsCountedAndReachesTheDeviceWhenThereIsOne) {
  engine::Haptics haptics;
  EXPECT_EQ(haptics.Count(), 0);
  EXPECT_TRUE(haptics.Last().empty());
  haptics.Vibrate("merge", 40);  // no device: counted only
  g_felt.clear();
  haptics.SetDevice(Record);
  haptics.Vibrate("life", 90);
  EXPECT_EQ(haptics.Count(), 2);
  EXPECT_EQ(haptics.Last(), "life");
  EXPECT_EQ(haptics.LastMilliseconds(), 90);
  EXPECT_EQ(g_felt, (std::vector<int>{90}));
}

}  // namespace
