#include "tools/asset_gen/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Effects at 22050 Hz keep everything they have (their brightest partials stay under 10 kHz);
// the background, pads and plucks under 4.5 kHz, at 12000 Hz. Half and a quarter of the bytes of
// 44100 Hz: the browser downloads every clip before the game starts.
constexpr int kEffectRate = 22050;
constexpr int kLoopRate = 12000;

struct Known {
  std::string_view name;
  float length;
};

constexpr Known kKnown[] = {
    {"Bg", 16.0f},           {"PlayBtn", 0.6f},     {"Click", 0.15f},       {"SpendMoney", 0.4f},
    {"Refresh", 0.4f},       {"PutPiece", 0.2f},    {"SpendLife", 0.5f},    {"AttackSpade", 0.2f},
    {"AttackDiamond", 0.2f}, {"AttackHeart", 0.2f}, {"AttackClover", 0.2f}, {"Hit", 0.12f},
    {"EnemyDie", 0.3f},      {"Split", 0.35f},      {"StageClear", 1.0f},   {"Victory", 1.6f},
    {"Defeat", 1.4f},        {"Sell", 0.45f},       {"Merge", 0.7f},        {"LevelUp", 1.1f},
    {"BossArrive", 1.6f},
};

// The sample rate of the clip being made; set by Make before it calls a voice.
thread_local float gRate = static_cast<float>(kEffectRate);  // NOLINT: one per thread, set per clip

float Note(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// Deterministic white noise in [-1, 1].
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : _state(seed) {}
  float Next() {
    _state = _state * 1664525u + 1013904223u;
    return static_cast<float>(_state >> 8) / 8388608.0f - 1.0f;
  }

 private:
  std::uint32_t _state;
};

// A tone with a few soft harmonics and a short attack, decaying exponentially.
float Pluck(float t, float freq, float decay) {
  if (t < 0.0f) return 0.0f;
  const float attack = std::min(t / 0.005f, 1.0f);
  const float env = attack * std::exp(-t * decay);
  const float w = 2.0f * kPi * freq * t;
  return env * (std::sin(w) + 0.3f * std::sin(2.0f * w) + 0.1f * std::sin(3.0f * w));
}

