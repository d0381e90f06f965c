#include "engine/audio/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
// The browser's OpenAL has no extension header and no loopback devices.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define MS_HAVE_AL_LOOPBACK 1
#else
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define MS_QUIET_ALSA 1
#endif

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/ogg_vorbis_file.h"
#include "engine/audio/wav_info.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

// Without a sound card, ALSA's library (which OpenAL Soft loads) and OpenAL Soft itself print
// lines of their own on standard error before the game can say once that it runs silent. Both are
// kept quiet while the device opens: OpenAL Soft's log level (unless the user set one) and ALSA's
// error handler, which is put back afterwards.
class QuietDeviceOpen {
 public:
  QuietDeviceOpen() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifdef MS_QUIET_ALSA
    _alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (_alsa) _setHandler = reinterpret_cast<SetHandler>(dlsym(_alsa, "snd_lib_error_set_handler"));
    if (_setHandler) _setHandler(&Ignore);
#endif
  }
  ~QuietDeviceOpen() {
#ifdef MS_QUIET_ALSA
    if (_setHandler) _setHandler(nullptr);  // ALSA's own handler again
    if (_alsa) dlclose(_alsa);
#endif
  }
  QuietDeviceOpen(const QuietDeviceOpen&) = delete;
  QuietDeviceOpen& operator=(const QuietDeviceOpen&) = delete;

 private:
#ifdef MS_QUIET_ALSA
  // ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler, without ALSA's headers.
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  static void Ignore(const char*, int, const char*, int, const char*, ...) {
  }

  void* _alsa = nullptr;
  SetHandler _setHandler = nullptr;
#endif
};

struct Slot {
  ALuint id = 0;
  const AudioSource* owner = nullptr;
  // What the source was last given: set again only when it changes, since in the page each
  // setting is a call out to the Web Audio code, and a pitch reschedules the sound playing.
  float gain = -1.0f;
  float pitch = -1.0f;
  int looping = -1;
  // Held by its owner until its clip's samples are decoded (SetDecodeDeferred).
  bool waiting = false;
};

// Samples of a WAV file as 16-bit, mono or stereo; files of more channels (up to
// WavInfo::kMaxChannels) are mixed to mono.
struct Pcm {
  std::vector<std::int16_t> samples;
  int channels = 1;
  int sampleRate = 0;
};

float SampleAt(const std::byte* p, bool isFloat, int bits) {
  if (isFloat) {
    if (bits == 32) {
      float f;
      std::memcpy(&f, p, 4);
      return f;
    }
    double d;
    std::memcpy(&d, p, 8);
    return static_cast<float>(d);
  }
  const auto u = [p](int i) { return static_cast<std::uint32_t>(p[i]); };
  switch (bits) {
    case 8:  // unsigned
      return (static_cast<float>(u(0)) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<std::int16_t>(u(0) | u(1) << 8)) / 32768.0f;
    case 24:
      return static_cast<float>(static_cast<std::int32_t>(u(0) << 8 | u(1) << 16 | u(2) << 24)) /
             2147483648.0f;
    case 32:
      return static_cast<float>(static_cast<std::int32_t>(u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24)) /
             2147483648.0f;
    default:
      return 0.0f;
  }
}

std::int16_t ToShort(float v) {
  if (v > 1.0f) v = 1.0f;
  if (v < -1.0f) v = -1.0f;
  return static_cast<std::int16_t>(v * 32767.0f);
}

// The whole buffer of the largest sound, 16-bit, fits OpenAL's int-sized buffer lengths.
static_assert(2 * WavInfo::kMaxDataBytes <= 0x7fffffff);

