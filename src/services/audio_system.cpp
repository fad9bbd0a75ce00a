/*
 * Plays the music loop and three effects through four child sources and switches them on or off by
 * volume. Start-up has a fixed order: awake fills the source slots, then start reads the scene's
 * volumes and restores the stored switches. After that, a switch changes the sound first and the
 * preferences second. The remembered volumes tie this together: switching off saves them and
 * switching on writes them back.
 */
#include "services/audio_system.hpp"

#include "platform/os/log.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/game_object.hpp"

namespace services {

namespace {
// Same order as the enum kMusic, kClick, kDelete, kCamera, which indexes both sources_ and
// jacinaZvuka_.
constexpr const char* kSourceNames[] = {"Loop01", "BtnClick", "Delete", "CameraClick"};
constexpr const char* kMusicKey = "MusicEnabled";
constexpr const char* kFXKey = "FXEnabled";
}  // namespace

AudioSystem::AudioSystem() {
    bind("PlayBtnClick", [this] { PlayBtnClick(); });
    bind("PlayDelete", [this] { PlayDelete(); });
    bind("PlayCameraClick", [this] { PlayCameraClick(); });
}

void AudioSystem::awake() {
    for (int i = 0; i < 4; ++i) {
        platform::GameObject* child = gameObject().findChild(kSourceNames[i]);
        auto* source = child ? child->getComponent<platform::AudioSource>() : nullptr;
        // A missing child leaves its slot empty; volumeOf then reads 0 for it and the other
        // methods skip it.
        if (source)
            sources_[i] = {child->handle(), source};
        else
            platform::Log::info(std::string("AudioSystem: no audio source \"") + kSourceNames[i] +
                                "\" under " + gameObject().name());
    }
}

void AudioSystem::start() {
    // Has to come before restore: MusicOn and FXOn write these volumes back, and the array starts
    // at 0, so restoring first would mute the sources.
    for (int i = 0; i < 4; ++i) jacinaZvuka_[i] = volumeOf(sources_[i]);
    // The loop starts even when the stored switch is off. restore then sets its volume to 0, and a
    // later MusicOn only has to raise it.
    if (auto* music = sources_[kMusic].get(); music && !music->isPlaying())
        music->play();
    restore(kMusicKey, &AudioSystem::setMusicEnabled);
    restore(kFXKey, &AudioSystem::setFXEnabled);
}

void AudioSystem::restore(const char* key, void (AudioSystem::*assign)(bool)) {
    // Only a stored 1 is on; assigning rewrites any other value as 0.
    if (engine().prefs().hasKey(key))
        (this->*assign)(engine().prefs().getInt(key, 0) == 1);
    else
        store(key, true);
}

void AudioSystem::store(const char* key, bool on) {
    platform::Preferences& prefs = engine().prefs();
    // A stored 7 is restored as off, so value is 0, differs from 7 and replaces it; a stored 0 or
    // 1 already matches.
    const int value = on ? 1 : 0;
    // Every start restores both settings: a value already stored is not written again, since each save
    // waits for the disk before the first frame.
    if (prefs.hasKey(key) && prefs.getInt(key, -1) == value)
        return;
    prefs.setInt(key, value);
    prefs.save();
}

void AudioSystem::setMusicEnabled(bool on) {
    on ? MusicOn() : MusicOff();
    store(kMusicKey, on);
}

void AudioSystem::setFXEnabled(bool on) {
    on ? FXOn() : FXOff();
    store(kFXKey, on);
}

void AudioSystem::MusicOff() {
    // Off twice in a row keeps the volume remembered the first time, not the 0 set then.
    if (bSoundOn_)
        jacinaZvuka_[kMusic] = volumeOf(sources_[kMusic]);
    bSoundOn_ = false;
    setVolume(sources_[kMusic], 0);
}

void AudioSystem::MusicOn() {
    bSoundOn_ = true;
    setVolume(sources_[kMusic], jacinaZvuka_[kMusic]);
}

void AudioSystem::FXOff() {
    for (int i : {kClick, kDelete, kCamera}) {
        if (bFXOn_)
            jacinaZvuka_[i] = volumeOf(sources_[i]);
        setVolume(sources_[i], 0);
    }
    // Cleared after the loop, because each of the three sources must still see the old flag to
    // have its volume saved.
    bFXOn_ = false;
}

void AudioSystem::FXOn() {
    bFXOn_ = true;
    for (int i : {kClick, kDelete, kCamera}) setVolume(sources_[i], jacinaZvuka_[i]);
}

void AudioSystem::PlayBtnClick() {
    auto* click = sources_[kClick].get();
    if (!click)
        return;
    if (click->isPlaying())
        click->stop();
    click->play();
}

void AudioSystem::PlayDelete() {
    if (auto* s = sources_[kDelete].get())
        s->play();
}

void AudioSystem::PlayCameraClick() {
    if (auto* s = sources_[kCamera].get())
        s->play();
}

void AudioSystem::setVolume(const Source& source, float volume) {
    if (auto* s = source.get())
        s->setVolume(volume);
}

float AudioSystem::volumeOf(const Source& source) {
    const auto* s = source.get();
    return s ? s->volume() : 0.0f;
}

}  // namespace services