// Fades the last milliseconds so short sounds end without a click.
void FadeEnd(std::vector<float>& s, float seconds) {
  const std::size_t n = std::min(s.size(), static_cast<std::size_t>(seconds * gRate));
  for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// Adds a note starting at `onset` seconds that rings for `ring` seconds, wrapped around the end of
// the loop, so that a note still sounding at the end goes on under the start.
void RingAround(std::vector<float>& s, float onset, float ring, float gain, float freq, float decay) {
  const std::size_t n = s.size();
  const auto start = static_cast<std::size_t>(std::lround(onset * gRate)) % n;
  const auto count = std::min(n, static_cast<std::size_t>(ring * gRate));
  for (std::size_t j = 0; j < count; ++j)
    s[(start + j) % n] += gain * Pluck(static_cast<float>(j) / gRate, freq, decay);
}

// Two phrases of four chords, two seconds each: Am F C G, then Dm G C E, which leads back to the
// Am of the start. The first phrase is the arpeggio alone; the second turns it round and sings a
// slow tune over it. Every pad oscillator completes whole cycles in the loop, every envelope and
// every ringing note wraps around, so the end joins the start exactly.
void Background(std::vector<float>& s) {
  const float loop = static_cast<float>(s.size()) / gRate;
  constexpr int kChords = 8;
  const int chords[kChords][3] = {{0, 3, 7},   {-4, 0, 3}, {-9, -5, -2}, {-2, 2, 5},
                                  {-7, -4, 0}, {-2, 2, 5}, {-9, -5, -2}, {-5, -1, 2}};
  const int bass[kChords] = {-24, -28, -21, -26, -31, -26, -21, -29};
  const float chordLen = loop / static_cast<float>(kChords);
  const auto cyclic = [loop](float freq) { return std::round(freq * loop) / loop; };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    float v = 0.0f;
    for (int c = 0; c < kChords; ++c) {
      // Raised-cosine window over the chord and half of each neighbour, measured around the loop.
      float d = std::fabs(t - (static_cast<float>(c) + 0.5f) * chordLen);
      d = std::min(d, loop - d);
      if (d >= chordLen) continue;
      const float env = 0.5f + 0.5f * std::cos(kPi * d / chordLen);
      for (int k = 0; k < 3; ++k) {
        const float f = cyclic(Note(chords[c][k] - 12));
        v += env * 0.2f * (std::sin(2.0f * kPi * f * t) + 0.15f * std::sin(4.0f * kPi * f * t));
      }
      const float fb = cyclic(Note(bass[c]));
      v += env * 0.3f * std::sin(2.0f * kPi * fb * t);
    }
    s[i] = v;
  }
  // The arpeggio, eight notes a chord: rising and falling in the first phrase, turned round in the
  // second.
  const int up[8] = {0, 1, 2, 1, 0, 2, 1, 2};
  const int down[8] = {2, 1, 0, 1, 2, 0, 1, 0};
  const float stepLen = chordLen / 8.0f;
  for (int c = 0; c < kChords; ++c)
    for (int k = 0; k < 8; ++k) {
      const int note = chords[c][(c < 4 ? up : down)[k]] + 12;
      const float onset = (static_cast<float>(c) * 8.0f + static_cast<float>(k)) * stepLen;
      RingAround(s, onset, 0.8f, 0.12f, Note(note), 9.0f);
    }
  // The tune of the second phrase: two long notes a chord, the last one ringing into the start.
  const int tune[8] = {17, 12, 19, 14, 15, 19, 14, 11};
  for (int k = 0; k < 8; ++k) {
    const float onset = (4.0f + 0.5f * static_cast<float>(k)) * chordLen;
    RingAround(s, onset, 2.0f, 0.16f, Note(tune[k]), 2.8f);
  }
}

void PlayButton(std::vector<float>& s) {
  const int notes[4] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    float v = 0.0f;
    for (int n = 0; n < 4; ++n) v += Pluck(t - 0.08f * static_cast<float>(n), Note(notes[n]), 7.0f);
    s[i] = v;
  }
  FadeEnd(s, 0.05f);
}

void Click(std::vector<float>& s) {
  Noise noise(7);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    s[i] = std::exp(-t * 60.0f) *
           (0.8f * std::sin(2.0f * kPi * 1800.0f * t) + 0.4f * noise.Next() * std::exp(-t * 300.0f));
  }
  FadeEnd(s, 0.02f);
}

void SpendMoney(std::vector<float>& s) {
  // Two bright coin strikes.
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    const auto coin = [](float u, float f) {
      if (u < 0.0f) return 0.0f;
      const float w = 2.0f * kPi * f * u;
      return std::exp(-u * 10.0f) * (std::sin(w) + 0.5f * std::sin(2.76f * w) + 0.25f * std::sin(5.4f * w));
    };
    s[i] = coin(t, Note(14)) + coin(t - 0.07f, Note(19));
  }
  FadeEnd(s, 0.05f);
}

void Refresh(std::vector<float>& s) {
  // A whoosh of noise under a rising glide.
  Noise noise(11);
  float low = 0.0f, phase = 0.0f;
  const float length = static_cast<float>(s.size()) / gRate;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    const float u = t / length;
    const float env = std::sin(kPi * u);
    low += (0.05f + 0.4f * u) * (noise.Next() - low);
    phase += 2.0f * kPi * (400.0f + 900.0f * u * u) / gRate;
    s[i] = env * (0.6f * low + 0.4f * std::sin(phase));
  }
}