// Reads only the data chunk the header describes, so a file never costs more memory than the
// samples WavInfo allows.
bool ReadPcm(const std::filesystem::path& file, Pcm& pcm, std::string& error) {
  const auto info = WavInfo::ReadFile(file, error);
  if (!info) return false;
  std::vector<std::byte> bytes(info->dataSize);
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(info->dataOffset));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) {
    error = "cannot read the samples of " + file.string();
    return false;
  }
  const bool isFloat = info->IsFloat();
  const std::size_t width = static_cast<std::size_t>(info->bitsPerSample / 8);
  const std::size_t inChannels = static_cast<std::size_t>(info->channels);
  pcm.channels = inChannels == 2 ? 2 : 1;
  pcm.sampleRate = info->sampleRate;
  const auto frames = static_cast<std::size_t>(info->frames);
  pcm.samples.resize(frames * static_cast<std::size_t>(pcm.channels));
  const std::byte* data = bytes.data();
  for (std::size_t f = 0; f < frames; ++f) {
    const std::byte* frame = data + f * width * inChannels;
    if (pcm.channels == 2) {
      pcm.samples[2 * f] = ToShort(SampleAt(frame, isFloat, info->bitsPerSample));
      pcm.samples[2 * f + 1] = ToShort(SampleAt(frame + width, isFloat, info->bitsPerSample));
    } else {
      float sum = 0.0f;
      for (std::size_t c = 0; c < inChannels; ++c)
        sum += SampleAt(frame + c * width, isFloat, info->bitsPerSample);
      pcm.samples[f] = ToShort(sum / static_cast<float>(inChannels));
    }
  }
  return true;
}

ALenum StateOf(ALuint id) {
  ALint state = AL_STOPPED;
  alGetSourcei(id, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace

struct OpenAlAudioBackend::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set for loopback devices only
  int sampleRate = 0;
  std::array<Slot, kSourcePoolSize> slots{};
  int slotCount = 0;
  // Every clip looked up once; 0 for a clip without readable samples.
  std::map<const AudioClip*, ALuint> buffers;
  // Clips looked up while decoding was deferred, with their files, to be decoded at an Update.
  bool decodeDeferred = false;
  struct Undecoded {
    const AudioClip* clip;
    std::filesystem::path file;
    bool wav;
  };
  std::vector<Undecoded> undecoded;

  ~Impl() {
    if (context) {
      alcMakeContextCurrent(context);
      for (int i = 0; i < slotCount; ++i) alSourceStop(slots[i].id);
      for (int i = 0; i < slotCount; ++i) alDeleteSources(1, &slots[i].id);
      for (const auto& [clip, buffer] : buffers)
        if (buffer) alDeleteBuffers(1, &buffer);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // Several backends may live at once (tests); calls go to the current context.
  void MakeCurrent() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  Slot* SlotOf(const AudioSource& source) {
    for (int i = 0; i < slotCount; ++i)
      if (slots[i].owner == &source) return &slots[i];
    return nullptr;
  }

  // A slot nobody holds, else one whose clip has ended.
  Slot* FreeSlot() {
    for (int i = 0; i < slotCount; ++i)
      if (!slots[i].owner) return &slots[i];
    for (int i = 0; i < slotCount; ++i) {
      if (!slots[i].waiting && StateOf(slots[i].id) == AL_STOPPED) {
        Release(slots[i]);
        return &slots[i];
      }
    }
    return nullptr;
  }

  static void Release(Slot& slot) {
    alSourceStop(slot.id);
    alSourcei(slot.id, AL_BUFFER, 0);
    slot.owner = nullptr;
    slot.waiting = false;
  }

  // The samples of `file` in a new buffer; 0 (with `error`) when they cannot be read or taken.
  ALuint Decode(const std::filesystem::path& file, bool wav, std::string& error) {
    Pcm pcm;
    // The clip keeps its length from the header; without samples it plays silent.
    const bool read = wav ? ReadPcm(file, pcm, error)
                          : OggVorbisFile::Decode(file, pcm.samples, pcm.channels, pcm.sampleRate, error);
    if (!read || pcm.samples.empty()) return 0;
    MakeCurrent();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      error = file.string() + ": the sound device refused its samples";
      return 0;
    }
    return buffer;
  }

  // Plays `buffer` from its start in `slot`, for `source`.
  static void Start(Slot& slot, const AudioSource& source, ALuint buffer) {
    alSourceStop(slot.id);
    alSourcei(slot.id, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(slot, source);
    alSourcePlay(slot.id);
    slot.owner = &source;
  }

  bool IsUndecoded(const AudioClip* clip) const {
    return std::any_of(undecoded.begin(), undecoded.end(),
                       [clip](const Undecoded& u) { return u.clip == clip; });
  }

  static void Apply(Slot& slot, const AudioSource& source) {
    const float volume = source.volume * source.mix;
    const float gain = volume < 0.0f ? 0.0f : volume;
    if (gain != slot.gain) {
      alSourcef(slot.id, AL_GAIN, gain);
      slot.gain = gain;
    }
    if (source.pitch > 0.0f && source.pitch != slot.pitch) {
      alSourcef(slot.id, AL_PITCH, source.pitch);
      slot.pitch = source.pitch;
    }
    if (const int looping = source.loop ? AL_TRUE : AL_FALSE; looping != slot.looping) {
      alSourcei(slot.id, AL_LOOPING, looping);
      slot.looping = looping;
    }
  }
};

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> impl, const Resources* resources)
    : AudioBackend(resources), _impl(std::move(impl)) {
}

OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string* why, const Resources* resources) {
  auto impl = std::make_unique<Impl>();
  {
    const QuietDeviceOpen quiet;
    impl->device = alcOpenDevice(nullptr);
  }
  if (!impl->device) {
    if (why) *why = "no audio output device";
    return nullptr;
  }
  impl->context = alcCreateContext(impl->device, nullptr);
  if (!impl->context) {
    if (why) *why = "the audio device refused a context";
    return nullptr;
  }
  ALCint rate = 0;
  alcGetIntegerv(impl->device, ALC_FREQUENCY, 1, &rate);
  impl->sampleRate = rate;
  return Finish(std::move(impl), resources, why);
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int sampleRate, std::string* why,
                                                                     const Resources* resources) {
  const auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return nullptr;
  };
#ifndef MS_HAVE_AL_LOOPBACK
  (void)sampleRate;
  (void)resources;
  return fail("no ALC_SOFT_loopback extension");
#else
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("no ALC_SOFT_loopback extension");
  const auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  const auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  const auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoopback || !isSupported || !render) return fail("ALC_SOFT_loopback functions missing");

  auto impl = std::make_unique<Impl>();
  impl->device = openLoopback(nullptr);
  if (!impl->device) return fail("the loopback device did not open");
  if (!isSupported(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT))
    return fail("the loopback device does not render 16-bit stereo at this rate");
  // Plain stereo panning: no head-related filtering, whatever the user's configuration says.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  impl->context = alcCreateContext(impl->device, attributes);
  if (!impl->context) return fail("the loopback device refused a context");
  impl->renderSamples = render;
  impl->sampleRate = sampleRate;
  return Finish(std::move(impl), resources, why);
