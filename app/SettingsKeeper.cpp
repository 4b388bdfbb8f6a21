/*
 * Keeps the game manager's music and effects volumes in step with the platform settings.
 * applySettingsToGame pushes the file's values into the game and the audio groups, and
 * keepGameSettings copies changes made in the game back into the settings.
 */
#include "app/SettingsKeeper.h"

#include "engine/Audio.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Settings.h"
#include "game/GameStateManager.h"

void applySettingsToGame()
{
    if (!gGameStateManager)
        return;
    const platform::Settings& settings = platform::settings();
    gGameStateManager->musicVolume.value = settings.musicVolume;
    gGameStateManager->effectsVolume.value = settings.effectsVolume;
    if (gAudio && gAudio->musicGroup)
        gAudio->musicGroup->setVolume(settings.musicVolume);
    if (gAudio && gAudio->sfxGroup)
        gAudio->sfxGroup->setVolume(settings.effectsVolume);
}

void keepGameSettings()
{
    if (!gGameStateManager)
        return;
    platform::Settings& settings = platform::settings();
    const float music = gGameStateManager->musicVolume.value;
    const float effects = gGameStateManager->effectsVolume.value;
    // The settings are written and noted only on an actual difference, so an unchanged volume does
    // not mark them changed every frame.
    if (music != settings.musicVolume || effects != settings.effectsVolume) {
        settings.musicVolume = music;
        settings.effectsVolume = effects;
        platform::noteSettingsChanged();
    }
}