void PutPiece(std::vector<float>& s) {
  // A soft wooden knock: a falling low tone and a breath of noise.
  Noise noise(3);
  float phase = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    phase += 2.0f * kPi * (90.0f + 160.0f * std::exp(-t * 30.0f)) / gRate;
    s[i] = std::exp(-t * 22.0f) * std::sin(phase) + 0.3f * noise.Next() * std::exp(-t * 120.0f);
  }
  FadeEnd(s, 0.03f);
}

// A metallic strike: a few inharmonic partials, as a coin or a small bell has.
float Ring(float t, float freq, float decay) {
  if (t < 0.0f) return 0.0f;
  const float w = 2.0f * kPi * freq * t;
  const float attack = std::min(t / 0.002f, 1.0f);
  return attack * std::exp(-t * decay) *
         (std::sin(w) + 0.45f * std::sin(2.76f * w) * std::exp(-t * 8.0f) +
          0.2f * std::sin(5.4f * w) * std::exp(-t * 16.0f));
}

void Sell(std::vector<float>& s) {
  // Coins poured into a till: a short rattle, three coins falling in quick, shrinking steps and
  // the till's bell, higher than a purchase's coins so the two never sound alike.
  Noise noise(19);
  float low = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    low += 0.35f * (noise.Next() - low);
    const float rattle = 0.3f * low * std::exp(-t * 40.0f);
    s[i] = rattle + 0.6f * Ring(t, Note(19), 22.0f) + 0.5f * Ring(t - 0.05f, Note(17), 22.0f) +
           0.45f * Ring(t - 0.09f, Note(20), 22.0f) + 0.8f * Ring(t - 0.13f, Note(22), 9.0f);
  }
  FadeEnd(s, 0.05f);
}

void Merge(std::vector<float>& s) {
  // Three pieces becoming one: three tones a third apart glide together into one note, which
  // blooms into a bright chord as the new piece lands.
  const float from[3] = {Note(3), Note(7), Note(10)};
  const float to = Note(10);
  constexpr float kGlide = 0.16f;
  float phase[3] = {0.0f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    const float u = std::min(t / kGlide, 1.0f);
    const float pull = std::min(t / 0.03f, 1.0f) * (t < kGlide ? 1.0f : std::exp(-(t - kGlide) * 25.0f));
    float v = 0.0f;
    for (int k = 0; k < 3; ++k) {
      const float f = from[k] + (to - from[k]) * u * u;
      phase[k] += 2.0f * kPi * f / gRate;
      v += 0.3f * pull * (std::sin(phase[k]) + 0.2f * std::sin(2.0f * phase[k]));
    }
    const float land = t - kGlide;
    v +=
        Pluck(land, Note(10), 6.0f) + 0.6f * Pluck(land, Note(15), 6.0f) + 0.4f * Ring(land, Note(22), 10.0f);
    s[i] = v;
  }
  FadeEnd(s, 0.06f);
}

void LevelUp(std::vector<float>& s) {
  // A piece at its top level: after the merge's landing a quick rising run of five notes and a
  // held gold shimmer (two bells a fifth apart, one slightly detuned).
  constexpr float kAfterMerge = 0.18f;
  const int run[5] = {15, 19, 22, 27, 31};  // C6 E6 G6 C7 E7
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate - kAfterMerge;
    float v = 0.0f;
    for (int n = 0; n < 5; ++n)
      v += 0.5f * Pluck(t - 0.05f * static_cast<float>(n), Note(run[n] - 12), 10.0f);
    const float held = t - 0.25f;
    v += 0.5f * Ring(held, Note(15), 3.5f) + 0.35f * Ring(held, Note(22) * 1.003f, 3.5f);
    s[i] = v;
  }
  FadeEnd(s, 0.1f);
}

