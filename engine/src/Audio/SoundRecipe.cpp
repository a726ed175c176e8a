/*
 * Reads a sound's JSON text into a SoundRecipe: overall settings plus a flat list of voices with
 * start, length and pitch. Voices come from an explicit list, from a sequence of tracks and
 * patterns, or from both, and each goes through AddVoice so that the count stays bounded. Parse
 * then works out a missing length and checks it, the sample count and the total rendering work, in
 * that order. Load does the same from a file. The label passed down tells error messages which
 * sound and part they concern.
 */
#include "SoundRecipe.hpp"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "Core/JsonReader.hpp"
#include "Core/LoadContext.hpp"
#include "StrictObject.hpp"

namespace engine {

namespace {
using Json = nlohmann::json;

constexpr double MAX_LENGTH = SoundRecipe::MAX_LENGTH;

// For messages only; drops the fraction, so 12.9 reads as 12.
std::string Count(double n) { return std::to_string(static_cast<long long>(n)); }

// Checked as they grow: a sequence repeats its patterns into many voices.
void AddVoice(std::vector<SoundVoice>& voices, const SoundVoice& v, const StrictObject& o, const std::string& field) {
  if (voices.size() >= SoundRecipe::MAX_VOICES)
    o.Fail(field, "more than the " + Count(SoundRecipe::MAX_VOICES) + " voices a sound may have");
  voices.push_back(v);
}

Wave ParseWave(StrictObject& o) {
  static const std::map<std::string, Wave> WAVES = {{"square", Wave::Square},
                                                    {"triangle", Wave::Triangle},
                                                    {"sine", Wave::Sine},
                                                    {"saw", Wave::Saw},
                                                    {"noise", Wave::Noise}};
  const std::string w = o.String("wave");
  auto it = WAVES.find(w);
  if (it == WAVES.end()) o.Fail("wave", "unknown wave '" + w + "' (square, triangle, sine, saw or noise)");
  return it->second;
}

// The fields a voice shares with an instrument. `timed` voices carry their
// own start and length; `pitched` ones their own frequency.
void ParseVoiceFields(StrictObject& o, SoundVoice& v, bool timed, bool pitched) {
  v.wave = ParseWave(o);
  if (timed) {
    v.at = o.Number("at", 0, 0, MAX_LENGTH);
    v.duration = o.RequiredNumber("duration", 0.001, MAX_LENGTH);
  }
  if (pitched) {
    v.frequency = o.RequiredNumber("frequency", 1, 40000);
    // Defaults to the start frequency, so a voice without this field holds its pitch.
    v.frequencyEnd = o.Number("frequencyEnd", v.frequency, 1, 40000);
    const std::string sweep = o.String("sweep", "exponential");
    if (sweep != "exponential" && sweep != "linear") o.Fail("sweep", "expected \"exponential\" or \"linear\"");
    v.linearSweep = sweep == "linear";
  }
  v.duty = o.Number("duty", 0.5, 0.01, 0.99);
  v.volume = o.Number("volume", 1, 0, 1);
  // Read as a double, which holds every 32-bit whole number exactly, so the cast below loses
  // nothing once the fraction is ruled out.
  const double seed = o.Number("seed", 1, 1, 4294967295.0);
  if (seed != std::floor(seed)) o.Fail("seed", "expected a whole number");
  v.seed = static_cast<uint32_t>(seed);
  if (const Json* vib = o.Optional("vibrato")) {
    StrictObject vo(*vib, o.Where() + ", vibrato");
    v.vibratoRate = vo.RequiredNumber("rate", 0, 50);
    v.vibratoDepth = vo.RequiredNumber("depth", 0, 12);
    vo.Finish();
  }
  if (const Json* env = o.Optional("envelope")) {
    StrictObject eo(*env, o.Where() + ", envelope");
    // A field left out keeps the value SoundEnvelope starts with.
    v.envelope.attack = eo.Number("attack", v.envelope.attack, 0, 10);
    v.envelope.decay = eo.Number("decay", v.envelope.decay, 0, 10);
    v.envelope.sustain = eo.Number("sustain", v.envelope.sustain, 0, 1);
    v.envelope.release = eo.Number("release", v.envelope.release, 0, 10);
    eo.Finish();
  }
}

// "C4", "F#3", "Bb2" to Hz; false when the token is no note.
bool NoteFrequency(const std::string& token, double& hz) {
  static const int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // At least two characters, so that token[1] can be read below.
  if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return false;
  int semitone = SEMITONES[token[0] - 'A'];
  size_t i = 1;
  if (token[i] == '#') semitone++, i++;
  else if (token[i] == 'b') semitone--, i++;
  // Exactly one digit must follow the letter and its sign. "C10" fails, and so does "C#", where
  // the length test comes first and stops a read past the end.
  if (i + 1 != token.size() || token[i] < '0' || token[i] > '8') return false;
  // Octaves start at C, and A4 is note 69 at 440 Hz. C4 gives 12 * 5 + 0 = 60, about 261.6 Hz; Bb2
  // gives 12 * 3 + 10 = 46, about 116.5 Hz.
  const int midi = 12 * (token[i] - '0' + 1) + semitone;
  hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

std::vector<std::string> Tokens(const std::string& pattern) {
  std::vector<std::string> out;
  std::istringstream in(pattern);
  std::string t;
  while (in >> t)
    if (t != "|") out.push_back(t);  // bar lines are for the reader
  return out;
}

// A voice used as a template: each note or hit copies it and fills in its own start, volume and
// seed, and a note its pitch and length too.
struct Instrument {
  SoundVoice voice;
  double gate = 0.8;  // share of the held steps a note sounds before its release
};

// Expands the note sequence into voices; returns its length in seconds.
double ParseSequence(const Json& j, const std::string& label, std::vector<SoundVoice>& voices) {
  StrictObject s(j, label + ": sequence");
  const double tempo = s.RequiredNumber("tempo", 20, 400);
  const double stepsPerBeat = s.Number("stepsPerBeat", 4, 1, 16);
  // Seconds per step: tempo 120 with 4 steps a beat gives 60 / 120 / 4 = 0.125.
  const double step = 60.0 / tempo / stepsPerBeat;

  std::map<std::string, Instrument> instruments;
  const Json& instr = s.Object("instruments");
  for (auto& [name, node] : instr.items()) {
    StrictObject o(node, label + ": instrument '" + name + "'");
    Instrument in;
    const bool hit = o.Has("duration");  // a drum-like hit carries its own length and pitch
    ParseVoiceFields(o, in.voice, hit, hit);
    in.gate = o.Number("gate", 0.8, 0.05, 1);
    o.Finish();
    instruments[name] = in;
  }
  std::map<std::string, std::vector<std::string>> patterns;
  for (auto& [name, node] : s.Object("patterns").items()) {
    if (!node.is_string()) s.Fail("patterns", "pattern '" + name + "': expected a text of steps");
    patterns[name] = Tokens(node.get<std::string>());
  }

  // -1 until a first track has set the length that the others must match.
  long totalSteps = -1;
  const Json& tracks = s.Array("tracks");
  for (size_t t = 0; t < tracks.size(); ++t) {
    StrictObject o(tracks[t], label + ": track " + std::to_string(t));
    const double volume = o.Number("volume", 1, 0, 1);
    // These point into instruments, which must not change while the tracks are read.
    std::map<std::string, const Instrument*> hits;
    const Instrument* melodic = nullptr;
    if (const Json* h = o.Optional("hits")) {
      if (!h->is_object()) o.Fail("hits", "expected an object of step letter to instrument");
      for (auto& [letter, instrument] : h->items()) {
        if (!instrument.is_string() || !instruments.count(instrument.get<std::string>()))
          o.Fail("hits", "'" + letter + "': unknown instrument " + JsonBrief(instrument));
        const Instrument& in = instruments.at(instrument.get<std::string>());
        // Asked of the JSON again, because Instrument does not keep whether it was read as a hit.
        if (!instr.at(instrument.get<std::string>()).contains("duration"))
          o.Fail("hits", "'" + letter + "': instrument has no duration and frequency of its own");
        hits[letter] = &in;
      }
    } else {
      const std::string name = o.String("instrument");
      auto it = instruments.find(name);
      if (it == instruments.end()) o.Fail("instrument", "unknown instrument '" + name + "'");
      if (instr.at(name).contains("duration")) o.Fail("instrument", "'" + name + "' is a hit: use \"hits\"");
      melodic = &it->second;
    }
    const Json& order = o.Array("order");
    // Counts steps through the whole order, not within one pattern, so a held note can run on from
    // one pattern into the next.
    long at = 0;
    struct Held {
      SoundVoice v;
      long startStep = 0, steps = 0;
      bool on = false;
    } held;
    auto flush = [&] {
      if (!held.on) return;
      // "C4 . . -" holds 3 steps; at 0.125 s a step and a gate of 0.8 the note lasts 0.3 s, before
      // its release. The length is known only when the note ends, so the voice is added here and
      // not where the note is read.
      held.v.duration = held.steps * step * melodic->gate;
      AddVoice(voices, held.v, o, "order");
      held.on = false;
    };
    for (size_t p = 0; p < order.size(); ++p) {
      if (!order[p].is_string() || !patterns.count(order[p].get<std::string>()))
        o.Fail("order", "entry " + std::to_string(p) + ": unknown pattern " + JsonBrief(order[p]));
      const std::string& pname = order[p].get<std::string>();
      for (const std::string& token : patterns.at(pname)) {
        const double when = at * step;
        // Checked as it grows: repeated patterns could otherwise fill the memory.
        if (when >= MAX_LENGTH) o.Fail("order", "the track is longer than " + Count(MAX_LENGTH) + " seconds");
        if (melodic) {
          double hz = 0;
          if (token == ".") {
            // Lengthens the held note; with none held, the step is simply silent.
            if (held.on) held.steps++;
          } else if (token == "-") {
            flush();
          } else if (NoteFrequency(token, hz)) {
            // Ends the note before, which also puts it into voices before the size is used for the
            // seed below.
            flush();
            held.v = melodic->voice;
            held.v.at = when;
            held.v.frequency = held.v.frequencyEnd = hz;
            held.v.volume *= volume;
            // voices grows with every note, so two notes of one instrument do not share a seed.
            held.v.seed += static_cast<uint32_t>(voices.size());
            held.steps = 1;
            held.on = true;
          } else {
            throw LoadError(label + ": pattern '" + pname + "': '" + token + "' is no note (C4, F#3, Bb2), '.' or '-'");
          }
        } else if (token != "-" && token != ".") {
          auto it = hits.find(token);
          if (it == hits.end())
            throw LoadError(label + ": pattern '" + pname + "': '" + token + "' is no hit of track " +
                            std::to_string(t));
          SoundVoice v = it->second->voice;
          v.at = when;
          v.volume *= volume;
          v.seed += static_cast<uint32_t>(voices.size());
          AddVoice(voices, v, o, "order");
        }
        // Every token takes one step, rests and holds included.
        at++;
      }
    }
    // A note still held at the end of the track has no later token to end it and would be lost.
    if (melodic) flush();
    o.Finish();
    // All tracks share one length, which a loop repeats. A track of 60 steps beside a first one of
    // 64 is refused, not padded.
    if (totalSteps >= 0 && at != totalSteps)
      throw LoadError(label + ": track " + std::to_string(t) + ": " + std::to_string(at) + " steps, but track 0 has " +
                      std::to_string(totalSteps));
    totalSteps = at;
  }
  s.Finish();
  // Covers both no tracks at all, still -1, and tracks whose patterns are empty, 0.
  if (totalSteps <= 0) s.Fail("tracks", "the sequence has no steps");
  return totalSteps * step;
}
}  // namespace

SoundRecipe SoundRecipe::Parse(const std::string& text, const std::string& name, const std::string& label) {
  const Json j = ParseJsonString(text, label);
  SoundRecipe r;
  r.name = name;
  StrictObject o(j, label);
  // A fraction is cut off: 22050.5 becomes 22050.
  r.sampleRate = static_cast<int>(o.Number("sampleRate", 44100, 8000, 96000));
  r.gain = o.Number("gain", 1, 0.01, 1);
  r.lowpass = o.Number("lowpass", 0, 0, 40000);
  r.drive = o.Number("drive", 0, 0, 10);
  r.loop = o.Bool("loop", false);
  r.length = o.Number("length", 0, 0, MAX_LENGTH);
  double sequenceLength = 0;
  if (const Json* v = o.Optional("voices")) {
    if (!v->is_array()) o.Fail("voices", "expected a list");
    for (size_t i = 0; i < v->size(); ++i) {
      StrictObject vo((*v)[i], label + ": voice " + std::to_string(i));
      SoundVoice voice;
      ParseVoiceFields(vo, voice, true, true);
      vo.Finish();
      AddVoice(r.voices, voice, o, "voices");
    }
  }
  if (const Json* s = o.Optional("sequence")) sequenceLength = ParseSequence(*s, label, r.voices);
  o.Finish();
  if (r.voices.empty()) o.Fail("a recipe needs \"voices\" or a \"sequence\" with notes");
  // Zero stands for a length not given, and is worked out from the sequence or the voices.
  if (r.length == 0) {
    if (r.loop && sequenceLength > 0) {
      r.length = sequenceLength;  // a loop repeats its bars; tails wrap round
    } else {
      // A sound that does not loop, or has no sequence, runs until its last voice has ended.
      for (auto& v : r.voices) r.length = std::max(r.length, v.End());
    }
  }
  if (r.loop && !o.Has("length") && sequenceLength == 0)
    o.Fail("loop", "a looping recipe needs a \"length\" or a \"sequence\"");
  // The fields are limited one by one, but a voice that starts late and lasts long can still end
  // past the limit.
  if (r.length > MAX_LENGTH)
    o.Fail("length",
           "the sound lasts " + Count(r.length) + " seconds, more than the " + Count(MAX_LENGTH) + " a sound may last");
  if (r.Samples() > MAX_SAMPLES)
    o.Fail("length", Count(r.length) + " seconds at " + std::to_string(r.sampleRate) + " Hz is " + Count(r.Samples()) +
                         " samples, more than the " + Count(MAX_SAMPLES) + " a sound may have");
  // Separate from the sample limit, because overlapping voices cost work without making the sound
  // longer: 100 voices of one second at 44100 Hz are over 4.4 million samples to make for a
  // one-second sound.
  if (r.VoiceSamples() > MAX_VOICE_SAMPLES)
    o.Fail("voices", "the voices add up to " + Count(r.VoiceSamples()) + " samples to make, more than the " +
                         Count(MAX_VOICE_SAMPLES) + " a sound may take");
  return r;
}

double SoundRecipe::VoiceSamples() const {
  double total = 0;
  for (const SoundVoice& v : voices)
    total += std::ceil((v.duration + std::max(v.envelope.release, SoundEnvelope::MIN_EDGE)) * sampleRate);
  return total;
}

SoundRecipe SoundRecipe::Load(const std::filesystem::path& file, const std::string& name, const std::string& label) {
  return Parse(ReadAssetFile(file, label), name, label);
}

}  // namespace engine