#endif
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Finish(std::unique_ptr<Impl> impl,
                                                               const Resources* resources, std::string* why) {
  impl->MakeCurrent();
  alGetError();
  for (Slot& slot : impl->slots) {
    alGenSources(1, &slot.id);
    if (alGetError() != AL_NO_ERROR) break;
    // Sounds of a 2D game: all at the listener, none attenuated by distance.
    alSourcei(slot.id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(slot.id, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(slot.id, AL_ROLLOFF_FACTOR, 0.0f);
    ++impl->slotCount;
  }
  if (impl->slotCount == 0) {
    if (why) *why = "no OpenAL source could be made";
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl), resources));
}

const AudioClip* OpenAlAudioBackend::LoadClip(std::string_view name) {
  const AudioClip* clip = AudioBackend::LoadClip(name);
  if (!clip || _impl->buffers.contains(clip) || _impl->IsUndecoded(clip)) return clip;
  const Resources* resources = GetResources();
  auto file = resources ? resources->Find(name, "wav") : std::nullopt;
  const bool wav = file.has_value();
  if (!wav && resources) file = resources->Find(name, "ogg");
  if (file && _impl->decodeDeferred) {
    _impl->undecoded.push_back({clip, *file, wav});
    return clip;
  }
  ALuint buffer = 0;
  if (file) {
    std::string error;
    buffer = _impl->Decode(*file, wav, error);
    if (!error.empty()) SetLastError(std::move(error));
  }
  _impl->buffers.emplace(clip, buffer);
  return clip;
}

