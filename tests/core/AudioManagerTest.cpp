// The run's audio manager: one kept instance, music choice and start, mute, volumes, effects.
#include <gtest/gtest.h>

#include "content/Audio.h"
#include "core/AudioManager.h"
#include "core/PrefKeys.h"
#include "frontend/Mainmenu.h"
#include "platform/Engine.h"

namespace {

using Lines = std::vector<std::string>;
using QZ::AudioManager;

// Notes its Awake so a test sees that the newcomer's other components still awoke.
class Sibling : public eng::Component {
  public:
    // Static, so the count outlives a copy that is destroyed along with its object. SetUp puts it
    // back to 0 for each test.
    static int awakes;
    void Awake() override { ++awakes; }
};
int Sibling::awakes = 0;

// Each of the four scenes builds its own audio manager, so every load after Startup brings in a
// rival to the instance held in am.
class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Engine::Boot();
        Sibling::awakes = 0;
        // "GamePlay_" and "GamePlay" differ only by the underscore, which lets the music test show
        // that the scene name is matched exactly.
        for (auto [index, name] : std::vector<std::pair<int, std::string>>{
                 {0, "Startup"}, {1, "MainMenu"}, {2, "GamePlay_"}, {3, "GamePlay"}}) {
            eng::E().AddToBuild(index, name, [](eng::Scene& s) {
                qzcontent::AddAudioManager(s).AddComponent<Sibling>();
            });
        }
        eng::E().LoadSceneNow("Startup");
        am = AudioManager::Instance;
        ASSERT_TRUE(am);
        eng::E().Frame();  // the music source's scene setting starts the menu music
        EXPECT_EQ(eng::E().record, (Lines{"audio musicSource play menuMusic"}));
        // The start of the menu music is dropped from the record, so a test sees only the audio
        // lines it causes itself.
        eng::E().record.clear();
    }
    void TearDown() override { eng::Engine::Shutdown(); }
    // The frame after LoadScene lets the requested scene come in and its components awake before
    // the caller checks anything.
    void Load(const std::string& scene) {
        eng::E().LoadScene(scene);
        eng::E().Frame();
    }
    eng::AudioSource& music() { return *am->musicSource; }
    eng::Ref<AudioManager> am;
};

TEST_F(AudioManagerTest, ALaterCopyDestroysItsObjectAndTheFirstStaysTheInstance) {
    eng::Ref<eng::AudioSource> firstMusic = am->musicSource;
    Load("MainMenu");
    EXPECT_EQ(eng::E().record, Lines{}) << "the copy's music source never starts";
    EXPECT_EQ(AudioManager::Instance, am);
    EXPECT_EQ(am->musicSource, firstMusic);
    // One Awake comes from Startup and one from MainMenu: the second manager gives way without
    // stopping the Sibling added after it.
    EXPECT_EQ(Sibling::awakes, 2) << "the newcomer's other components still awake";
    int copies = 0;
    // Counts by object name rather than through the instance, so a copy that lost the contest but
    // stayed in the scene would make this 2.
    eng::E().ForEachObject([&](eng::Object& o) { copies += o.name == "AudioManager"; });
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(eng::E().IsKept(am->gameObject()));
    Load("GamePlay_");
    // Returning to the scene that made the first manager builds yet another copy, which must give
    // way like the others.
    Load("Startup");
    EXPECT_EQ(AudioManager::Instance, am);
}

TEST_F(AudioManagerTest, SwitchMusicPicksTheClipByTheActiveSceneName) {
    struct Case {
        const char* scene;
        const char* clip;
    };
    for (Case c : {Case{"GamePlay_", "gamePlayMusic"}, Case{"MainMenu", "menuMusic"},
                   Case{"GamePlay", "menuMusic"}, Case{"Startup", "menuMusic"}}) {
        SCOPED_TRACE(c.scene);
        Load(c.scene);
        // Moved away from 1 first, so the volume check below proves that SwitchMusic resets it.
        music().volume = 0.3f;
        am->SwitchMusic();
        EXPECT_EQ(music().clip.name, c.clip);
        EXPECT_EQ(music().volume, 1.0f);
    }
}

TEST_F(AudioManagerTest, MusicStartsOneRealSecondLaterEvenAtTimeScaleZero) {
    eng::E().config.frameTicks = 20'000;
    // At scale 0 game time stands still, so a delay counted in game time would never end. Both
    // passes must be silent at 0.98 s and playing at 1.00 s.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        // The first pass leaves the music playing, and SwitchMusic starts nothing while it plays,
        // so the second pass would record no start without this stop.
        music().Stop();
        eng::E().record.clear();
        eng::E().time.SetTimeScale(scale);
        am->SwitchMusic();
        eng::E().RunFor(0.98);
        EXPECT_FALSE(music().isPlaying());
        eng::E().RunFor(0.02);
        EXPECT_TRUE(music().isPlaying());
        EXPECT_EQ(eng::E().record, (Lines{"audio musicSource play menuMusic"}));
    }
}

