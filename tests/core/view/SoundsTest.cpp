/*
 * Checks how configured sound events become file paths and playback requests on the host. A test
 * host records waited-for playback and stop requests apart from the plain sounds FakeHost already
 * keeps, so each test can tell which way an event was played. Each test starts from configured(),
 * which sets files on two event slots, then drives PlaySoundEvent, the startup silence switch or
 * StopSound and inspects the recordings.
 */
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "view/Sounds.h"

using namespace kelvane;
using namespace kelvane::view;

namespace {

// waited holds each path given to playSoundAndWait, and stops counts stopSound calls.
struct WaitingHost : test::FakeHost {
    std::vector<std::string> waited;
    int stops = 0;
    void playSoundAndWait(const std::string& path) override { waited.push_back(path); }
    void stopSound() override { ++stops; }
};

SoundSettings configured() {
    SoundSettings s;
    // Move gets a bare name, so its path is built under the sounds folder, while Quit gets an
    // absolute path that is used as it stands.
    s.Events[3].File = U"move";                // Move
    s.Events[1].File = U"/usr/share/bye.wav";  // Quit
    return s;
}

}  // namespace

TEST(SoundPath, BareNamesComeFromTheSoundsFolder) {
    // A bare name gets the sounds folder and a .wav extension. An extension already present is
    // kept in any case, and a trailing slash on the base is not doubled.
    EXPECT_EQ(SoundPath(U"click", "/opt/kelvane"), "/opt/kelvane/sounds/click.wav");
    EXPECT_EQ(SoundPath(U"click.WAV", "/opt/kelvane/"), "/opt/kelvane/sounds/click.WAV");
    EXPECT_EQ(SoundPath(U"/home/u/ding.wav", "/opt/kelvane"), "/home/u/ding.wav");
    EXPECT_EQ(SoundPath(U"C:\\snd\\ding.wav", "/opt/kelvane"), "C:\\snd\\ding.wav");
    // Both an empty name and this name give an empty path.
    EXPECT_EQ(SoundPath(U"", "/opt/kelvane"), "");
    EXPECT_EQ(SoundPath(U"（なし）", "/opt/kelvane"), "");
}

TEST(PlaySoundEvent, PlaysConfiguredEnabledEvents) {
    WaitingHost host;
    auto sound = configured();
    EXPECT_TRUE(PlaySoundEvent(sound, U"Move", "/app", host));
    EXPECT_EQ(host.sounds, std::vector<std::string>{"/app/sounds/move.wav"});
    // An event with no file, or a name not in the table, plays nothing and returns false.
    EXPECT_FALSE(PlaySoundEvent(sound, U"Click", "/app", host));  // no file
    EXPECT_FALSE(PlaySoundEvent(sound, U"Nothing", "/app", host));
    sound.Events[3].Play = false;
    EXPECT_FALSE(PlaySoundEvent(sound, U"Move", "/app", host));
    EXPECT_EQ(host.sounds.size(), 1u);
}

TEST(PlaySoundEvent, MasterSwitchSilencesEverything) {
    WaitingHost host;
    auto sound = configured();
    // With the switch on, neither kind of playback reaches the host.
    ApplyStartupSilence(sound, true);
    EXPECT_FALSE(PlaySoundEvent(sound, U"Move", "/app", host));
    EXPECT_FALSE(PlaySoundEvent(sound, U"Quit", "/app", host));
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_TRUE(host.waited.empty());
}

TEST(PlaySoundEvent, QuitPlaysToTheEnd) {
    WaitingHost host;
    auto sound = configured();
    // Quit goes through playSoundAndWait, so host.sounds stays empty.
    EXPECT_TRUE(PlaySoundEvent(sound, U"Quit", "/app", host));
    EXPECT_EQ(host.waited, std::vector<std::string>{"/usr/share/bye.wav"});
    EXPECT_TRUE(host.sounds.empty());
    StopSound(host);
    EXPECT_EQ(host.stops, 1);
}

TEST(SoundEventTable, NamesMatchTheSettingsKeys) {
    // Each table entry's name must equal the settings key at the same index.
    for (std::size_t i = 0; i < SoundEventTable.size(); ++i)
        EXPECT_EQ(std::u32string(SoundEventTable[i].name), std::u32string(SoundEventKeys[i]));
}