void OpenAlAudioBackend::Play(AudioSource& source) {
  _impl->MakeCurrent();
  const AudioClip* clip = source.Clip();
  const auto found = clip ? _impl->buffers.find(clip) : _impl->buffers.end();
  const ALuint buffer = found != _impl->buffers.end() ? found->second : 0;
  Slot* slot = _impl->SlotOf(source);
  if (clip && source.pitch > 0.0f && _impl->IsUndecoded(clip)) {
    // Started once its samples are decoded.
    if (!slot) slot = _impl->FreeSlot();
    if (!slot) return;
    alSourceStop(slot->id);
    slot->owner = &source;
    slot->waiting = true;
    return;
  }
  // Nothing to hear: a source without samples, or held at pitch 0, keeps no pooled source.
  if (!buffer || source.pitch <= 0.0f) {
    if (slot) Impl::Release(*slot);
    return;
  }
  if (!slot) slot = _impl->FreeSlot();
  if (slot) Impl::Start(*slot, source, buffer);
}

void OpenAlAudioBackend::Stop(AudioSource& source) {
  _impl->MakeCurrent();
  if (Slot* slot = _impl->SlotOf(source)) Impl::Release(*slot);
}

void OpenAlAudioBackend::Forget(AudioSource& source) {
  Stop(source);
}

void OpenAlAudioBackend::SetDecodeDeferred(bool deferred) {
  _impl->decodeDeferred = deferred;
}

void OpenAlAudioBackend::Update(float /*realDelta*/) {
  _impl->MakeCurrent();
  if (!_impl->decodeDeferred && !_impl->undecoded.empty()) {
    for (const Impl::Undecoded& u : _impl->undecoded) {
      std::string error;
      _impl->buffers.emplace(u.clip, _impl->Decode(u.file, u.wav, error));
      // No source asks any more: the line goes where the device's own complaints go.
      if (!error.empty()) std::cerr << "merge-suits: " << error << '\n';
    }
    _impl->undecoded.clear();
    for (int i = 0; i < _impl->slotCount; ++i) {
      Slot& slot = _impl->slots[i];
      if (!slot.waiting) continue;
      slot.waiting = false;
      const auto found = _impl->buffers.find(slot.owner->Clip());
      if (found == _impl->buffers.end() || !found->second || !slot.owner->IsPlaying()) {
        Impl::Release(slot);
        continue;
      }
      Impl::Start(slot, *slot.owner, found->second);
    }
  }
  for (int i = 0; i < _impl->slotCount; ++i) {
    Slot& slot = _impl->slots[i];
    if (!slot.owner || slot.waiting) continue;
    if (StateOf(slot.id) == AL_STOPPED) {
      Impl::Release(slot);
    } else {
      Impl::Apply(slot, *slot.owner);
    }
  }
}

void OpenAlAudioBackend::SetSuspended(bool suspended) {
  AudioBackend::SetSuspended(suspended);
  _impl->MakeCurrent();
  using PauseFn = void (*)(ALCdevice*);
  if (alcIsExtensionPresent(_impl->device, "ALC_SOFT_pause_device")) {
    const auto fn = reinterpret_cast<PauseFn>(
        alcGetProcAddress(_impl->device, suspended ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (fn) {
      fn(_impl->device);
      return;
    }
  }
  alListenerf(AL_GAIN, suspended ? 0.0f : 1.0f);
}

void OpenAlAudioBackend::Render(std::span<std::int16_t> out) {
  if (!_impl->renderSamples) return;
  _impl->MakeCurrent();
  _impl->renderSamples(_impl->device, out.data(), static_cast<ALCsizei>(out.size() / 2));
}

bool OpenAlAudioBackend::IsLoopback() const {
  return _impl->renderSamples != nullptr;
}

int OpenAlAudioBackend::SampleRate() const {
  return _impl->sampleRate;
}

int OpenAlAudioBackend::SourcesInUse() const {
  int n = 0;
  for (int i = 0; i < _impl->slotCount; ++i) n += _impl->slots[i].owner ? 1 : 0;
  return n;
}

std::string OpenAlAudioBackend::DeviceName() const {
  const ALCchar* name = alcGetString(_impl->device, ALC_DEVICE_SPECIFIER);
  return name ? name : "";
}

}  // namespace engine
