#include <gtest/gtest.h>

#include "Helpers/PrefsCustom.hpp"
#include "LogCapture.hpp"
#include "Services/DataService.hpp"
#include "engine/Engine.hpp"

using engine::Engine;
using engine::EngineOptions;
using testing_support::LogCapture;

namespace {

// "from:flag,...,to:flag" for a run of levels.
std::string Levels(int from, int to, int flag = 0) {
  std::string text;
  // The comma goes in front of every entry but the first: Levels(1, 3) gives "1:0,2:0,3:0". A
  // caller joining two runs must add the comma between them. If from is above to, the text is
  // empty.
  for (int i = from; i <= to; ++i) text += (text.empty() ? "" : ",") + std::to_string(i) + ":" + std::to_string(flag);
  return text;
}

class DataServiceTest : public ::testing::Test {
 protected:
  // The fallback text cannot be mistaken for a record, so a comparison shows plainly when nothing
  // was stored.
  std::string Stored() { return engine.GetSettings().GetString("collectible_data", "<absent>"); }
  void Store(const std::string& text) { engine.GetSettings().SetString("collectible_data", text); }

  // The engine has to be declared first: the log capture and the component are built from it, in
  // declaration order.
  Engine engine{EngineOptions{.assetsDir = "no-assets"}};
  LogCapture log{engine.GetLog()};
  DataService& data = *engine.CreateObject("data")->AddComponent<DataService>();
};

TEST_F(DataServiceTest, AFirstRunReadsTheDefaultRecordWithoutStoringIt) {
  EXPECT_EQ(DataService::CollectibleDataInit(), Levels(1, 50));
  EXPECT_EQ(data.getNbCollectibleCollected(), 0);
  EXPECT_FALSE(data.HasCollectibleByLevel(1));
  EXPECT_FALSE(data.HasCollectibleByLevel(50));
  EXPECT_FALSE(engine.GetSettings().HasKey("collectible_data"));
  Store("");  // an empty text reads as the default too
  EXPECT_FALSE(data.HasCollectibleByLevel(50));
}

TEST_F(DataServiceTest, SavingALevelOnAFirstRunStoresTheWholeRecordAndIsIdempotent) {
  data.SaveCollectiblePickedUp(7);
  const std::string expected = "1:0,2:0,3:0,4:0,5:0,6:0,7:1,8:0," + Levels(9, 50);
  EXPECT_EQ(Stored(), expected);
  data.SaveCollectiblePickedUp(7);
  EXPECT_EQ(Stored(), expected);
  EXPECT_TRUE(data.HasCollectibleByLevel(7));
  EXPECT_EQ(data.getNbCollectibleCollected(), 1);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(DataServiceTest, ARewriteKeepsTheStoredOrderAndAppendsUnknownLevels) {
  Store("2:1,1:0");
  data.SaveCollectiblePickedUp(1);
  EXPECT_EQ(Stored(), "2:1,1:1");
  // Level 9 goes at the end and levels 3 to 8 are not filled in; only a damaged record gets its
  // missing levels back on saving.
  data.SaveCollectiblePickedUp(9);
  EXPECT_EQ(Stored(), "2:1,1:1,9:1");
  Store("1:1,2:2");  // only flag 1 counts as found
  EXPECT_EQ(data.getNbCollectibleCollected(), 1);
  EXPECT_FALSE(data.HasCollectibleByLevel(2));
  EXPECT_THROW(data.HasCollectibleByLevel(3), std::out_of_range) << "a well-formed record without the level";
}

TEST_F(DataServiceTest, AllCollectiblesMeansExactlyFiftyFound) {
  // The count must equal fifty, so 51 found levels fail just as 49 do.
  const struct {
    std::string record;
    bool all;
  } cases[] = {
      {Levels(1, 50, 1), true},
      {Levels(1, 49, 1) + ",50:0", false},
      {Levels(1, 51, 1), false},
  };
  for (const auto& c : cases) {
    Store(c.record);
    EXPECT_EQ(data.hasAllCollectible(), c.all) << c.record;
  }
}

// A damaged record never throws to the game: what can be read is kept, one
// warning names the key, and saving keeps the readable entries in order.
TEST_F(DataServiceTest, AMalformedRecordKeepsEveryReadableEntry) {
  const std::string rest = "," + Levels(4, 50);
  const struct {
    std::string stored;
    int found;          // before saving level 3
    std::string saved;  // after saving level 3
  } cases[] = {
      {"1:1,2:x,3:0", 1, "1:1,3:1,2:0" + rest},
      {"1:1,,2:1", 2, "1:1,2:1,3:1" + rest},
      {"1:1,2", 1, "1:1,3:1,2:0" + rest},
      {"2:0,1:1,2:1", 2, "2:1,1:1,3:1" + rest},  // a repeated level keeps its place and what was earned
      {"1:1:7,a:1,2:0,", 1, "1:1,2:0,3:1" + rest},
      {"garbage", 0, "3:1,1:0,2:0" + rest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    auto& fresh = *engine.CreateObject("data")->AddComponent<DataService>();
    engine.GetLog().FlushRepeats(true);  // each case warns afresh, not as a repeat
    log.lines.clear();
    Store(c.stored);
    EXPECT_EQ(fresh.getNbCollectibleCollected(), c.found);
    EXPECT_FALSE(fresh.HasCollectibleByLevel(40)) << "a level the damaged record lost reads as not found";
    EXPECT_FALSE(fresh.hasAllCollectible());
    fresh.SaveCollectiblePickedUp(3);
    EXPECT_EQ(Stored(), c.saved);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines[0].message,
              "[DataService] The record under 'collectible_data' is malformed; its unreadable entries are ignored.");
  }
}

// The rule the store applies when another copy saved the record meanwhile.
TEST_F(DataServiceTest, TwoCopiesOfTheRecordMergeIntoEveryRelicEitherFound) {
  struct Case {
    const char* stored;
    const char* mine;
    const char* merged;
  };
  const Case cases[] = {
      {"1:1,2:0,3:0", "1:0,2:1,3:0", "1:1,2:1,3:0"},
      {"2:1,1:0", "1:1,2:0,9:1", "2:1,1:1,9:1"},  // the stored order, new levels after
      {"", "1:1", "1:1"},
      {"1:1", "", "1:1"},
      {"x,1:1,2:0", "2:1", "1:1,2:1"},  // what cannot be read is left out
      {"1:2", "1:0", "1:2"},            // a flag that is neither stays
  };
  for (const auto& c : cases)
    EXPECT_EQ(DataService::MergeCollectibleRecords(c.stored, c.mine), c.merged) << c.stored << " + " << c.mine;
}

TEST_F(DataServiceTest, PrefsCustomStoresBooleansAsOneAndZero) {
  auto& settings = engine.GetSettings();
  const struct {
    int stored;
    bool read;
  } cases[] = {{5, true}, {1, true}, {0, false}, {-1, false}};
  // Only values above zero read as true, so -1 is false although it is not zero. The second call
  // shows that a default of true does not override a stored value.
  for (const auto& c : cases) {
    settings.SetInt("flag", c.stored);
    EXPECT_EQ(PrefsCustom::GetBool(settings, "flag"), c.read) << c.stored;
    EXPECT_EQ(PrefsCustom::GetBool(settings, "flag", true), c.read) << c.stored;
  }
  EXPECT_TRUE(PrefsCustom::GetBool(settings, "absent", true));
  EXPECT_FALSE(PrefsCustom::GetBool(settings, "absent"));
  PrefsCustom::SetBool(settings, "flag", true);
  EXPECT_EQ(settings.GetInt("flag"), 1);
  PrefsCustom::SetBool(settings, "flag", false);
  // With 7 as the fallback, reading 0 proves that false was written and the key was not removed.
  EXPECT_EQ(settings.GetInt("flag", 7), 0);
}

}  // namespace
