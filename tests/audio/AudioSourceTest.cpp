// The audio player over the mixer: its own clip, overlapping one-shots, volume, mute, stopping.
#include "engine/audio/AudioSource.h"
#include "audio/AudioFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"

#include <SDL_mixer.h>

namespace tavrine {
namespace {

using audio_Source = test::AudioTest;

TEST_F(audio_Source, TheDummyDeviceOpens) {
    // Headless runs use SDL's dummy driver: sound is mixed and thrown away, but it plays.
    ASSERT_TRUE(AudioDevice::Open());
    auto clip = AudioClip::Load("Sounds/coin");
    ASSERT_TRUE(clip);
    // The clip takes its name from the last part of the path, without the folder.
    EXPECT_EQ(clip->name(), "coin");
    EXPECT_NEAR(clip->length(), 5, 0.01);
}

TEST_F(audio_Source, PlayStopLoopAndVolumeReachTheMixer) {
    ASSERT_TRUE(AudioDevice::Open());
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    EXPECT_FALSE(source->isPlaying());
    source->Play(); // no clip: silence
    EXPECT_FALSE(source->isPlaying());

    source->SetClip(AudioClip::Load("Sounds/BGM1"));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    // Kept while the clip plays, so the mixer can be asked about the same channel after the source
    // has stopped.
    const int ch = source->channel();
    ASSERT_GE(ch, 0);
    // A volume of -1 makes Mix_Volume answer the current value without changing it. MIX_MAX_VOLUME
    // is 128, so 0.5 gives 64.
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
    // Muting silences the channel but leaves the source's own volume alone, which is how unmuting
    // gets back to 64.
    source->SetMute(true);
    EXPECT_EQ(Mix_Volume(ch, -1), 0);
    EXPECT_TRUE(source->isPlaying()); // muted is still playing
    source->SetMute(false);
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
    source->SetVolume(3); // kept to 1
    EXPECT_EQ(source->volume(), 1);

    // SDL_mixer still counts a paused channel as playing, so the source has to take the pause into
    // account itself.
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Asks the mixer directly: the channel must really be halted, not just reported as stopped by
    // the source.
    EXPECT_EQ(Mix_Playing(ch), 0);
}

TEST_F(audio_Source, OneShotsOverlapAndStopWithTheirPlayer) {
    ASSERT_TRUE(AudioDevice::Open());
    auto* source = GameObject::Create("Sfx")->AddComponent<AudioSource>();
    auto coin = AudioClip::Load("Sounds/coin");
    auto boom = AudioClip::Load("Sounds/explosion");
    source->PlayOneShot(coin);
    source->PlayOneShot(coin);
    source->PlayOneShot(boom);
    EXPECT_EQ(source->oneShotsPlaying(), 3);
    EXPECT_FALSE(source->isPlaying()); // one-shots are not the player's own clip
    // Muting reaches sounds already playing.
    source->SetMute(true);
    // One-shots play on the channels from kDedicatedChannels up, and the source does not tell
    // which ones it got, so the whole range is searched for those that are sounding.
    for (int c = AudioDevice::kDedicatedChannels; c < AudioDevice::kChannels; ++c)
        if (Mix_Playing(c)) {
            EXPECT_EQ(Mix_Volume(c, -1), 0);
        }
    source->Stop();
    EXPECT_EQ(source->oneShotsPlaying(), 0);
}

TEST_F(audio_Source, MorePlaysThanChannelsCutTheOldestInsteadOfFailing) {
    ASSERT_TRUE(AudioDevice::Open());
    auto* source = GameObject::Create("Sfx")->AddComponent<AudioSource>();
    auto coin = AudioClip::Load("Sounds/coin");
    // Ten more than the pool holds. The clip lasts 5 seconds, so none ends by itself during the
    // loop and the count stays exactly at the pool size as new plays replace old ones.
    for (int i = 0; i < AudioDevice::kPoolChannels + 10; ++i)
        source->PlayOneShot(coin);
    EXPECT_EQ(source->oneShotsPlaying(), AudioDevice::kPoolChannels);
    source->Stop();
}

TEST_F(audio_Source, DisablingThePlayerStopsItsSound) {
    ASSERT_TRUE(AudioDevice::Open());
    GameObject* g = GameObject::Create("Music");
    auto* source = g->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Load("Sounds/BGM2"));
    source->Play();
    source->PlayOneShot(AudioClip::Load("Sounds/coin"));
    ASSERT_TRUE(source->isPlaying());
    // Deactivating the object stops both its looped or single clip and its one-shots, without a
    // call to Stop.
    g->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotsPlaying(), 0);
}

TEST_F(audio_Source, MissingAndBrokenClipsAreNoneLoggedOnceAndNotRetried) {
    ASSERT_TRUE(AudioDevice::Open());
    EXPECT_FALSE(AudioClip::Load("Sounds/not_there"));
    // The failure is remembered, so the second request neither reads the file nor logs again; a
    // missing clip therefore counts as cached.
    EXPECT_FALSE(AudioClip::Load("Sounds/not_there"));
    EXPECT_EQ(LogCount("Sounds/not_there"), 1);
    EXPECT_TRUE(AudioClip::IsCached("Sounds/not_there"));
    // This file exists but holds plain text, so it fails while being decoded rather than while
    // being found.
    EXPECT_FALSE(AudioClip::Load("Sounds/broken"));
    EXPECT_EQ(LogCount("Sounds/broken"), 1);
}

TEST_F(audio_Source, TheDeviceReopensAfterClosingAndLoadedClipsStillPlay) {
    ASSERT_TRUE(AudioDevice::Open());
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Load("Sounds/BGM1"));
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    // Closing ends playback, but the source keeps its clip, and that clip must work on the
    // reopened device without being loaded again.
    AudioDevice::Close();
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_FALSE(source->isPlaying());
    source->Play(); // opens it again
    EXPECT_TRUE(AudioDevice::isOpen());
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(AudioClip::Load("Sounds/coin"));
    EXPECT_EQ(source->oneShotsPlaying(), 1);
}

TEST_F(audio_Source, TemplatesNameTheClipBySoundName) {
    const TypeInfo& type = AudioSource::StaticType();
    auto* source = GameObject::Create("Sfx")->AddComponent<AudioSource>();
    // The setter gets a bare sound name and finds the clip under Sounds by itself.
    ASSERT_TRUE(type.FindMember("clip")->set(source, "hit"));
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), "hit");
    // 0.25 is exact in both double and float, so the comparison below needs no tolerance.
    EXPECT_TRUE(type.FindMember("volume")->set(source, 0.25));
    EXPECT_EQ(source->volume(), 0.25f);
    // A string does not fit a bool member: the setter refuses it and returns false.
    EXPECT_FALSE(type.FindMember("loop")->set(source, "yes"));
}

} // namespace
} // namespace tavrine
