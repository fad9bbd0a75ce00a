#pragma once

#include <array>

#include "platform/scene/audio_source.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/object_handle.hpp"

namespace services {

/// The run's sound, on the scene object "AUDIO": the music loop and the click, delete and camera effects,
/// and the music and effects switches, kept in the preferences as "MusicEnabled" and "FXEnabled" (1 on,
/// anything else off). A switch silences its sources by volume: they are never stopped by it, and an
/// effect asked for while effects are off plays at volume 0. The sources sit on the children "Loop01",
/// "BtnClick", "Delete" and "CameraClick" at the volumes the scene gives them, which "on" restores.
/// One per run, made with the first scene; it survives scene loads. Main thread only.
class AudioSystem : public platform::Behaviour {
  public:
    AudioSystem();

    bool MusicEnabled() const { return bSoundOn_; }
    /// Applies the switch, then stores it and saves the preferences.
    void setMusicEnabled(bool on);
    bool FXEnabled() const { return bFXOn_; }
    void setFXEnabled(bool on);

    /// Apply a switch without storing it.
    void MusicOn();
    void MusicOff();
    void FXOn();
    void FXOff();

    /// Plays the click from its start, cutting off a click still sounding.
    void PlayBtnClick();
    void PlayDelete();
    void PlayCameraClick();

    void awake() override;
    void start() override;

  private:
    using Source = platform::ComponentHandle<platform::AudioSource>;
    enum { kMusic, kClick, kDelete, kCamera };

    static void setVolume(const Source& source, float volume);
    static float volumeOf(const Source& source);
    void restore(const char* key, void (AudioSystem::*assign)(bool));
    void store(const char* key, bool on);

    std::array<Source, 4> sources_;  // Loop01, BtnClick, Delete, CameraClick
    bool bSoundOn_ = true;
    bool bFXOn_ = true;
    std::array<float, 4> jacinaZvuka_{};  // the volumes "on" restores, in the order of sources_
};

}  // namespace services
