#include "tools/asset_gen/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);

struct Known {
  std::string_view name;
  float length;
};

// Lengths are whole numbers of samples at 44100 Hz, so the header gives them back exactly.
constexpr Known kKnown[] = {
    {"Bg", 8.0f},          {"PlayBtn", 0.6f},      {"Click", 0.15f},
    {"SpendMoney", 0.4f},  {"Refresh", 0.4f},      {"PutPiece", 0.2f},
    {"SpendLife", 0.5f},   {"AttackSpade", 0.2f},  {"AttackDiamond", 0.2f},
    {"AttackHeart", 0.2f}, {"AttackClover", 0.2f}, {"Hit", 0.12f},
    {"EnemyDie", 0.3f},    {"Split", 0.35f},       {"StageClear", 1.0f},
    {"Victory", 1.6f},     {"Defeat", 1.4f},       {"Sell", 0.35f},
    {"Merge", 0.6f},
};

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
  const std::size_t n = std::min(s.size(), static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// A slow chord progression: every oscillator completes whole cycles in the loop and every
// envelope wraps around, so the end joins the start exactly.
void Background(std::vector<float>& s) {
  const float loop = static_cast<float>(s.size()) / kRate;
  // A minor, F, C, G: a calm cycle of four chords, two seconds each.
  const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-9, -5, -2}, {-2, 2, 5}};
  const int bass[4] = {-24, -28, -21, -26};
  const float chordLen = loop / 4.0f;
  const auto cyclic = [loop](float freq) { return std::round(freq * loop) / loop; };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = 0.0f;
    for (int c = 0; c < 4; ++c) {
      // Raised-cosine window over the chord and half of each neighbour, measured around the loop.
      float d = std::fabs(t - (static_cast<float>(c) + 0.5f) * chordLen);
      d = std::min(d, loop - d);
      if (d >= chordLen) continue;
      const float env = 0.5f + 0.5f * std::cos(kPi * d / chordLen);
      for (int k = 0; k < 3; ++k) {
        const float f = cyclic(Note(chords[c][k] - 12));
        v += env * 0.22f * (std::sin(2.0f * kPi * f * t) + 0.15f * std::sin(4.0f * kPi * f * t));
      }
      const float fb = cyclic(Note(bass[c]));
      v += env * 0.3f * std::sin(2.0f * kPi * fb * t);
    }
    // A quiet arpeggio on top, eight notes per chord; the note before rings on under each one,
    // the one at the end of the loop under the first.
    const float stepLen = chordLen / 8.0f;
    const int step = std::min(static_cast<int>(t / stepLen), 31);
    const float since = t - static_cast<float>(step) * stepLen;
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int back = 0; back < 2; ++back) {
      const int k = (step - back + 32) % 32;
      const float freq = Note(chords[k / 8][pattern[k % 8]] + 12);
      v += 0.12f * Pluck(since + static_cast<float>(back) * stepLen, freq, 9.0f);
    }
    s[i] = v;
  }
}

void PlayButton(std::vector<float>& s) {
  const int notes[4] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = 0.0f;
    for (int n = 0; n < 4; ++n) v += Pluck(t - 0.08f * static_cast<float>(n), Note(notes[n]), 7.0f);
    s[i] = v;
  }
  FadeEnd(s, 0.05f);
}

void Click(std::vector<float>& s) {
  Noise noise(7);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] = std::exp(-t * 60.0f) *
           (0.8f * std::sin(2.0f * kPi * 1800.0f * t) + 0.4f * noise.Next() * std::exp(-t * 300.0f));
  }
  FadeEnd(s, 0.02f);
}

void SpendMoney(std::vector<float>& s) {
  // Two bright coin strikes.
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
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
  const float length = static_cast<float>(s.size()) / kRate;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = t / length;
    const float env = std::sin(kPi * u);
    low += (0.05f + 0.4f * u) * (noise.Next() - low);
    phase += 2.0f * kPi * (400.0f + 900.0f * u * u) / kRate;
    s[i] = env * (0.6f * low + 0.4f * std::sin(phase));
  }
}

