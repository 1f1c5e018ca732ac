#pragma once
// An output that pulls an AudioMixer: the desktop SDL callback, the headless counter, later Web Audio.
#include <memory>

#include "engine/audio/AudioMixer.hpp"

namespace engine {

enum class AudioDeviceKind { Headless, Desktop, Web };

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Starts pulling mixer. Answers whether a real output runs; when it does not, the device stays attached
  // and Update keeps the mixer's voices moving in silence, so the game behaves the same without sound.
  virtual bool Open(std::shared_ptr<AudioMixer> mixer) = 0;
  // Stops pulling and lets go of the mixer. Safe to call when not open.
  virtual void Close() = 0;
  // A real output (or, for the headless device, the counter) is running.
  virtual bool IsOpen() const = 0;
  // Called once per frame step by the platform with the frame's real delta time.
  virtual void Update(double deltaSeconds) = 0;
  virtual AudioDeviceKind Kind() const = 0;
};

}  // namespace engine