void BossArrive(std::vector<float>& s) {
  // A boss comes on the road: a deep drum, then a low horn rising by a semitone and swelling, a
  // rumble of stone under both.
  Noise noise(23);
  float low = 0.0f, drum = 0.0f, horn = 0.0f;
  const float length = static_cast<float>(s.size()) / gRate;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    low += 0.02f * (noise.Next() - low);
    drum += 2.0f * kPi * (45.0f + 70.0f * std::exp(-t * 25.0f)) / gRate;
    const float note = t < 0.55f ? Note(-33) : Note(-32);  // C2, then C#2
    horn += 2.0f * kPi * note / gRate;
    const float swell = std::min(t / 0.35f, 1.0f) * std::exp(-std::max(t - 0.8f, 0.0f) * 4.0f);
    const float brass = std::sin(horn) + 0.5f * std::sin(2.0f * horn) + 0.3f * std::sin(3.0f * horn) +
                        0.15f * std::sin(5.0f * horn);
    s[i] = std::exp(-t * 9.0f) * std::sin(drum) + 0.45f * swell * brass +
           2.5f * low * std::exp(-t * 2.0f) * std::sin(kPi * std::min(t / length, 1.0f));
  }
  FadeEnd(s, 0.12f);
}

void SpendLife(std::vector<float>& s) {
  // A falling, wavering tone: warm rather than buzzing, as it comes often in a bad stage.
  float phase = 0.0f;
  const float length = static_cast<float>(s.size()) / gRate;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    const float freq = 330.0f * std::pow(0.5f, t / length) * (1.0f + 0.02f * std::sin(2.0f * kPi * 9.0f * t));
    phase += 2.0f * kPi * freq / gRate;
    const float soft = std::sin(phase) + 0.25f * std::sin(2.0f * phase) + 0.1f * std::sin(3.0f * phase);
    s[i] = std::min(t / 0.01f, 1.0f) * std::exp(-t * 4.0f) * soft;
  }
  FadeEnd(s, 0.06f);
}

void Hit(std::vector<float>& s) {
  // A short soft tap: many hits a second must not tire the ear.
  Noise noise(5);
  float low = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    low += 0.25f * (noise.Next() - low);
    s[i] = std::exp(-t * 45.0f) * (0.6f * std::sin(2.0f * kPi * 520.0f * t) + 0.5f * low);
  }
  FadeEnd(s, 0.02f);
}

void EnemyDie(std::vector<float>& s) {
  // A crumble: a falling pop over a burst of filtered noise.
  Noise noise(13);
  float low = 0.0f, phase = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    low += 0.12f * (noise.Next() - low);
    phase += 2.0f * kPi * (180.0f + 420.0f * std::exp(-t * 20.0f)) / gRate;
    s[i] = std::exp(-t * 14.0f) * (0.7f * std::sin(phase) + 0.9f * low);
  }
  FadeEnd(s, 0.04f);
}

void Split(std::vector<float>& s) {
  // A crack and two small notes apart: one enemy becoming two.
  Noise noise(17);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    const float crack = 0.5f * noise.Next() * std::exp(-t * 80.0f);
    s[i] = crack + 0.6f * Pluck(t - 0.04f, Note(2), 14.0f) + 0.6f * Pluck(t - 0.12f, Note(9), 14.0f);
  }
  FadeEnd(s, 0.04f);
}

// Notes in sequence, each `gap` seconds after the last, ringing with `decay`.
void Arpeggio(std::vector<float>& s, const int* notes, int count, float gap, float decay) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    float v = 0.0f;
    for (int n = 0; n < count; ++n) v += Pluck(t - gap * static_cast<float>(n), Note(notes[n]), decay);
    s[i] = v;
  }
  FadeEnd(s, 0.08f);
}