void PutPiece(std::vector<float>& s) {
  // A soft wooden knock: a falling low tone and a breath of noise.
  Noise noise(3);
  float phase = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += 2.0f * kPi * (90.0f + 160.0f * std::exp(-t * 30.0f)) / kRate;
    s[i] = std::exp(-t * 22.0f) * std::sin(phase) + 0.3f * noise.Next() * std::exp(-t * 120.0f);
  }
  FadeEnd(s, 0.03f);
}

void Sell(std::vector<float>& s) {
  // A coin dropped into a till: a bright falling pair of notes over a short rattle.
  Noise noise(19);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float rattle = 0.25f * noise.Next() * std::exp(-t * 90.0f);
    s[i] = rattle + Pluck(t, Note(22), 16.0f) + 0.8f * Pluck(t - 0.09f, Note(15), 12.0f);
  }
  FadeEnd(s, 0.04f);
}

void Merge(std::vector<float>& s) {
  // Three notes drawn together into one chord that swells: three pieces becoming one.
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float swell = std::min(t / 0.12f, 1.0f);
    s[i] = Pluck(t, Note(3), 9.0f) + Pluck(t - 0.06f, Note(7), 9.0f) + Pluck(t - 0.12f, Note(10), 9.0f) +
           0.5f * swell * Pluck(t - 0.18f, Note(15), 5.0f);
  }
  FadeEnd(s, 0.06f);
}

void SpendLife(std::vector<float>& s) {
  // A falling, wavering tone: warm rather than buzzing, as it comes often in a bad stage.
  float phase = 0.0f;
  const float length = static_cast<float>(s.size()) / kRate;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float freq = 330.0f * std::pow(0.5f, t / length) * (1.0f + 0.02f * std::sin(2.0f * kPi * 9.0f * t));
    phase += 2.0f * kPi * freq / kRate;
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
    const float t = static_cast<float>(i) / kRate;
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
    const float t = static_cast<float>(i) / kRate;
    low += 0.12f * (noise.Next() - low);
    phase += 2.0f * kPi * (180.0f + 420.0f * std::exp(-t * 20.0f)) / kRate;
    s[i] = std::exp(-t * 14.0f) * (0.7f * std::sin(phase) + 0.9f * low);
  }
  FadeEnd(s, 0.04f);
}

void Split(std::vector<float>& s) {
  // A crack and two small notes apart: one enemy becoming two.
  Noise noise(17);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float crack = 0.5f * noise.Next() * std::exp(-t * 80.0f);
    s[i] = crack + 0.6f * Pluck(t - 0.04f, Note(2), 14.0f) + 0.6f * Pluck(t - 0.12f, Note(9), 14.0f);
  }
  FadeEnd(s, 0.04f);
}

// Notes in sequence, each `gap` seconds after the last, ringing with `decay`.
void Arpeggio(std::vector<float>& s, const int* notes, int count, float gap, float decay) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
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
    const float t = static_cast<float>(i) / kRate;
    float v = 0.0f;
    if (shape == "Spade") {
      phase += 2.0f * kPi * (1400.0f * std::exp(-t * 18.0f) + 300.0f) / kRate;
      v = std::exp(-t * 25.0f) * std::sin(phase);
    } else if (shape == "Diamond") {
      phase += 2.0f * kPi * (900.0f + 700.0f * std::sin(2.0f * kPi * 40.0f * t)) / kRate;
      v = std::exp(-t * 30.0f) * std::tanh(2.0f * std::sin(phase)) +
          0.2f * noise.Next() * std::exp(-t * 60.0f);
    } else if (shape == "Heart") {
      phase += 2.0f * kPi * (70.0f + 120.0f * std::exp(-t * 35.0f)) / kRate;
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
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = Pluck(static_cast<float>(i) / kRate, freq, 8.0f);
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

std::vector<std::int16_t> SoundSynth::Make(std::string_view name, float otherwise) {
  const auto frames = static_cast<std::size_t>(std::lround(Length(name, otherwise) * kRate));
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
