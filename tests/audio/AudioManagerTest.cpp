// Music, the firing loop and effects by name, and the sound settings.
#include "services/AudioManager.h"
#include "audio/AudioFixture.h"
#include "engine/store/PlayerPrefs.h"

namespace tavrine {
namespace {

using audio_Manager = test::AudioTest;

TEST_F(audio_Manager, TheSameMusicAgainKeepsPlayingUntouchedAndRestartsOnceStopped) {
    AudioManager::PlayMusic("BGM1", 1, true);
    AudioSource* music = AudioManager::Instance()->MusicPlayer();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->isPlaying());
    const auto clip = music->clip();

    AudioManager::PlayMusic("BGM1", 0.6f, true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->volume(), 1); // not restarted: the volume is the first one's
    EXPECT_EQ(music->clip(), clip);

    AudioManager::PlayMusic("BGM2", 0.6f, true);
    EXPECT_EQ(music->clip()->name(), "BGM2");
    EXPECT_EQ(music->volume(), 0.6f);
    EXPECT_EQ(AudioManager::Instance()->lastMusic(), "BGM2");

    AudioManager::StopMusic();
    EXPECT_FALSE(music->isPlaying());
    AudioManager::PlayMusic("BGM2", 0.3f, true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->volume(), 0.3f);
}

TEST_F(audio_Manager, FiringLoopAndEffectsUseTheirOwnPlayers) {
    AudioManager::PlayFireMusic("hit", 1, true);
    AudioManager::PlayMusic("BGM1");
    AudioManager* m = AudioManager::Instance();
    EXPECT_TRUE(m->FireMusicPlayer()->isPlaying());
    EXPECT_TRUE(m->FireMusicPlayer()->loop());
    // Asked for every frame while firing: it keeps going rather than restarting.
    AudioManager::PlayFireMusic("hit", 1, true);
    EXPECT_TRUE(m->FireMusicPlayer()->isPlaying());

    // Effects of one frame sound together, beside the music and the firing loop.
    AudioManager::PlaySound("coin");
    AudioManager::PlaySound("coin");
    AudioManager::PlaySound("explosion");
    AudioManager::PlaySound("");
    EXPECT_EQ(m->SoundPlayer()->oneShotsPlaying(), 3);
    EXPECT_TRUE(m->MusicPlayer()->isPlaying());

    AudioManager::StopSound();
    EXPECT_EQ(m->SoundPlayer()->oneShotsPlaying(), 0);
    AudioManager::StopFireMusic();
    EXPECT_FALSE(m->FireMusicPlayer()->isPlaying());
    EXPECT_TRUE(m->MusicPlayer()->isPlaying());
}

TEST_F(audio_Manager, AMissingClipIsCachedAsNoneAndPlaysSilence) {
    AudioManager::PlaySound("no_such_sound");
    AudioManager::PlaySound("no_such_sound");
    AudioManager::PlayMusic("no_such_music");
    AudioManager* m = AudioManager::Instance();
    EXPECT_TRUE(m->IsCached("no_such_sound"));
    EXPECT_EQ(m->SoundPlayer()->oneShotsPlaying(), 0);
    EXPECT_FALSE(m->MusicPlayer()->isPlaying());
    EXPECT_EQ(LogCount("no_such_sound"), 1);
    // Preloading caches without playing.
    AudioManager::Preload("explosion");
    EXPECT_TRUE(m->IsCached("explosion"));
    EXPECT_EQ(m->SoundPlayer()->oneShotsPlaying(), 0);
}

TEST_F(audio_Manager, SettingsMuteMusicAndSoundSeparately) {
    PlayerPrefs& prefs = PlayerPrefs::Default();
    prefs.SetString("Music", "False");
    prefs.SetString("Sound", "True");
    AudioManager::ApplySavedSettings();
    AudioManager* m = AudioManager::Instance();
    EXPECT_TRUE(m->MusicPlayer()->mute());
    EXPECT_FALSE(m->FireMusicPlayer()->mute());
    EXPECT_FALSE(m->SoundPlayer()->mute());

    prefs.SetString("Music", "True");
    prefs.SetString("Sound", "False");
    AudioManager::ApplySavedSettings();
    EXPECT_FALSE(m->MusicPlayer()->mute());
    EXPECT_TRUE(m->FireMusicPlayer()->mute());
    EXPECT_TRUE(m->SoundPlayer()->mute());
    // A muted player still plays (silently), so turning sound back on is heard at once.
    AudioManager::PlayFireMusic("hit", 1, true);
    EXPECT_TRUE(m->FireMusicPlayer()->isPlaying());

    prefs.DeleteKey("Music");
    prefs.DeleteKey("Sound");
    AudioManager::ApplySavedSettings(); // absent keys read as on
    EXPECT_FALSE(m->MusicPlayer()->mute());
    EXPECT_FALSE(m->SoundPlayer()->mute());
}

} // namespace
} // namespace tavrine