void Attack(std::vector<float>& s, std::string_view shape) {
  // Short and soft, as they repeat all stage long: a falling zip (Spade), a bright zap (Diamond),
  // a low thump (Heart), a two-note chime (Clover).
  Noise noise(7);
  float phase = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / gRate;
    float v = 0.0f;
    if (shape == "Spade") {
      phase += 2.0f * kPi * (1400.0f * std::exp(-t * 18.0f) + 300.0f) / gRate;
      v = std::exp(-t * 25.0f) * std::sin(phase);
    } else if (shape == "Diamond") {
      phase += 2.0f * kPi * (900.0f + 700.0f * std::sin(2.0f * kPi * 40.0f * t)) / gRate;
      v = std::exp(-t * 30.0f) * std::tanh(2.0f * std::sin(phase)) +
          0.2f * noise.Next() * std::exp(-t * 60.0f);
    } else if (shape == "Heart") {
      phase += 2.0f * kPi * (70.0f + 120.0f * std::exp(-t * 35.0f)) / gRate;
      v = std::exp(-t * 20.0f) * std::sin(phase);
    } else {
      v = Pluck(t, Note(7), 18.0f) + (t > 0.06f ? Pluck(t - 0.06f, Note(12), 18.0f) : 0.0f);
    }
    s[i] = v;
  }
  FadeEnd(s, 0.03f);
}

void Tone(std::vector<float>& s, std::string_view name) {
  // Other names: a blip whose pitch comes from the name, so different names sound different.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  const float freq = Note(static_cast<int>(hash % 24u));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = Pluck(static_cast<float>(i) / gRate, freq, 8.0f);
  FadeEnd(s, 0.03f);
}

}  // namespace

std::vector<std::string_view> SoundSynth::KnownNames() {
  std::vector<std::string_view> names;
  for (const Known& k : kKnown) names.push_back(k.name);
  return names;
}

float SoundSynth::Length(std::string_view name, float otherwise) {
  for (const Known& k : kKnown)
    if (k.name == name) return k.length;
  return otherwise > 0.0f ? otherwise : 0.3f;
}

int SoundSynth::SampleRate(std::string_view name) {
  return name == "Bg" ? kLoopRate : kEffectRate;
}

std::vector<std::int16_t> SoundSynth::Make(std::string_view name, float otherwise) {
  gRate = static_cast<float>(SampleRate(name));
  const auto frames = static_cast<std::size_t>(std::lround(Length(name, otherwise) * gRate));
  std::vector<float> s(frames, 0.0f);
  if (name == "Bg") {
    Background(s);
  } else if (name == "PlayBtn") {
    PlayButton(s);
  } else if (name == "Click") {
    Click(s);
  } else if (name == "SpendMoney") {
    SpendMoney(s);
  } else if (name == "Refresh") {
    Refresh(s);
  } else if (name == "PutPiece") {
    PutPiece(s);
  } else if (name == "SpendLife") {
    SpendLife(s);
  } else if (name == "Sell") {
    Sell(s);
  } else if (name == "Merge") {
    Merge(s);
  } else if (name == "LevelUp") {
    LevelUp(s);
  } else if (name == "BossArrive") {
    BossArrive(s);
  } else if (name == "Hit") {
    Hit(s);
  } else if (name == "EnemyDie") {
    EnemyDie(s);
  } else if (name == "Split") {
    Split(s);
  } else if (name == "StageClear") {
    const int notes[3] = {3, 7, 10};  // C E G, rising
    Arpeggio(s, notes, 3, 0.1f, 5.0f);
  } else if (name == "Victory") {
    const int notes[6] = {3, 7, 10, 15, 10, 15};  // up to the octave, and again
    Arpeggio(s, notes, 6, 0.13f, 3.5f);
  } else if (name == "Defeat") {
    const int notes[4] = {3, 2, 0, -2};  // C B A G, falling slowly
    Arpeggio(s, notes, 4, 0.25f, 3.0f);
  } else if (name.substr(0, 6) == "Attack") {
    Attack(s, name.substr(6));
  } else {
    Tone(s, name);
  }
  // Every sound peaks at the same level; the scene's volumes balance them.
  float peak = 0.0f;
  for (const float v : s) peak = std::max(peak, std::fabs(v));
  const float gain = peak > 0.0f ? 0.8f / peak : 0.0f;
  std::vector<std::int16_t> out(frames);
  for (std::size_t i = 0; i < frames; ++i)
    out[i] = static_cast<std::int16_t>(std::lround(s[i] * gain * 32767.0f));
  return out;
}

}  // namespace assetgen
