/*
 * Turns JSON sound recipes into samples and checks the result by measurement: peak, loudness,
 * length, pitch and the join of a loop. Small recipes written inside the tests go through a
 * throwaway assets folder and engine, while the game's own sounds share one engine for the whole
 * suite. Broken or oversized recipes must be refused with a message that leads to the file and
 * field. The last test leaves the engine out and compares a render in slices with a render in one
 * go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Audios/SfxTable.hpp"
#include "TempAssets.hpp"
#include "engine/Audio/AudioModule.hpp"
#include "Audio/SoundSynthesizer.hpp"
#include "engine/Engine.hpp"

using namespace engine;

namespace {

// 10^(-1/20), the amplitude one decibel below full scale.
constexpr float MINUS_ONE_DB = 0.8912509f;

// Synthesises one recipe the way the game does: from an assets folder.
AudioClip Synthesise(const std::string& json, const std::string& name = "probe") {
  testing_support::TempAssets assets;
  assets.Write("sounds/" + name + ".json", json);
  Engine engine(EngineOptions{.assetsDir = assets.Path()});
  const AudioClipRef clip = AudioModule::Of(engine).FindClip(name);
  // A looping recipe has no samples until they are asked for, so without this call such a clip
  // would come back empty.
  AudioModule::Of(engine).Synthesise(clip);
  // Returned by value: the engine and its folder are gone when this function returns.
  return *clip.clip;
}

// Gives the load error's text, or an empty string if the recipe loaded. Exceptions of other types
// pass through and fail the calling test. The name "bad" is what puts sounds/bad.json into the
// messages checked below.
std::string RecipeError(const std::string& json) {
  try {
    Synthesise(json, "bad");
  } catch (const LoadError& e) {
    return e.what();
  }
  return "";
}

// Every sound the game names, so a sound added without its recipe fails here.
#define SOUND_NAME(constant, name, ...) #name,
// A macro, so that the same names can be pasted into both arrays below and the two cannot drift
// apart.
#define THEMES "ingame", "title", "worldCaves", "worldIce", "worldFactory", "worldSky"
// Both kinds of table entry expand to a quoted name followed by a comma, so the themes can follow
// directly.
const char* const GAME_SOUNDS[] = {WARPLING_SFX_TABLE(SOUND_NAME, SOUND_NAME) THEMES};
#undef SOUND_NAME
const char* const MUSIC[] = {THEMES};
#undef THEMES
// The std::string argument makes this compare text, not the addresses of the literals.
bool IsMusic(const std::string& name) { return std::find(std::begin(MUSIC), std::end(MUSIC), name) != std::end(MUSIC); }

// Puts the separator between items, not after the last: three times "k" with a space gives "k k
// k". Zero times gives an empty string.
std::string Repeated(const std::string& item, int times, const char* separator = ", ") {
  std::string s;
  for (int i = 0; i < times; ++i) s += (i ? separator : "") + item;
  return s;
}

// Zero for a clip without samples, so a sound that was never synthesised fails the audibility
// check instead of passing unnoticed.
float Peak(const AudioClip& c) {
  float p = 0;
  for (float s : c.samples) p = std::max(p, std::abs(s));
  return p;
}

// One engine serves all the tests of this suite, so a test must not change its clips or settings:
// the others would see it.
class GameSoundsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine_ = new Engine(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"}); }
  static void TearDownTestSuite() { delete engine_; }
  static AudioClipRef Clip(const std::string& name) {
    const AudioClipRef clip = AudioModule::Of(*engine_).FindClip(name);
    AudioModule::Of(*engine_).Synthesise(clip);
    return clip;
  }
  static Engine* engine_;
};
Engine* GameSoundsTest::engine_ = nullptr;

TEST_F(GameSoundsTest, EveryGameSoundExistsIsAudibleAndPeaksAtMinusOneDb) {
  for (const char* name : GAME_SOUNDS) {
    SCOPED_TRACE(name);
    AudioClipRef c = Clip(name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c.Name(), name);
    // No tolerance here: normalising may land on the limit but not above it.
    EXPECT_LE(Peak(*c.clip), MINUS_ONE_DB);
    EXPECT_GT(Peak(*c.clip), 0.5f);  // normalised, so never faint
    if (!IsMusic(name)) {
      EXPECT_LT(c.clip->Length(), 1.5f);                   // effects are short
      EXPECT_LT(std::abs(c.clip->samples.back()), 1e-3f);  // and end at silence
    }
  }
}

// Compares each pair once, themes included. Only an exact match of all samples counts as the same
// sound, so this catches a copied recipe, not a similar one.
TEST_F(GameSoundsTest, TheEffectsAreDistinct) {
  for (size_t a = 0; a + 1 < std::size(GAME_SOUNDS); ++a)
    for (size_t b = a + 1; b < std::size(GAME_SOUNDS); ++b)
      EXPECT_NE(Clip(GAME_SOUNDS[a]).clip->samples, Clip(GAME_SOUNDS[b]).clip->samples)
          << GAME_SOUNDS[a] << " and " << GAME_SOUNDS[b];
}

// Long enough not to tire in a level (a menu is a shorter stay), and seamless.
TEST_F(GameSoundsTest, EveryThemeIsLongAndLoopsWithoutAClick) {
  for (auto [name, seconds] :
       {std::pair{"ingame", 60.0f}, std::pair{"title", 40.0f}, std::pair{"worldCaves", 60.0f},
        std::pair{"worldIce", 60.0f}, std::pair{"worldFactory", 60.0f}, std::pair{"worldSky", 60.0f}}) {
    SCOPED_TRACE(name);
    const AudioClip& m = *Clip(name).clip;
    EXPECT_GE(m.Length(), seconds);
    // The jumps between neighbouring samples show how fast the theme normally moves. The join must
    // be no bigger than the 99th percentile of these, so a theme with sharp attacks is allowed a
    // larger step than a soft one.
    std::vector<float> steps;
    for (size_t i = 1; i < m.samples.size(); ++i) steps.push_back(std::abs(m.samples[i] - m.samples[i - 1]));
    // Only this one position is put in its sorted place, which is all the next line reads. For
    // 1000 steps it is index 990.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const float typical = steps[steps.size() * 99 / 100];
    const float seam = std::abs(m.samples.front() - m.samples.back());
    EXPECT_LE(seam, typical) << "the jump from the last sample to the first is a click";
  }
}

// Going from the menus into a level, the music changes but its loudness does not.
TEST_F(GameSoundsTest, TheThemesAreEquallyLoud) {
  // Mean power in decibels. The floor of 1 avoids dividing by zero; an empty clip then gives minus
  // infinity, which fails the comparison below.
  auto rmsDb = [](const AudioClip& c) {
    double sum = 0;
    for (float s : c.samples) sum += double(s) * s;
    return 10 * std::log10(sum / std::max<size_t>(1, c.samples.size()));
  };
  const double ingame = rmsDb(*Clip("ingame").clip);
  // Three decibels either way is about half to twice the power.
  for (const char* name : MUSIC) EXPECT_NEAR(rmsDb(*Clip(name).clip), ingame, 3.0) << name;
}

TEST(SoundSynthesizerTest, IsDeterministic) {
  const std::string recipe = R"({"voices": [{"wave": "noise", "duration": 0.2, "frequency": 3000, "frequencyEnd": 200},
                                            {"wave": "saw", "duration": 0.2, "frequency": 300, "vibrato": {"rate": 9, "depth": 1}}]})";
  // Each call builds its own folder and engine, so nothing is carried over. The noise voice names
  // no seed, so the default must also be the same each time.
  EXPECT_EQ(Synthesise(recipe).samples, Synthesise(recipe).samples);
}

// The voice runs from 0.9 s to 1.2 s in a one-second loop, so its last 0.2 s must be added to the
// start instead of being cut off or making the clip longer.
TEST(SoundSynthesizerTest, ALoopWrapsATailRoundToItsStart) {
  // A sine that starts near the end of a one-second loop and rings past it.
  const AudioClip c = Synthesise(R"({"loop": true, "length": 1, "sampleRate": 8000,
      "voices": [{"wave": "sine", "at": 0.9, "duration": 0.3, "frequency": 100,
                  "envelope": {"attack": 0.05, "release": 0.05}}]})");
  ASSERT_EQ(c.samples.size(), 8000u);
  float startLoudness = 0;
  // The first 0.1 s holds nothing but the wrapped tail, so any loudness here comes from it.
  for (int i = 0; i < 800; ++i) startLoudness = std::max(startLoudness, std::abs(c.samples[i]));
  EXPECT_GT(startLoudness, 0.5f);
  // A 100 Hz sine moves at most 2*pi*100/8000 of its peak per sample.
  EXPECT_LT(std::abs(c.samples.front() - c.samples.back()), 0.08f);
}

TEST(SoundSynthesizerTest, DriveBringsTheAverageNearerThePeakAndKeepsALoopsSeam) {
  // A loud hit and a long quiet tone: saturation lifts the quiet part.
  auto recipe = [](const char* drive) {
    // The quiet tone runs from 0.1 s to 1.05 s, so 0.05 s of it wraps round. That makes the check
    // of the seam mean something. Only the drive differs between the two clips.
    return std::string(R"({"loop": true, "length": 1, "sampleRate": 8000, "drive": )") + drive + R"(, "voices": [
        {"wave": "sine", "duration": 0.05, "frequency": 200, "volume": 1},
        {"wave": "triangle", "at": 0.1, "duration": 0.95, "frequency": 300, "volume": 0.2}]})";
  };
  auto rms = [](const AudioClip& c) {
    double p = 0;
    for (float s : c.samples) p += s * s;
    return std::sqrt(p / c.samples.size());
  };
  const AudioClip plain = Synthesise(recipe("0")), driven = Synthesise(recipe("3"));
  EXPECT_NEAR(Peak(driven), Peak(plain), 1e-3f) << "both normalised to -1 dBFS";
  // With equal peaks, a higher average can come only from the shape of the wave. Four decibels is
  // an average about 1.58 times as high.
  EXPECT_GT(20 * std::log10(rms(driven) / rms(plain)), 4.0);
  EXPECT_LT(std::abs(driven.samples.front() - driven.samples.back()), 0.08f) << "the tail still wraps round smoothly";
}

TEST(SoundSynthesizerTest, SequencesHoldNotesAndRestsAndNormaliseToTheGain) {
  // Steps of one second: A4 held over two, a rest, then C5.
  const AudioClip c = Synthesise(R"({"gain": 0.5, "sampleRate": 8000, "sequence": {"tempo": 60, "stepsPerBeat": 1,
      "instruments": {"lead": {"wave": "square", "gate": 1, "envelope": {"release": 0.01}}},
      "patterns": {"p": "A4 . - C5"}, "tracks": [{"instrument": "lead", "order": ["p"]}]}})");
  // Loudest sample from one time up to, but not including, another. The 8000 must match the
  // recipe's sample rate.
  auto loudness = [&](double from, double to) {
    float p = 0;
    for (long i = static_cast<long>(from * 8000); i < static_cast<long>(to * 8000); ++i)
      p = std::max(p, std::abs(c.samples[i]));
    return p;
  };
  // Four steps of one second, plus the 0.01 s release of the last note.
  EXPECT_NEAR(c.Length(), 4.01, 0.01);
  EXPECT_GT(loudness(1.5, 1.9), 0.4f);  // still held in the second step
  // Exactly zero, as nothing else sounds. Starting at 2.1 s leaves the held note's release out of
  // the window.
  EXPECT_EQ(loudness(2.1, 2.9), 0.0f);  // the rest
  EXPECT_GT(loudness(3.1, 3.9), 0.4f);
  // Count the square's rising edges over the held A4: 440 a second.
  int edges = 0;
  // These samples are the second step alone, exactly one second, so the count is the frequency. A
  // note that was silent or at another pitch here would miss it.
  for (long i = 8000; i < 16000; ++i) edges += c.samples[i - 1] < 0 && c.samples[i] >= 0;
  EXPECT_NEAR(edges, 440, 2);
  // The gain applies after normalising: 0.891 * 0.5 is about 0.446, which is why the loudness
  // checks above ask for 0.4.
  EXPECT_NEAR(Peak(c), MINUS_ONE_DB * 0.5f, 1e-3);
}

// A recipe that must not load, with fragments that must all occur in the error, in any order.
struct BrokenRecipe {
  std::string json;
  std::vector<const char*> mentions;
};

TEST(SoundRecipeTest, BrokenRecipesNameFileObjectAndField) {
  const BrokenRecipe cases[] = {
      {R"({"voices": [{"wave": "sqare", "duration": 1, "frequency": 440}]})", {"voice 0", "'wave'", "sqare"}},
      {R"({"voices": [{"wave": "sine", "duration": 1, "frequency": 440, "volme": 1}]})",
       {"voice 0", "'volme'", "unknown"}},
      {R"({"voices": [{"wave": "sine", "frequency": 440}]})", {"voice 0", "'duration'", "missing"}},
      {R"({"voices": [{"wave": "sine", "duration": 1, "frequency": 440, "volume": 2}]})", {"'volume'", "between"}},
      {R"({"voices": [{"wave": "sine", "duration": "1", "frequency": 440}]})", {"'duration'", "number"}},
      {R"({"voices": [{"wave": "sine", "duration": 1, "frequency": 440,
           "envelope": {"attack": 0.1, "sustian": 1}}]})",
       {"voice 0, envelope", "'sustian'"}},
      {R"({"voices": []})", {"needs"}},
      {R"({"voices": [)", {"not valid JSON"}},
      {R"({"loop": true, "voices": [{"wave": "sine", "duration": 1, "frequency": 440}]})", {"'loop'", "length"}},
      {R"({"sequence": {"tempo": 120, "instruments": {"a": {"wave": "sine"}},
           "patterns": {"p": "C4 X9"}, "tracks": [{"instrument": "a", "order": ["p"]}]}})",
       {"pattern 'p'", "X9"}},
      {R"({"sequence": {"tempo": 120, "instruments": {"a": {"wave": "sine"}},
           "patterns": {"p": "C4"}, "tracks": [{"instrument": "a", "order": ["q"]}]}})",
       {"track 0", "'order'", "q"}},
      {R"({"sequence": {"tempo": 120, "instruments": {"a": {"wave": "sine"}},
           "patterns": {"p": "C4"}, "tracks": [{"instrument": "b", "order": ["p"]}]}})",
       {"track 0", "'instrument'", "'b'"}},
      {R"({"sequence": {"tempo": 120, "instruments": {"a": {"wave": "sine"}},
           "patterns": {"p": "C4", "pp": "C4 D4"},
           "tracks": [{"instrument": "a", "order": ["p"]}, {"instrument": "a", "order": ["pp"]}]}})",
       {"track 1", "2 steps", "track 0 has 1"}},
      {R"({"sequence": {"tempo": 120, "instruments": {"k": {"wave": "noise", "duration": 0.1, "frequency": 900}},
           "patterns": {"p": "k s"}, "tracks": [{"hits": {"k": "k"}, "order": ["p"]}]}})",
       {"pattern 'p'", "'s'"}},
      {R"({"voices": [{"wave": "sine", "duration": 1e400, "frequency": 440}]})", {"not valid JSON"}},
      {R"({"voices": [{"wave": "noise", "duration": 1, "frequency": 440, "seed": 1.5}]})",
       {"voice 0", "'seed'", "whole"}},
      {R"({"voices": [{"wave": "noise", "duration": 1, "frequency": 440, "seed": -1}]})",
       {"voice 0", "'seed'", "between"}},
      {R"({"voices": [{"wave": "sine", "duration": 1, "frequency": 1e300}]})", {"voice 0", "'frequency'", "between"}},
      {R"({"sampleRate": 1e300, "voices": [{"wave": "sine", "duration": 1, "frequency": 440}]})",
       {"'sampleRate'", "between"}},
      // Sixty-four times a pattern of 64 steps of 0.75 s: refused as it grows, not after filling the memory.
      {std::string(
           R"({"sequence": {"tempo": 20, "stepsPerBeat": 4, "instruments": {"a": {"wave": "sine"}}, "patterns": {"p": ")") +
           [] {
             // At tempo 20 with 4 steps a beat, a step lasts 60 / 20 / 4 = 0.75 s, so these 64
             // notes make a pattern of 48 s.
             std::string s;
             for (int i = 0; i < 64; ++i) s += "C4 ";
             return s;
           }() +
           R"("}, "tracks": [{"instrument": "a", "order": [)" +
           [] {
             // Six plays of the pattern make 288 s and the seventh 336 s, so the limit of 300 is
             // passed early in the list of 64.
             std::string s;
             for (int i = 0; i < 64; ++i) s += (i ? ", " : "") + std::string("\"p\"");
             return s;
           }() +
           "]}]}}",
       {"track 0", "'order'", "longer than 300 seconds"}},
      // Bounded work: each within its own range, but too much once multiplied or added up.
      {R"({"sampleRate": 96000, "length": 200, "voices": [{"wave": "sine", "duration": 1, "frequency": 440}]})",
       {"'length'", "19200000 samples, more than the 16777216"}},
      {R"({"voices": [{"wave": "sine", "at": 299, "duration": 299, "frequency": 440}]})",
       {"'length'", "more than the 300 a sound may last"}},
      {R"({"length": 1, "voices": [)" + Repeated(R"({"wave": "saw", "duration": 299, "frequency": 440})", 300) + "]}",
       {"'voices'", "more than the 67108864 a sound may take"}},
      {R"({"voices": [)" + Repeated(R"({"wave": "saw", "duration": 0.01, "frequency": 440})", 10001) + "]}",
       {"'voices'", "more than the 10000 voices"}},
      {R"({"sequence": {"tempo": 400, "stepsPerBeat": 16, "instruments": {"k": {"wave": "noise", "duration": 0.01,
           "frequency": 900}}, "patterns": {"p": ")" +
           Repeated("k", 100, " ") + R"("}, "tracks": [{"hits": {"k": "k"}, "order": [)" + Repeated(R"("p")", 101) +
           "]}]}}",
       {"track 0", "'order'", "more than the 10000 voices"}},
  };
  // The last cases each break a limit by a product or a sum. 96000 * 200 is 19200000 samples; 299
  // + 299 is 598 s. The 300 long voices are refused although the clip is one second, so the work
  // of the voices counts, not just the output. 101 patterns of 100 hits make 10100 voices, in
  // steps of 60 / 400 / 16 s that add up to about 95 s, so the voice limit is met before the time
  // limit.
  for (const BrokenRecipe& c : cases) {
    SCOPED_TRACE(c.json);
    const std::string message = RecipeError(c.json);
    // Ends the whole test at the first recipe that loads, leaving the cases after it unchecked.
    ASSERT_FALSE(message.empty()) << "loaded";
    EXPECT_NE(message.find("sounds/bad.json"), std::string::npos) << message;
    for (const char* m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << message;
  }
}

// Each recipe within its bounds, but together more than the start-up may
// make: the one that tips it over is named. (Themes, made only when heard.)
TEST(SoundRecipeTest, AllRecipesTogetherHaveABudget) {
  // Each theme is 300 * 50000 = 15000000 samples, within the limit for one sound. Four make
  // 60000000, under the 67108864 allowed; the fifth brings 75000000.
  testing_support::TempAssets assets;
  const std::string theme =
      R"({"loop": true, "length": 300, "sampleRate": 50000, "voices": [{"wave": "sine", "duration": 1, "frequency": 440}]})";
  for (const char* name : {"a", "b", "c", "d"}) assets.Write(std::string("sounds/") + name + ".json", theme);
  // The engine is built and destroyed within this statement. It proves that four themes fit, so
  // the failure below is due to the fifth.
  EXPECT_NO_THROW(Engine(EngineOptions{.assetsDir = assets.Path()}));
  assets.Write("sounds/e.json", theme);
  try {
    Engine engine(EngineOptions{.assetsDir = assets.Path()});
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    // Expects e to be named, so it relies on the sounds being counted with e after the other four.
    EXPECT_NE(std::string(e.what()).find("sounds/e.json: with the sounds before it, more than the 67108864 samples"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace

// The page makes music a slice a frame; each stage carries its state (the
// drive's peak, the filter's level) across slices, so any slicing makes the
// very samples a whole render does: a looping piece with drive and filter,
// and a one-shot with its fade.
TEST(SoundSynthesizerTest, ASlicedRenderMakesTheSameSamples) {
  const std::filesystem::path sounds = std::filesystem::path(WARPLING_SOURCE_DIR) / "assets/sounds";
  for (const char* name : {"ingame", "jump"}) {
    SCOPED_TRACE(name);
    const SoundRecipe recipe = SoundRecipe::Load(sounds / (std::string(name) + ".json"), name, name);
    const std::vector<float> whole = SoundSynthesizer::Render(recipe).samples;
    // One sample at a time is the hardest test of carried state, 777 puts the cuts at uneven
    // places, and 65536 is a large slice.
    for (long slice : {1L, 777L, 65536L}) {
      // A new job for each slice size, as a job is stepped to its end and its samples are then
      // taken.
      SoundSynthesizer::Job job(recipe);
      int steps = 0;
      while (!job.Step(slice)) ++steps;
      // Checked for the smallest slice only, since a short sound may need few steps of the larger
      // sizes.
      if (slice == 1) {
        EXPECT_GT(steps, 1000) << "sliced for real";
      }
      // Taken only after Step has reported the end. The comparison is exact, so even a rounding
      // difference at a cut between slices fails.
      EXPECT_EQ(job.Take().samples, whole) << "slices of " << slice;
    }
  }
}