TEST_F(AudioManagerTest, StartSequenceRunsOnlyWhenNotPlayingAndTwoCallsStartTwice) {
    music().Stop();
    eng::E().record.clear();
    am->SwitchMusic();
    // The first call's start is still waiting out its second, so the music isn't playing yet and
    // this call begins a sequence of its own. Both have fired by 1.1 s, giving two equal lines.
    am->SwitchMusic();
    eng::E().RunFor(1.1);
    EXPECT_EQ(eng::E().record, (Lines(2, "audio musicSource play menuMusic")));
    am->SwitchMusic();  // playing now: nothing more starts
    eng::E().RunFor(1.1);
    EXPECT_EQ(eng::E().record.size(), 2u);
}

TEST_F(AudioManagerTest, MusicOnThenOffLeavesItMutedWithoutASave) {
    am->MusicOn();
    EXPECT_FALSE(music().mute);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(eng::E().prefs.GetInt(QZ::PrefKeys::MusicMuted, -1), 0);
    am->MusicOff();
    EXPECT_TRUE(music().mute);
    EXPECT_EQ(eng::E().prefs.GetInt(QZ::PrefKeys::MusicMuted), 1);
    EXPECT_EQ(eng::E().trace.Texts(eng::TraceKind::Log), (Lines{"musicSource.mute + = false"}));
    // Both calls change the preference value in memory but leave saving to someone else.
    EXPECT_EQ(eng::E().prefs.saves(), 0);
}

TEST_F(AudioManagerTest, VolumesComeFromTheMainMenuSlidersAndTheArgumentIsIgnored) {
    am->OnMusicChanged(1);
    am->OnSoundChanged(1);  // no main menu: nothing changes, nothing fails
    EXPECT_EQ(music().volume, 1.0f);
    EXPECT_TRUE(eng::E().trace.Texts(eng::TraceKind::Error).empty());

    // The menu component sits on an inactive object: only its static and sliders matter here.
    eng::Object& menu = eng::E().Spawn(eng::MakeObject("Menu"));
    // Switched off before Mainmenu is added, so adding the component doesn't set
    // Mainmenu::instance; the check for "no instance set yet" depends on this order.
    menu.SetActive(false);
    auto& mm = menu.AddComponent<Mainmenu>();
    auto& musicSlider = menu.CreateChild("Music").AddComponent<eng::Slider>();
    auto& soundSlider = menu.CreateChild("Sound").AddComponent<eng::Slider>();
    musicSlider.SetValueWithoutNotify(0.4f);
    soundSlider.SetValueWithoutNotify(0.7f);
    mm.musicSlider = musicSlider.self<eng::Slider>();
    mm.SoundSlider = soundSlider.self<eng::Slider>();
    am->OnMusicChanged(1);
    EXPECT_EQ(music().volume, 1.0f) << "no instance set yet";
    Mainmenu::instance = mm.self<Mainmenu>();
    // The arguments differ from the sliders on purpose: 1 is passed but the music gets 0.4, and 0
    // is passed but the effects get 0.7.
    am->OnMusicChanged(1);
    am->OnSoundChanged(0);
    EXPECT_EQ(music().volume, 0.4f);
    EXPECT_EQ(am->soundSource->volume, 0.7f);

    eng::E().Destroy(menu);  // the menu unloads: the stale instance is detected
    // Mainmenu::instance was not reset by the test, yet it must count as gone. The volume stays at
    // 0.4, neither read from the destroyed slider nor set to the argument 0.
    am->OnMusicChanged(0);
    EXPECT_EQ(music().volume, 0.4f);
}

TEST_F(AudioManagerTest, EffectsPlayOnceOnTheEffectsSourceAndNothingWithoutAClip) {
    am->PlayButtonClick();
    am->PlayWin();
    am->PlayFail();
    am->PlaySFX({});
    QZ::PlayClick();
    // Five calls leave four lines: PlaySFX with an empty clip adds none, and QZ::PlayClick reaches
    // the same buttonClick effect through the current instance.
    EXPECT_EQ(eng::E().record,
              (Lines{"audio soundSource oneshot buttonClick", "audio soundSource oneshot win",
                     "audio soundSource oneshot fail", "audio soundSource oneshot buttonClick"}));
    eng::E().Destroy(am->soundSource->gameObject());
    am->PlayWin();  // no effects source: nothing
    EXPECT_EQ(eng::E().record.size(), 4u);
    EXPECT_TRUE(eng::E().trace.Texts(eng::TraceKind::Error).empty());
}

TEST(AudioManagerAbsent, PlayClickWithoutAnAudioManagerDoesNothing) {
    eng::Engine::Boot();
    // The engine is booted but no scene is loaded, so no manager has been made; this also shows
    // that none is left over from an earlier test.
    EXPECT_FALSE(AudioManager::Instance);
    EXPECT_NO_THROW(QZ::PlayClick());
    eng::Engine::Shutdown();
}

}  // namespace
